#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "variants/tripeaks/TripeaksCardPositionInfo.h"

#include <vector>

namespace Kerrowan
{

// The on-screen object of one layout slot in the layout editor. Clicks select it; a drag that starts on the selected
// card moves it (the transport tool does the moving), a drag on another card only selects that one.
class TripeaksLayoutCard : public Platform::Component,
                           public Platform::IBeginDragHandler,
                           public Platform::IDragHandler,
                           public Platform::IEndDragHandler,
                           public Platform::IPointerClickHandler
{
public:
    // Set in the scene.
    Platform::Ref<Platform::GameObject> Rect;          // its anchored position is the slot position
    Platform::Ref<Platform::Image> Img;                // the card picture; the overlap tool swaps its sprite
    Platform::Ref<Platform::CanvasGroup> ContentGroup; // label and frame; transparent while a preview is taken
    Platform::Ref<Platform::GameObject> Selected;      // the selection frame
    Platform::Ref<Platform::Text> Info;                // the slot in four-line form

    // The slot this card stands for: the very object in the edited layout's Infos list, not a copy. Changes of that
    // list move its elements, and the editor points every card at its slot again.
    Model::TripeaksCardPositionInfo* CardInfo = nullptr;

    Platform::Vector2 AnchoredPos() const;
    bool IsSelected() const;
    void Init(Model::TripeaksCardPositionInfo* info);
    void UpdateInfo(); // the label shows CardInfo in four lines
    void Select();
    void Deselect();
    void SetPreviewMode(bool state); // true: the content group fully transparent

    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnEndDrag(Platform::PointerEventData& data) override;
    void OnPointerClick(Platform::PointerEventData& data) override;

private:
    bool _isDragging = false;
};

// The editor cards of a layout, in the order of its slots.
using TripeaksLayoutCards = std::vector<TripeaksLayoutCard*>;

} // namespace Kerrowan
