#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace Platform
{

class Material;
class Renderer;

// Something drawn in the canvas: it has a tint colour and may be hit by the pointer.
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // The colour to draw with: the colour times the tint of the button or toggle state (pressed, disabled).
    Color DrawColor() const
    {
        return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b, _color.a * _stateTint.a};
    }
    void SetStateTint(Color tint) { _stateTint = tint; }
    // Null: the canvas' own way of drawing.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Whether a world point lies on this graphic (its rectangle, rotation and scale included).
    virtual bool Raycast(Vector2 world) const;
    // `alpha` is the product of the enclosing canvas groups' alphas.
    virtual void Draw(Renderer& renderer, float alpha) = 0;

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
};

} // namespace Platform
