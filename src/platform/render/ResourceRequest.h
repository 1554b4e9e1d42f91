#pragma once

#include <memory>
#include <string>

namespace Platform
{

class Prefab;

// An object being loaded by name (Resources::LoadAsync): done on a later frame, with a null asset when nothing has
// that name.
class ResourceRequest
{
public:
    explicit ResourceRequest(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsDone() const { return _done; }
    const std::shared_ptr<Prefab>& Asset() const { return _asset; }

    // The loader's side.
    void Complete(std::shared_ptr<Prefab> asset)
    {
        _asset = std::move(asset);
        _done = true;
    }

private:
    std::string _name;
    std::shared_ptr<Prefab> _asset;
    bool _done = false;
};

} // namespace Platform
