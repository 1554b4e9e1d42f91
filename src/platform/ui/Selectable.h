#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Platform
{

class Graphic;

// Base of buttons and toggles: interactable state and a pressed/disabled tint of the target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable and not inside a non-interactable canvas group.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target; }
    void SetTargetGraphic(Graphic* graphic);
    void SetColors(Color normal, Color pressed, Color disabled);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnEnable() override;

protected:
    void RefreshTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _target = nullptr;
    Color _normal = Color::White();
    Color _pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color _disabled{0.6f, 0.6f, 0.6f, 0.6f};
};

} // namespace Platform
