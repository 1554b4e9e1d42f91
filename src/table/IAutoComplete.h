#pragma once

namespace Kerrowan::Controller
{

// The auto-complete controller as the table sees it: while its loop plays, cards ignore drags and stock taps.
class IAutoComplete
{
public:
    virtual ~IAutoComplete() = default;
    virtual bool IsAutoCompleteRunning() const = 0;
};

} // namespace Kerrowan::Controller
