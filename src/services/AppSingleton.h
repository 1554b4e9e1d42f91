#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"

// The app-wide services' creation step: the first one becomes `instance` and every one lives across scene loads;
// a later duplicate switches itself off at once (it never starts) and its object goes at the end of the frame.
// Returns whether `self` is the instance.
template <class T> bool ClaimAppInstance(T* self, Platform::Ref<T>& instance)
{
    Platform::GameObject::DontDestroyOnLoad(self->Owner());
    if (!instance)
    {
        instance = self;
        return true;
    }
    if (instance.Get() == self)
    {
        return true;
    }
    self->SetEnabled(false);
    Platform::Ref<Platform::GameObject> owner(self->Owner());
    // Outside a frame a destruction would be immediate, under the caller's feet; the next frame does it.
    if (Platform::Engine::InFrame())
    {
        Platform::GameObject::Destroy(owner.Get());
        return false;
    }
    Platform::MainThreadQueue::Post(
        [owner]
        {
            if (owner)
            {
                Platform::GameObject::Destroy(owner.Get());
            }
        });
    return false;
}
