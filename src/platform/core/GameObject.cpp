/*
 * Keeps the object tree, in which a parent owns its children and a scene its roots through
 * unique_ptr, while _parent and _scene are plain pointers back up. Moving an object to another
 * parent or scene takes its unique_ptr out of one list, puts it in another and updates the scene
 * pointers of the subtree when the scene may differ. Whether an object is live depends on its
 * whole chain of ancestors, so that answer is cached against a version counter shared by all
 * objects. SetActive and SetParent compare the answer before and after a change and tell Engine
 * only when it differs.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace Platform
{

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(*this)
{
    DrawingStructureChanged();
}

GameObject::~GameObject()
{
    DrawingStructureChanged();
    // Children and components go first, so a component's destructor still sees its object.
    _children.clear();
    // Left to the implicit order, members would go in reverse of their declaration: the transform
    // first, then the components, then the children.
    _components.clear();
}

// The new object goes to the end of its list, so it is last in its siblings' drawing order. The
// hierarchy version needs no bump: a new object's _liveVersion is 0 while the counter starts at 1,
// so its first query walks the tree.
GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    if (parent != nullptr)
    {
        // The constructor is private, so make_unique cannot call it.
        auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->_scene));
        child->_parent = parent;
        GameObject* raw = child.get();
        parent->_children.push_back(std::move(child));
        return raw;
    }
    Scene* scene = Engine::ActiveScene();
    if (scene == nullptr)
    {
        scene = Engine::CreateScene("Untitled");
    }
    auto root = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = root.get();
    scene->_roots.push_back(std::move(root));
    return raw;
}

void GameObject::Destroy(GameObject* object)
{
    if (object != nullptr && !object->_destroyRequested)
    {
        Engine::RequestDestroy(object);
    }
}

// Climbs to the topmost ancestor first, so passing a child keeps its whole tree. Null, or a tree
// already in the kept scene, changes nothing.
void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    GameObject* root = object;
    while (root->_parent != nullptr)
    {
        root = root->_parent;
    }
    Scene& keep = Engine::DontDestroyScene();
    if (root->_scene == &keep)
    {
        return;
    }
    auto& roots = root->_scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots.end())
    {
        return;
    }
    // Ownership moves to a local before the erase, which would otherwise delete the whole tree.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    DrawingStructureChanged(); // the kept objects are drawn over every scene
    std::vector<GameObject*> stack{root};
    while (!stack.empty())
    {
        GameObject* node = stack.back();
        stack.pop_back();
        node->_scene = &keep;
        for (auto& child : node->_children)
        {
            stack.push_back(child.get());
        }
    }
    keep._roots.push_back(std::move(owned));
}

namespace
{
// Matches whole names only. For "Window/Close" (12 characters), "Main/Window/Close" (17) has '/'
// at index 17 - 12 - 1 = 4 and matches, while "BigWindow/Close" (15) has 'g' at index 2 and does
// not.
bool PathEndsWith(const std::string& full, std::string_view suffix)
{
    if (suffix.size() > full.size())
    {
        return false;
    }
    if (full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
        return false;
    }
    return full.size() == suffix.size() || full[full.size() - suffix.size() - 1] == '/';
}

// Depth first, a node before its children. An inactive node hides its whole subtree from the
// search, even children whose own flag is on.
GameObject* FindIn(GameObject& node, std::string_view path)
{
    if (!node.ActiveSelf())
    {
        return nullptr;
    }
    if (PathEndsWith(node.Path(), path))
    {
        return &node;
    }
    for (const auto& child : node.Children())
    {
        if (GameObject* found = FindIn(*child, path))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view path)
{
    for (Scene* scene : Engine::Scenes())
    {
        for (const auto& root : scene->Roots())
        {
            if (GameObject* found = FindIn(*root, path))
            {
                return found;
            }
        }
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    if (_parent == nullptr)
    {
        return _name;
    }
    return _parent->Path() + "/" + _name;
}

namespace
{
// Bumped by every change that can change an object's ActiveInHierarchy, so the answers cached before it are stale.
unsigned long s_hierarchyVersion = 1;
} // namespace

bool GameObject::ActiveInHierarchy() const
{
    if (_liveVersion == s_hierarchyVersion)
    {
        return _liveCache;
    }
    bool live = true;
    for (const GameObject* node = this; node != nullptr; node = node->_parent)
    {
        if (!node->_active)
        {
            live = false;
            break;
        }
    }
    _liveCache = live;
    _liveVersion = s_hierarchyVersion;
    return live;
}

void GameObject::SetActive(bool active)
{
    if (_active == active)
    {
        return;
    }
    // Must be read before the flag changes. The version bump then forces the second call to walk
    // the tree again instead of returning this cached answer. Under an inactive parent both are
    // false, and Engine hears nothing.
    const bool wasLive = ActiveInHierarchy();
    _active = active;
    ++s_hierarchyVersion;
    DrawingStructureChanged();
    const bool isLive = ActiveInHierarchy();
    if (wasLive != isLive)
    {
        Engine::OnActiveChanged(*this, isLive);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent || parent == this)
    {
        return;
    }
    // Position and live state are taken while the old parent still applies; once relinked, the
    // object would answer for its new place.
    const Vector3 world = _transform.Position();
    const bool wasLive = ActiveInHierarchy();
    std::unique_ptr<GameObject> owned;
    if (_parent != nullptr)
    {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    }
    else
    {
        auto& roots = _scene->_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& c) { return c.get() == this; });
        owned = std::move(*it);
        roots.erase(it);
    }
    // Replaced only now, because the old value decided which list to take the object from.
    _parent = parent;
    ++s_hierarchyVersion;
    DrawingStructureChanged();
    _transform.ParentChanged();
    if (parent != nullptr)
    {
        // The whole subtree moves to the parent's scene (a root of one scene put under an object kept across loads).
        std::vector<GameObject*> stack{this};
        while (!stack.empty())
        {
            GameObject* node = stack.back();
            stack.pop_back();
            node->_scene = parent->_scene;
            for (auto& child : node->_children)
            {
                stack.push_back(child.get());
            }
        }
        parent->_children.push_back(std::move(owned));
    }
    else
    {
        // A child that becomes a root stays in the scene it is already in, so no scene pointers in
        // the subtree need changing.
        _scene->_roots.push_back(std::move(owned));
    }
    if (worldPositionStays)
    {
        _transform.SetPosition(world);
    }
    const bool isLive = ActiveInHierarchy();
    if (wasLive != isLive)
    {
        Engine::OnActiveChanged(*this, isLive);
    }
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
    {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)].get();
}

// Takes one name per call and recurses on the rest: "A/B" looks for a child "A", then for "B"
// inside it. If the first "A" has no "B", the next sibling named "A" is tried.
GameObject* GameObject::FindChild(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children)
    {
        if (child->_name == head)
        {
            if (slash == std::string_view::npos)
            {
                return child.get();
            }
            if (GameObject* found = child->FindChild(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

namespace
{
// The list that owns the object, writable so that siblings can be reordered in place; the public
// accessors only give it out as const.
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject& object, Scene* scene)
{
    if (object.Parent() != nullptr)
    {
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(object.Parent()->Children());
    }
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->Roots());
}
} // namespace

int GameObject::GetSiblingIndex() const
{
    const auto& siblings = SiblingList(const_cast<GameObject&>(*this), _scene);
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& siblings = SiblingList(*this, _scene);
    const int current = GetSiblingIndex();
    if (current < 0)
    {
        return;
    }
    // Out-of-range indexes go to the nearest end. The target is the final position: moving A to 2
    // in [A, B, C] erases it to leave [B, C], then inserts at 2, now the end, giving [B, C, A].
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current)
    {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
    DrawingStructureChanged();
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(SiblingList(*this, _scene).size()) - 1);
}

void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

Scene* GameObject::GetScene() const
{
    return _scene;
}

// Registration comes last, when the component already has its owner and is in the object's list.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->_owner = this;
    _drawn = _drawn || raw->Role() != Component::DrawRole::None; // a component's role is fixed when it is made
    _components.push_back(std::move(component));
    DrawingStructureChanged();
    Engine::RegisterComponent(raw);
}

} // namespace Platform
