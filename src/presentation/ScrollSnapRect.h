#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cstdint>
#include <vector>

namespace Kerrowan::Controller
{

// A paged scroll view: the content's children are pages one viewport wide (or high), and a drag ends on a page, the
// next or previous one after a fast swipe, else the nearest. Needs a scroll view, a mask and an image on its object;
// the arrows (set in the scene) show where there is a page to go to.
class ScrollSnapRect : public Platform::Component,
                       public Platform::IBeginDragHandler,
                       public Platform::IDragHandler,
                       public Platform::IEndDragHandler
{
public:
    int32_t startingPage = 0;                 // page shown first, from 0
    float fastSwipeThresholdTime = 0.3f;      // longest drag, in seconds, that can be a fast swipe
    int32_t fastSwipeThresholdDistance = 100; // shortest drag, in canvas units, for a fast swipe
    float decelerationRate = 10;              // speed of the glide to a page
    Platform::Ref<Platform::GameObject> LeftArrow;
    Platform::Ref<Platform::GameObject> RightArrow;
    Platform::Event<int> OnPageChanged; // the page a jump or a glide goes to

    void Start() override;
    void Update() override;

    void SetPage(int aPageIndex); // at once
    void NextScreen();            // glides; bound to the arrows
    void PreviousScreen();
    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool IsGliding() const { return _lerp; }

    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnEndDrag(Platform::PointerEventData& data) override;

private:
    void SetPagePositions();
    void LerpToPage(int aPageIndex);
    int ClampPage(int aPageIndex) const;
    int GetNearestPage() const;
    void SetArrows(int aPageIndex);

    int32_t _fastSwipeThresholdMaxLimit = 0; // one page's width (or height)
    Platform::ScrollRect* _scrollRectComponent = nullptr;
    Platform::RectTransform* _scrollRectRect = nullptr;
    Platform::RectTransform* _container = nullptr;
    bool _horizontal = true;
    int32_t _pageCount = 0;
    int32_t _currentPage = 0;
    bool _lerp = false;
    Platform::Vector2 _lerpTo;
    std::vector<Platform::Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Platform::Vector2 _startPosition;
};

} // namespace Kerrowan::Controller
