#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform
{

// A loaded scene: its root objects, in drawing order. The canvas root of every scene spans the whole canvas.
class Scene
{
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }

private:
    friend class GameObject;
    friend class Engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Platform
