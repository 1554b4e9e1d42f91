#pragma once

#include "platform/core/Math.h"

#include <array>
#include <cstring>

namespace Platform
{

class GameObject;

// Placement of a UI object inside its parent's rectangle, as a retained UI lays it out:
// anchors are fractions of the parent rectangle, the pivot a fraction of this one, sizes in canvas units.
// World units are canvas units, y up, origin at the canvas' bottom-left corner.
class RectTransform
{
public:
    explicit RectTransform(GameObject& owner) : _owner(owner) {}

    GameObject& Owner() const { return _owner; }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector3 LocalScale() const { return _localScale; }
    float LocalRotation() const { return _rotation; } // degrees, counter-clockwise
    float LocalZ() const { return _localZ; }

    void SetAnchorMin(Vector2 v) { Set(_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Set(_anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        if (Assign(_anchorMin, min) | Assign(_anchorMax, max))
        {
            Moved();
        }
    }
    void SetPivot(Vector2 v) { Set(_pivot, v); }
    void SetSizeDelta(Vector2 v) { Set(_sizeDelta, v); }
    void SetAnchoredPosition(Vector2 v) { Set(_anchoredPosition, v); }
    void SetLocalScale(Vector3 v) { Set(_localScale, v); }
    void SetLocalRotation(float degrees) { Set(_rotation, degrees); }
    void SetLocalZ(float z) { Set(_localZ, z); }

    // What every placement depends on besides the transforms themselves changed (the canvas' size): the rectangles
    // worked out before are stale.
    static void PlacementChanged() { s_everything = ++s_counter; }
    // Grows with every change of any placement: equal values mean that nothing moved in between.
    static unsigned long Placements() { return s_counter; }
    // This object now hangs under another parent: its placement and its children's are stale.
    void ParentChanged() { Moved(); }
    // Changes whenever this placement may have: when this transform, one of its parents' or the canvas changed. Equal
    // values mean an equal placement, so what was worked out from it (a graphic's drawing) still holds.
    unsigned long Version() const { return _version > s_everything ? _version : s_everything; }

    // Convenience: anchors stretched over the whole parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Convenience: a fixed-size rectangle anchored at one point of the parent.
    void Place(Vector2 anchor, Vector2 pivot, Vector2 anchoredPosition, Vector2 size);

    // The rectangle in local space (relative to the pivot).
    Rect LocalRect() const;
    Vector2 Size() const { return {LocalRect().width, LocalRect().height}; }

    // Position of the pivot relative to the parent's pivot, with z.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);

    // World position of the pivot.
    Vector3 Position() const;
    void SetPosition(Vector3 world);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // Combined world scale along x and y (for text and sprite resolution).
    Vector2 LossyScale() const;

private:
    struct Affine
    {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx; y' = b x + d y + ty
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine Then(const Affine& outer) const;
        Affine Inverse() const;
    };
    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    Rect ParentRect() const;
    Rect WorkOutLocalRect() const;
    Affine WorkOutLocalToParent() const;
    Affine WorkOutLocalToWorld() const;

    // Whether the field changed; compared bit for bit: a zero that changes sign is a change too.
    template <class T> static bool Assign(T& field, const T& value)
    {
        if (std::memcmp(&field, &value, sizeof(T)) == 0)
        {
            return false;
        }
        field = value;
        return true;
    }
    template <class T> void Set(T& field, const T& value)
    {
        if (Assign(field, value))
        {
            Moved();
        }
    }
    // Gives this transform and everything under it a version no placement was worked out at.
    void Moved();
    static void GiveChildren(const GameObject& parent, unsigned long version);

    // A placement is worked out from the transform, its parents' and the canvas: the answers are kept until one of
    // those changes, so a frame that draws the scene works each one out once instead of once per child, per corner
    // and per call. A change gives the subtree under it a new version (one counter for all), so a card that moves
    // leaves the rest of the table's answers standing.
    static inline unsigned long s_counter = 0;
    static inline unsigned long s_everything = 0; // the version of the last change to the canvas
    unsigned long _version = ++s_counter;
    mutable unsigned long _rectVersion = 0;
    mutable unsigned long _toParentVersion = 0;
    mutable unsigned long _toWorldVersion = 0;
    mutable Rect _rect;
    mutable Affine _toParent;
    mutable Affine _toWorld;

    GameObject& _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _anchoredPosition{};
    Vector3 _localScale{1, 1, 1};
    float _rotation = 0;
    float _localZ = 0;
};

} // namespace Platform
