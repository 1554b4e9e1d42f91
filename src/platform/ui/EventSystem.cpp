/*
 * Turns pointer events into calls on the components of the objects they hit. A press runs the hit
 * test once and remembers, per pointer id, the nearest ancestor able to take a click, a down or a
 * drag; later moves and the release go to those remembered objects, not to whatever lies under the
 * pointer by then. A press ends either as a drag or as a possible click, and its record is dropped
 * at the release. The presses, the selected object and the result of the latest hit test on a
 * press live in one shared state, handled in the order the events arrived.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OverlayCanvas.h"

#include <map>

namespace Platform
{
namespace
{
// One press from down to up. The three targets may be different objects: a button inside a
// scrolling list can take the click while the list takes the drag.
struct PointerState
{
    Ref<GameObject> Pressed;     // the object hit at the press
    Ref<GameObject> ClickTarget; // nearest click handler of the press
    Ref<GameObject> DownTarget;  // nearest down handler of the press
    Ref<GameObject> DragTarget;  // nearest drag handler of the press
    Vector2 PressPosition;
    Vector2 LastPosition;
    bool Dragging = false;
};

struct SystemState
{
    std::map<int, PointerState> Pointers;
    Ref<GameObject> Selected;
    bool OverObject = false;
};

SystemState& State()
{
    static SystemState state;
    return state;
}

// Walks from the object up through its parents, so a press on a label reaches the button that
// holds it. Components that are disabled or inactive are passed over, and a null object gives
// null.
template <class Handler> GameObject* NearestWith(GameObject* object)
{
    for (GameObject* node = object; node != nullptr; node = node->Parent())
    {
        for (const auto& component : node->Components())
        {
            if (dynamic_cast<Handler*>(component.get()) != nullptr && component->IsActiveAndEnabled())
            {
                return node;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call> void Send(GameObject* object, Call&& call)
{
    if (object == nullptr)
    {
        return;
    }
    // The handlers are gathered before the first call, so a handler that adds a component does not
    // disturb the loop over the components.
    std::vector<Handler*> handlers;
    for (const auto& component : object->Components())
    {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler != nullptr && component->IsActiveAndEnabled())
        {
            handlers.push_back(handler);
        }
    }
    for (Handler* handler : handlers)
    {
        call(*handler);
    }
}

// Visits the node, then its children, in drawing order and overwrites the hit each time, so what
// is drawn later wins. An inactive node ends the walk for its whole branch.
void RaycastNode(GameObject& node, Vector2 world, GameObject*& hit)
{
    if (!node.ActiveSelf())
    {
        return;
    }
    // Groups, graphics and masks all take part in drawing: a node with none of them only passes the ray on.
    if (node.TakesPartInDrawing())
    {
        if (const auto* group = node.GetComponent<CanvasGroup>(); group != nullptr && !group->BlocksRaycasts())
        {
            // Leaving here skips the children too: a group that lets the pointer through does so
            // for its entire branch.
            return;
        }
        for (const auto& component : node.Components())
        {
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget() && graphic->Raycast(world))
            {
                hit = &node;
                break;
            }
        }
        // The mask is tested after the node's own graphics, so it limits what can be hit among the
        // children but not the node itself.
        if (node.GetComponent<Mask>() != nullptr)
        {
            const Vector2 local = node.Transform().InverseTransformPoint(world);
            if (!node.Transform().LocalRect().Contains(local))
            {
                return;
            }
        }
    }
    for (const auto& child : node.Children())
    {
        RaycastNode(*child, world, hit);
    }
}
} // namespace

bool EventSystem::OnScreen(Vector2 screen)
{
    return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Canvas::ScreenWidth()) &&
           screen.y <= static_cast<float>(Canvas::ScreenHeight());
}

GameObject* EventSystem::Raycast(Vector2 world)
{
    // The last hit in drawing order is the top-most.
    GameObject* hit = nullptr;
    for (GameObject* root : OverlayCanvas::RootsInDrawingOrder())
    {
        RaycastNode(*root, world, hit);
    }
    return hit;
}

void EventSystem::ProcessFrame()
{
    SystemState& s = State();
    for (const Input::PointerEvent& event : Input::FramePointerEvents())
    {
        // An id not seen before gets an empty record, which the Move case ignores and the Up case
        // finds no targets in.
        PointerState& pointer = s.Pointers[event.PointerId];
        PointerEventData data;
        data.Position = event.Position;
        data.PointerId = event.PointerId;
        switch (event.Action)
        {
        case PointerAction::Down:
        {
            // A finger cannot press beyond the screen's edge: what has slid off it is out of reach.
            GameObject* hit = OnScreen(event.Position) ? Raycast(Canvas::ScreenToWorld(event.Position)) : nullptr;
            s.OverObject = hit != nullptr;
            // A fresh record drops whatever an earlier press with the same id left behind, a drag
            // in progress included.
            pointer = PointerState{};
            pointer.Pressed = hit;
            pointer.PressPosition = event.Position;
            pointer.LastPosition = event.Position;
            pointer.ClickTarget = NearestWith<IPointerClickHandler>(hit);
            pointer.DownTarget = NearestWith<IPointerDownHandler>(hit);
            pointer.DragTarget = NearestWith<IDragHandler>(hit);
            data.PressPosition = event.Position;
            data.PointerPress = pointer.ClickTarget.Get();
            // Pressing anywhere but on the selected object clears the selection. This comes before
            // the down handlers run, so a handler that selects its object keeps that selection.
            if (s.Selected && s.Selected.Get() != pointer.ClickTarget.Get())
            {
                s.Selected = nullptr;
            }
            Send<IPointerDownHandler>(pointer.DownTarget.Get(), [&](auto& h) { h.OnPointerDown(data); });
            break;
        }
        case PointerAction::Move:
        {
            if (!pointer.Pressed && !pointer.DragTarget)
            {
                break;
            }
            data.PressPosition = pointer.PressPosition;
            data.Delta = event.Position - pointer.LastPosition;
            pointer.LastPosition = event.Position;
            // The distance is taken from the press, not from the last move, so slow movement adds
            // up. A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels and starts
            // the drag.
            if (!pointer.Dragging && pointer.DragTarget &&
                (event.Position - pointer.PressPosition).Magnitude() >= DRAG_THRESHOLD)
            {
                pointer.Dragging = true;
                data.Dragging = true;
                Send<IBeginDragHandler>(pointer.DragTarget.Get(), [&](auto& h) { h.OnBeginDrag(data); });
            }
            // The move that starts a drag also sends the first OnDrag, after OnBeginDrag. Its
            // delta covers that last step alone, not the way since the press.
            if (pointer.Dragging)
            {
                data.Dragging = true;
                Send<IDragHandler>(pointer.DragTarget.Get(), [&](auto& h) { h.OnDrag(data); });
            }
            break;
        }
        case PointerAction::Up:
        {
            data.PressPosition = pointer.PressPosition;
            data.Delta = event.Position - pointer.LastPosition;
            data.Dragging = pointer.Dragging;
            // Sent to the object that took the press, wherever the release happens, and ahead of
            // the end of the drag or the click.
            Send<IPointerUpHandler>(pointer.DownTarget.Get(), [&](auto& h) { h.OnPointerUp(data); });
            if (pointer.Dragging)
            {
                Send<IEndDragHandler>(pointer.DragTarget.Get(), [&](auto& h) { h.OnEndDrag(data); });
            }
            else if (pointer.ClickTarget)
            {
                // A click needs the release over the object that was pressed.
                GameObject* hit = Raycast(Canvas::ScreenToWorld(event.Position));
                // The click handlers are compared rather than the objects hit, so pressing a
                // button's label and releasing over its background still counts as a click.
                if (NearestWith<IPointerClickHandler>(hit) == pointer.ClickTarget.Get())
                {
                    data.PointerPress = pointer.ClickTarget.Get();
                    Send<IPointerClickHandler>(pointer.ClickTarget.Get(), [&](auto& h) { h.OnPointerClick(data); });
                }
            }
            s.Pointers.erase(event.PointerId);
            break;
        }
        }
    }
}

bool EventSystem::IsPointerOverObject()
{
    // Answers for the latest press of whichever pointer; moves and releases leave it as it was.
    return State().OverObject;
}
GameObject* EventSystem::Selected()
{
    return State().Selected.Get();
}
void EventSystem::SetSelected(GameObject* object)
{
    State().Selected = object;
}
void EventSystem::Reset()
{
    // Presses in progress are forgotten without an up or end-of-drag call.
    State() = SystemState{};
}

} // namespace Platform
