#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Scene;

// A node of the one UI canvas: a name, an active flag, ordered children (their drawing order) and components.
class GameObject : public Object
{
public:
    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame, with all children; Refs to it read null from then on.
    static void Destroy(GameObject* object);
    // Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object whose path ends with `path` ("Window/Close" matches ".../Window/Close").
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string Path() const; // names from the root, joined by "/"

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyRequested; }

    GameObject* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the object keeps its world position.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    GameObject* FindChild(std::string_view path) const; // relative path, "/" separated, any active state

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    RectTransform& Transform() { return _transform; }
    const RectTransform& Transform() const { return _transform; }
    Scene* GetScene() const;

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (auto* match = dynamic_cast<T*>(component.get()))
            {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const
    {
        if (auto* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : _children)
        {
            if (auto* found = child->GetComponentInChildren<T>())
            {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* node = this; node != nullptr; node = node->_parent)
        {
            if (auto* found = node->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Whether a component of it takes part in drawing (drawn, or fading or clipping what is under it): the frame's
    // walk over the canvas passes the components of the others by.
    bool TakesPartInDrawing() const { return _drawn; }
    // Counts the changes that change what is drawn other than a placement or a graphic's own look: an object made,
    // destroyed, switched on or off, or moved in the tree or in its siblings' order; a component added or switched;
    // a fade or an overlay's order. While it and the placements hold, a frame is the last one with only the changed
    // looks drawn again.
    static std::uint64_t DrawingStructure() { return s_drawingStructure; }
    static void DrawingStructureChanged() { ++s_drawingStructure; }

private:
    friend class Engine;
    friend class Scene;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);

    std::string _name;
    bool _active = true;
    bool _destroyRequested = false;
    bool _drawn = false;
    static inline std::uint64_t s_drawingStructure = 0;
    // ActiveInHierarchy as of a hierarchy version: every SetActive and SetParent makes a new one.
    mutable bool _liveCache = false;
    mutable unsigned long _liveVersion = 0;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _transform;
};

} // namespace Platform
