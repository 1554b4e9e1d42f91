#include "game/WinCelebration.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Input.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <algorithm>
#include <utility>

namespace Kerrowan::Controller
{

using namespace Platform;

namespace
{

constexpr float GRAVITY = 4200;    // canvas units per second squared
constexpr float BOUNCE = 0.62f;    // of the speed kept at each bounce off the bottom edge
constexpr float SPEED_MIN_X = 220; // sideways, either way
constexpr float SPEED_MAX_X = 760;
constexpr float SPEED_MIN_UP = 300;
constexpr float SPEED_MAX_UP = 1400;

// A repeatable spread of speeds, the same at every win of the same cards.
float Spread(int index, int salt, float from, float to)
{
    const unsigned mixed = static_cast<unsigned>(index) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    const float unit = static_cast<float>((mixed >> 8) % 1000u) / 999.0f;
    return from + (to - from) * unit;
}

} // namespace

std::vector<Card*> WinCelebration::CardsToSend() const
{
    std::vector<Card*> cards;
    const CardLogic* logic = Logic.Get();
    if (logic == nullptr)
    {
        return cards;
    }
    std::vector<Deck*> piles;
    for (Deck* pile : logic->AceDeckArray)
    {
        if (pile != nullptr && pile->HasCards())
        {
            piles.push_back(pile);
        }
    }
    if (piles.empty() && logic->WasteDeck.Get() != nullptr && logic->WasteDeck->HasCards())
    {
        piles.push_back(logic->WasteDeck.Get());
    }
    // The top card of each pile in turn, then the next ones down.
    for (int depth = 0;; ++depth)
    {
        bool any = false;
        for (Deck* pile : piles)
        {
            const int index = pile->CardsCount() - 1 - depth;
            if (index >= 0)
            {
                cards.push_back(pile->CardsArray[static_cast<std::size_t>(index)]);
                any = true;
            }
        }
        if (!any)
        {
            break;
        }
    }
    return cards;
}

void WinCelebration::Play(std::function<void()> then)
{
    Skip(); // one at a time
    const std::vector<Card*> cards = CardsToSend();
    if (cards.empty() || Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        if (then)
        {
            then();
        }
        return;
    }
    _then = std::move(then);
    _flights.clear();
    const float step = cards.size() > 1 ? LAUNCH_SECONDS / static_cast<float>(cards.size() - 1) : 0.0f;
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        const int n = static_cast<int>(i);
        const float side = n % 2 == 0 ? -1.0f : 1.0f;
        _flights.push_back({cards[i], step * static_cast<float>(i), side * Spread(n, 1, SPEED_MIN_X, SPEED_MAX_X),
                            Spread(n, 2, SPEED_MIN_UP, SPEED_MAX_UP)});
    }
    if (GameObject* layer = Layer.Get())
    {
        layer->SetActive(true); // its stars burst on showing
    }
    _routine = StartCoroutine(Cascade());
}

Routine WinCelebration::Cascade()
{
    float bottom = 0;
    // The cards bounce on the table's own bottom edge, above the bar.
    if (const CardLogic* logic = Logic.Get(); logic != nullptr && logic->Owner() != nullptr)
    {
        const auto corners = logic->Owner()->Transform().GetWorldCorners();
        bottom = corners[0].y;
    }
    float elapsed = 0;
    while (elapsed < SECONDS)
    {
        const float dt = Time::DeltaTime();
        elapsed += dt;
        for (Flight& flight : _flights)
        {
            Card* card = flight.FlyingCard.Get();
            if (card == nullptr || elapsed < flight.Start)
            {
                continue;
            }
            RectTransform& transform = card->Transform();
            if (!flight.Launched)
            {
                flight.Launched = true;
                // Over the table and the cards still waiting; shown, as a pile shows only its top few cards.
                card->Owner()->SetActive(true);
                card->Owner()->SetAsLastSibling();
            }
            Vector3 position = transform.Position();
            flight.VelocityY -= GRAVITY * dt;
            position.x += flight.VelocityX * dt;
            position.y += flight.VelocityY * dt;
            const float floor = bottom + transform.SizeDelta().y * 0.5f;
            if (position.y < floor && flight.VelocityY < 0)
            {
                position.y = floor;
                flight.VelocityY = -flight.VelocityY * BOUNCE;
            }
            transform.SetPosition(position);
        }
        Engine::MarkAnimating();
        co_await WaitForEndOfFrame{};
    }
    _routine = {};
    Finish();
}

void WinCelebration::Update()
{
    if (!IsPlaying())
    {
        return;
    }
    // A tap is the layer's own click (a press held on it until it is let go), so the release cannot reach a card.
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
    {
        Skip();
    }
}

void WinCelebration::Skip()
{
    if (!_routine)
    {
        return;
    }
    StopCoroutine(_routine);
    _routine = {};
    Finish();
}

bool WinCelebration::IsPlayingOrJustEnded() const
{
    return IsPlaying() || _endedFrame == Time::FrameCount();
}

void WinCelebration::Finish()
{
    _endedFrame = Time::FrameCount();
    if (GameObject* layer = Layer.Get())
    {
        layer->SetActive(false);
    }
    std::function<void()> then = std::exchange(_then, {});
    if (then)
    {
        then(); // the window covers the table first, so the cards going home are not seen
    }
    std::vector<Deck*> piles;
    for (const Flight& flight : _flights)
    {
        Card* card = flight.FlyingCard.Get();
        Deck* pile = card != nullptr ? card->Deck() : nullptr;
        if (pile != nullptr && std::find(piles.begin(), piles.end(), pile) == piles.end())
        {
            piles.push_back(pile);
        }
    }
    for (Deck* pile : piles)
    {
        pile->UpdateCardsPosition(false);
    }
    _flights.clear();
}

void WinCelebration::OnDestroy()
{
    // The scene goes: neither the cards nor the windows are needed any more.
    _then = {};
    _flights.clear();
}

} // namespace Kerrowan::Controller
