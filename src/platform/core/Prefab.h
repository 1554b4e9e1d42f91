#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class GameObject;

// A scene object kept by name as a recipe, loaded like any resource (Resources::LoadAsync). Each copy is built anew
// under the parent given; its components wake once the whole copy is there, as a loaded object's do.
class Prefab
{
public:
    // Builds one copy under `parent` (a root of the active scene when null) and returns its top object.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    // --- The catalogue, filled by the scene content
    static void Register(const std::string& name, Builder builder);
    static std::shared_ptr<Prefab> Find(const std::string& name); // null for an unknown name
    static std::vector<std::string> Names();

    const std::string& Name() const { return _name; }
    // The copy's Awake and OnEnable run after the builder, in creation order; null (and a log line) when the builder
    // made nothing.
    GameObject* Instantiate(GameObject* parent) const;

private:
    std::string _name;
    Builder _builder;
};

} // namespace Platform
