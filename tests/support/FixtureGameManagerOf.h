#pragma once

namespace TableTestSupport
{

// A variant's game controller without its start-up: counting, scoring and the advert offer stay real.
template <class TGameManager> class FixtureGameManagerOf : public TGameManager
{
public:
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
};

} // namespace TableTestSupport
