/*
 * Holds the fade and pointer settings of a group; a new alpha is announced as a change to the
 * drawing structure, while the pointer flags are simply stored.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Platform
{

// Fades, blocks or frees the pointer for an object and everything under it.
class CanvasGroup : public Component
{
public:
    CanvasGroup() { SetDrawRole(DrawRole::CanvasGroup); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha)
    {
        // Setting the same alpha again announces nothing, so callers may set it repeatedly.
        if (alpha != _alpha)
        {
            _alpha = alpha;
            GameObject::DrawingStructureChanged();
        }
    }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Platform
