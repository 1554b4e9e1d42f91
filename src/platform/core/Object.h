#pragma once

#include <memory>
#include <type_traits>

namespace Platform
{

// Base of everything a Ref<T> can point at. The life token dies with the object, so a Ref reads null afterwards.
class Object
{
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

// A non-owning handle to a scene object or component: null once its target is destroyed. T may also be an
// interface that a component implements (a lower layer's view of a higher one); the target must then be an Object
// too, or the handle reads null.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target)
    {
        if (target == nullptr)
        {
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>)
        {
            _life = static_cast<const Object*>(target)->LifeToken();
        }
        else if (const auto* object = dynamic_cast<const Object*>(target))
        {
            _life = object->LifeToken();
        }
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _life;
};

} // namespace Platform
