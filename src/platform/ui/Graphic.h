#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/SizeWatch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform
{

class Material;
class Renderer;

// Something drawn in the canvas: it has a tint colour and may be hit by the pointer.
class Graphic : public Component
{
public:
    Graphic() { SetDrawRole(DrawRole::Graphic); }
    ~Graphic() override;
    Color GetColor() const { return _color; }
    void SetColor(Color color) { Restyle(_color, color); }
    // The colour to draw with: the colour times the tint of the button or toggle state (pressed, disabled).
    Color DrawColor() const
    {
        return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b, _color.a * _stateTint.a};
    }
    void SetStateTint(Color tint) { Restyle(_stateTint, tint); }
    // Null: the canvas' own way of drawing.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { Restyle(_material, std::move(material)); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Whether a world point lies on this graphic (its rectangle, rotation and scale included).
    virtual bool Raycast(Vector2 world) const;
    // `alpha` is the product of the enclosing canvas groups' alphas.
    virtual void Draw(Renderer& renderer, float alpha) = 0;
    // Hands the pictures it draws to the decoder ahead of the first frame.
    virtual void QueuePictures() const {}
    // Whether its look changes with time alone, not through its setters (particles): it is drawn anew every frame.
    virtual bool ChangesByItself() const { return false; }

    // How the renderer drew this graphic in the frame before, so that it can repeat the drawing while nothing it was
    // drawn from changed: the placement, the alpha and clip it was drawn under, and the graphic's own look (every
    // setter that changes the look says so). Renderer internal.
    struct Drawn
    {
        bool Repeatable = false; // the drawing holds until one of the things above changes
        std::uint64_t List = 0;  // the list of drawing calls it was drawn or repeated in
        std::uint32_t First = 0; // where its drawing calls are in that frame's list, and how many
        std::uint32_t Count = 0;
        unsigned long Placement = 0;
        float Alpha = 0;
        bool Clipped = false;
        std::int32_t Clip[4] = {};
    };
    Drawn& LastDrawn() { return _drawn; }
    // The renderer repeated the drawing of the frame before: drawn again at the same size.
    void Repeated() { _sizeWatch.Held(); }
    // The graphics whose look changed since the last call, each once, in the order they changed. Renderer internal:
    // a frame in which nothing else changed draws only these again.
    static std::vector<Graphic*> TakeRestyled();

protected:
    // Whether the size it is drawn at changed since the frame before.
    bool SizeChanging(Vector2 size) { return _sizeWatch.Changing(size); }
    // Its look changed: the drawing of the frame before no longer holds.
    void Restyled()
    {
        _drawn.Repeatable = false;
        if (!_restyleNoted)
        {
            NoteRestyled();
        }
    }
    template <class T> void Restyle(T& field, T value)
    {
        if (!(field == value))
        {
            field = std::move(value);
            Restyled();
        }
    }

private:
    void NoteRestyled();

    Drawn _drawn;
    bool _restyleNoted = false;
    SizeWatch _sizeWatch;
    Color _color = Color::White();
    Color _stateTint = Color::White();
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
};

} // namespace Platform
