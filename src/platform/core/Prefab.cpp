/*
 * Keeps one process-wide map from name to prefab and runs a prefab's builder, between the engine's
 * begin and end calls, to make a copy.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/storage/Debug.h"

#include <map>

namespace Platform
{

namespace
{
std::map<std::string, std::shared_ptr<Prefab>>& Catalogue()
{
    // Built on first use, so Register works even from another file's static initialiser.
    static std::map<std::string, std::shared_ptr<Prefab>> catalogue;
    return catalogue;
}
} // namespace

void Prefab::Register(const std::string& name, Builder builder)
{
    // A name registered twice keeps the later builder; a pointer already obtained from Find still
    // holds the earlier prefab.
    Catalogue()[name] = std::make_shared<Prefab>(name, std::move(builder));
}

std::shared_ptr<Prefab> Prefab::Find(const std::string& name)
{
    auto it = Catalogue().find(name);
    return it == Catalogue().end() ? nullptr : it->second;
}

std::vector<std::string> Prefab::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, prefab] : Catalogue())
    {
        names.push_back(name);
    }
    return names;
}

GameObject* Prefab::Instantiate(GameObject* parent) const
{
    if (!_builder)
    {
        Debug::LogError("PREFAB: '" + _name + "' has no builder");
        return nullptr;
    }
    Engine::BeginInstantiate();
    GameObject* copy = _builder(parent);
    // Runs before the null check, so a builder that returns nothing still closes the begun
    // instantiation.
    Engine::EndInstantiate();
    if (copy == nullptr)
    {
        Debug::LogError("PREFAB: '" + _name + "' built nothing");
    }
    return copy;
}

} // namespace Platform
