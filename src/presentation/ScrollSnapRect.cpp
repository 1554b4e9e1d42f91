/*
 * Makes a scroll view come to rest on whole pages, in a row or in a column. Start sizes the
 * content to one viewport per page and records, for each page, the content position that centres
 * it. SetPage jumps to such a position, while LerpToPage sets it as a target that Update glides
 * towards. A drag stops the glide, and its end chooses the next, previous or nearest page. Until
 * Start has filled the positions, both page changes do nothing.
 */
#include "presentation/ScrollSnapRect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kerrowan::Controller
{

using namespace Platform;

void ScrollSnapRect::Start()
{
    _scrollRectComponent = Owner()->GetComponent<ScrollRect>();
    _scrollRectRect = &Transform();
    _container = _scrollRectComponent != nullptr ? _scrollRectComponent->Content() : nullptr;
    if (_container == nullptr)
    {
        Debug::LogError("--> ScrollSnapRect on " + Owner()->Path() + " needs a scroll view with a content");
        SetEnabled(false);
        return;
    }
    _pageCount = _container->Owner().ChildCount();

    const bool horizontal = _scrollRectComponent->Horizontal();
    const bool vertical = _scrollRectComponent->Vertical();
    if (horizontal == vertical)
    {
        Debug::LogWarning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    }
    // Vertical only when that is the sole direction set; both or neither count as horizontal.
    _horizontal = horizontal || !vertical;

    _lerp = false;
    // Must come before SetPage, which returns early while there are no positions.
    SetPagePositions();
    SetPage(startingPage);
}

void ScrollSnapRect::Update()
{
    if (!_lerp || _container == nullptr)
    {
        return;
    }
    // The share of the remaining way covered in this frame. The cap at 1 keeps a long frame from
    // overshooting: a rate of 10 and a frame of 0.2 s would otherwise give 2.
    const float k = std::min(decelerationRate * Time::DeltaTime(), 1.0f);
    const Vector2 position = _container->AnchoredPosition();
    const Vector2 moved = position + (_lerpTo - position) * k;
    _container->SetAnchoredPosition(moved);
    // The steps shrink as the target nears, so within half a unit (0.25 is 0.5 squared) the
    // content is put exactly on it and the glide ends.
    if ((moved - _lerpTo).SqrMagnitude() < 0.25f)
    {
        _container->SetAnchoredPosition(_lerpTo);
        _lerp = false;
        _scrollRectComponent->StopMovement();
    }
    Engine::MarkAnimating();
}

void ScrollSnapRect::SetPagePositions()
{
    // Integer arithmetic, so the pages sit on whole units.
    const Rect viewport = _scrollRectRect->LocalRect();
    const int side = static_cast<int>(_horizontal ? viewport.width : viewport.height);
    const int containerSide = side * _pageCount;
    // A drag as long as a whole page no longer counts as a swipe; OnEndDrag then goes by the
    // nearest page.
    _fastSwipeThresholdMaxLimit = side;
    if (_horizontal)
    {
        _container->SetSizeDelta({static_cast<float>(containerSide), 0});
        _container->SetAnchoredPosition({static_cast<float>(containerSide / 2), 0});
    }
    else
    {
        _container->SetSizeDelta({0, static_cast<float>(containerSide)});
        _container->SetAnchoredPosition({0, -static_cast<float>(containerSide / 2)});
    }
    _pagePositions.clear();
    GameObject& content = _container->Owner();
    for (int i = 0; i < _pageCount; ++i)
    {
        RectTransform& page = content.GetChild(i)->Transform();
        // The page's centre measured from the middle of the content. Three pages of 300 make 900
        // in all, so the centres lie at -300, 0 and 300; in a column the sign is turned, which
        // puts the first page on top.
        const int along = i * side - containerSide / 2 + side / 2;
        const Vector2 position =
            _horizontal ? Vector2{static_cast<float>(along), 0} : Vector2{0, -static_cast<float>(along)};
        page.SetLocalPosition({position.x, position.y, page.LocalZ()});
        // To show a page the content moves the opposite way, hence the negation: the page at -300
        // needs the content at 300.
        _pagePositions.push_back(position * -1);
    }
}

int ScrollSnapRect::ClampPage(int aPageIndex) const
{
    // The lower bound is applied last, so with no pages the result is 0 and not -1.
    return std::max(std::min(aPageIndex, _pageCount - 1), 0);
}

void ScrollSnapRect::SetPage(int aPageIndex)
{
    if (_container == nullptr || _pagePositions.empty())
    {
        return;
    }
    aPageIndex = ClampPage(aPageIndex);
    _container->SetAnchoredPosition(_pagePositions[static_cast<std::size_t>(aPageIndex)]);
    _currentPage = aPageIndex;
    SetArrows(aPageIndex);
    OnPageChanged.Invoke(aPageIndex);
}

void ScrollSnapRect::LerpToPage(int aPageIndex)
{
    if (_container == nullptr || _pagePositions.empty())
    {
        return;
    }
    aPageIndex = ClampPage(aPageIndex);
    _lerpTo = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _lerp = true;
    // The page number, arrows and listeners change now, at the start of the glide, so a further
    // NextScreen during it counts from the new page.
    _currentPage = aPageIndex;
    SetArrows(aPageIndex);
    OnPageChanged.Invoke(aPageIndex);
    Engine::MarkAnimating();
}

// The ends hide their arrow: left on page 0, right on the last page. With a single page both are
// hidden.
void ScrollSnapRect::SetArrows(int aPageIndex)
{
    if (LeftArrow)
    {
        LeftArrow->SetActive(aPageIndex != 0);
    }
    if (RightArrow)
    {
        RightArrow->SetActive(aPageIndex + 1 != _pageCount);
    }
}

void ScrollSnapRect::NextScreen()
{
    if (_currentPage + 1 != _pageCount)
    {
        LerpToPage(_currentPage + 1);
    }
}

void ScrollSnapRect::PreviousScreen()
{
    if (_currentPage - 1 >= 0)
    {
        LerpToPage(_currentPage - 1);
    }
}

int ScrollSnapRect::GetNearestPage() const
{
    const Vector2 position = _container->AnchoredPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i)
    {
        // Squared distances are enough for comparing. On a tie the lower page wins, because only a
        // strictly smaller distance replaces the best.
        const float distance = (_pagePositions[static_cast<std::size_t>(i)] - position).SqrMagnitude();
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnapRect::OnBeginDrag(PointerEventData& /*data*/)
{
    // Without this, Update would keep pulling the content towards the old target under the
    // player's finger.
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(PointerEventData& /*data*/)
{
    if (!_dragging && _container != nullptr)
    {
        // Only the first drag event of a gesture records the start; OnBeginDrag and OnEndDrag
        // clear the flag for the next one.
        _dragging = true;
        _timeStamp = Time::UnscaledTime();
        _startPosition = _container->AnchoredPosition();
    }
}

void ScrollSnapRect::OnEndDrag(PointerEventData& /*data*/)
{
    if (_container == nullptr)
    {
        return;
    }
    const Vector2 position = _container->AnchoredPosition();
    // Positive means towards the next page in both layouts: the content moves left in a row and up
    // in a column. From x 300 to x 200 gives 100.
    const float distance = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    // A swipe must be quick, longer than the threshold and shorter than one page. It turns one
    // page even if the nearest is still the current one.
    const bool fastSwipe = Time::UnscaledTime() - _timeStamp < fastSwipeThresholdTime &&
                           std::fabs(distance) > static_cast<float>(fastSwipeThresholdDistance) &&
                           std::fabs(distance) < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (fastSwipe)
    {
        if (distance > 0)
        {
            NextScreen();
        }
        else
        {
            PreviousScreen();
        }
    }
    else
    {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

} // namespace Kerrowan::Controller
