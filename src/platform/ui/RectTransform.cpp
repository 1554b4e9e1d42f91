/*
 * Works out a rectangle from its anchors, pivot, size and offset within the parent's rectangle,
 * and from that the matrices between local and world space. Setters that change a field call
 * Moved, which stamps a new version on this transform and all its descendants. LocalRect,
 * LocalToParent and LocalToWorld keep their last answer with the version it was made for and
 * recompute when the two differ. A field changed without Moved would therefore leave stale
 * answers, here and in the children.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <numbers>

namespace Platform
{

void RectTransform::Moved()
{
    // The counter only goes up and is shared, so a new stamp differs from those the caches were
    // made for.
    _version = ++s_counter;
    GiveChildren(_owner, _version);
}

// Descendants need the stamp as well, because their rectangles and world matrices are built on
// this transform's.
void RectTransform::GiveChildren(const GameObject& parent, unsigned long version)
{
    for (const auto& child : parent.Children())
    {
        child->Transform()._version = version;
        GiveChildren(*child, version);
    }
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    // The single | makes every Assign run; || would stop at the first change and leave the other
    // fields unset. Margins of 10 left and 30 right in a parent 100 wide give a size delta of -40,
    // so a width of 60, and an offset of -10 from the centre.
    const bool changed = Assign(_anchorMin, Vector2{0, 0}) | Assign(_anchorMax, Vector2{1, 1}) |
                         Assign(_pivot, Vector2{0.5f, 0.5f}) |
                         Assign(_sizeDelta, Vector2{-(left + right), -(bottom + top)}) |
                         Assign(_anchoredPosition, Vector2{(left - right) / 2, (bottom - top) / 2});
    if (changed)
    {
        Moved();
    }
}

void RectTransform::Place(Vector2 anchor, Vector2 pivot, Vector2 anchoredPosition, Vector2 size)
{
    const bool changed = Assign(_anchorMin, anchor) | Assign(_anchorMax, anchor) | Assign(_pivot, pivot) |
                         Assign(_anchoredPosition, anchoredPosition) | Assign(_sizeDelta, size);
    if (changed)
    {
        Moved();
    }
}

Rect RectTransform::ParentRect() const
{
    if (const GameObject* parent = _owner.Parent())
    {
        return parent->Transform().LocalRect();
    }
    // A root is laid out in the canvas with its origin at a corner, whereas a parent object's
    // rectangle is measured from that parent's pivot.
    const Vector2 canvas = Canvas::Size();
    return {0, 0, canvas.x, canvas.y};
}

Rect RectTransform::LocalRect() const
{
    if (_rectVersion != Version())
    {
        _rect = WorkOutLocalRect();
        _rectVersion = Version();
    }
    return _rect;
}

Rect RectTransform::WorkOutLocalRect() const
{
    const Rect parent = ParentRect();
    // With equal anchors the parent's width drops out and the size delta is the width itself.
    const float width = (_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x;
    const float height = (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y;
    // The origin is the pivot: a width of 80 with a pivot of 0.25 starts at -20.
    return {-_pivot.x * width, -_pivot.y * height, width, height};
}

Vector3 RectTransform::LocalPosition() const
{
    const Rect parent = ParentRect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 with a
    // pivot of 0.5 give the parent's middle.
    const float refX = parent.x + (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x) * parent.width;
    const float refY = parent.y + (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y) * parent.height;
    return {refX + _anchoredPosition.x, refY + _anchoredPosition.y, _localZ};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    const Vector3 current = LocalPosition();
    // Only the offset moves, by the difference to the present position, so anchors, pivot and size
    // survive: at 50 with an offset of 10, asking for 70 makes the offset 30.
    if (Assign(_anchoredPosition, _anchoredPosition + Vector2{position.x - current.x, position.y - current.y}) |
        Assign(_localZ, position.z))
    {
        Moved();
    }
}

RectTransform::Affine RectTransform::Affine::Then(const Affine& outer) const
{
    // outer ∘ this
    Affine r;
    // The pairs (a, b) and (c, d) are where the x and y axes end up. This transform acts first, so
    // its own move also passes through the outer axes.
    r.a = outer.a * a + outer.c * b;
    r.b = outer.b * a + outer.d * b;
    r.c = outer.a * c + outer.c * d;
    r.d = outer.b * c + outer.d * d;
    r.tx = outer.a * tx + outer.c * ty + outer.tx;
    r.ty = outer.b * tx + outer.d * ty + outer.ty;
    return r;
}

RectTransform::Affine RectTransform::Affine::Inverse() const
{
    const float det = a * d - b * c;
    Affine r;
    // A scale of zero on either axis has no inverse, so a default Affine is returned instead of
    // dividing by almost nothing.
    if (std::fabs(det) < 1e-12f)
    {
        return r;
    }
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted axes just stored in r, so those four must be set before the move.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

RectTransform::Affine RectTransform::LocalToParent() const
{
    if (_toParentVersion != Version())
    {
        _toParent = WorkOutLocalToParent();
        _toParentVersion = Version();
    }
    return _toParent;
}

RectTransform::Affine RectTransform::WorkOutLocalToParent() const
{
    const Vector3 position = LocalPosition();
    const float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Affine m;
    // Scales first, then rotates: at 90 degrees with an x scale of 2, the local point (1, 0) lands
    // 2 units up from the position.
    m.a = cs * _localScale.x;
    m.b = sn * _localScale.x;
    m.c = -sn * _localScale.y;
    m.d = cs * _localScale.y;
    m.tx = position.x;
    m.ty = position.y;
    return m;
}

RectTransform::Affine RectTransform::LocalToWorld() const
{
    if (_toWorldVersion != Version())
    {
        _toWorld = WorkOutLocalToWorld();
        _toWorldVersion = Version();
    }
    return _toWorld;
}

// Multiplied from this transform outwards, in the same order whichever parent's answer is known already, so the
// result is the same to the last bit.
RectTransform::Affine RectTransform::WorkOutLocalToWorld() const
{
    Affine m = LocalToParent();
    for (const GameObject* node = _owner.Parent(); node != nullptr; node = node->Parent())
    {
        m = m.Then(node->Transform().LocalToParent());
    }
    return m;
}

Vector3 RectTransform::Position() const
{
    const Vector2 p = LocalToWorld().Apply({0, 0});
    // Depth is a plain sum up the parent chain, untouched by scale and rotation.
    float z = _localZ;
    for (const GameObject* node = _owner.Parent(); node != nullptr; node = node->Parent())
    {
        z += node->Transform()._localZ;
    }
    return {p.x, p.y, z};
}

void RectTransform::SetPosition(Vector3 world)
{
    // For a root this stays at its default, which has to leave points unchanged, as a root's local
    // and world positions are the same.
    Affine parentToWorld;
    float parentZ = 0;
    if (const GameObject* parent = _owner.Parent())
    {
        parentToWorld = parent->Transform().LocalToWorld();
        parentZ = parent->Transform().Position().z;
    }
    const Vector2 local = parentToWorld.Inverse().Apply(world.XY());
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = LocalRect();
    const Affine m = LocalToWorld();
    const float z = Position().z;
    // Corners run clockwise from the bottom left. They are mapped one by one, since under rotation
    // the result is no longer an upright rectangle.
    const Vector2 bl = m.Apply({r.x, r.y});
    const Vector2 tl = m.Apply({r.x, r.y + r.height});
    const Vector2 tr = m.Apply({r.x + r.width, r.y + r.height});
    const Vector2 br = m.Apply({r.x + r.width, r.y});
    return {Vector3{bl.x, bl.y, z}, Vector3{tl.x, tl.y, z}, Vector3{tr.x, tr.y, z}, Vector3{br.x, br.y, z}};
}

Vector2 RectTransform::TransformPoint(Vector2 local) const
{
    return LocalToWorld().Apply(local);
}

Vector2 RectTransform::InverseTransformPoint(Vector2 world) const
{
    return LocalToWorld().Inverse().Apply(world);
}

Vector2 RectTransform::LossyScale() const
{
    const Affine m = LocalToWorld();
    // The lengths of the transformed axes carry no sign, so a mirrored scale of -2 is reported as
    // 2.
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

} // namespace Platform
