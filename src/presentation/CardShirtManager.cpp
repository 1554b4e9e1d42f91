/*
 * Applies and stores the player's theme choices, one GameVisual group for each kind. Awake binds
 * the tiles' clicks, names the tiles after their previews and reads the stored names; Start then
 * looks those names up and applies them through the same setters that the clicks use. Each setter
 * goes through Choose, which stores the name and marks the tiles, and then redraws the background
 * or the cards. A single string links it all: the sprite's name, the tile object's name and the
 * stored value must agree.
 */
#include "presentation/CardShirtManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "presentation/VisualiseElement.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Public.h"

namespace Kerrowan::Controller
{

namespace
{
const std::string DEFAULT_BACKGROUND = "Green";
const std::string DEFAULT_BACK = "Blue";
const std::string DEFAULT_FRONT = "Classic";
} // namespace

Platform::Ref<CardShirtManager> CardShirtManager::Instance;

CardShirtManager::CardShirtManager()
{
    // Cards may ask for the current names before this component wakes, so the defaults hold from the start.
    Instance = this;
    BackgroundVisual.DefaultName = DEFAULT_BACKGROUND;
    BackgroundVisual.SaveName = BACKGROUND_KEY;
    BackgroundVisual.VisualName = DEFAULT_BACKGROUND;
    CardBackVisual.DefaultName = DEFAULT_BACK;
    CardBackVisual.SaveName = CARD_BACK_KEY;
    CardBackVisual.VisualName = DEFAULT_BACK;
    CardFrontVisual.DefaultName = DEFAULT_FRONT;
    CardFrontVisual.SaveName = CARD_FRONT_KEY;
    CardFrontVisual.VisualName = DEFAULT_FRONT;
}

CardShirtManager::~CardShirtManager() = default;

void CardShirtManager::Awake()
{
    Instance = this;
    InitializeButtons();
    // Must come before GetSettings: this gives the tiles the names that the stored values are
    // checked against. In the other order a valid stored name could look unknown and be
    // overwritten with the default.
    SetImageObjects();
    GetSettings();
}

// Applies the names settled in Awake. When no tile carries a name, FindElement gives null and
// Choose keeps the name as it is, so the background and cards are still refreshed.
void CardShirtManager::Start()
{
    SetBackGround(FindElement(BackgroundVisual, BackgroundVisual.VisualName));
    SetShirtForCards(FindElement(CardBackVisual, CardBackVisual.VisualName));
    SetFront(FindElement(CardFrontVisual, CardFrontVisual.VisualName));
}

void CardShirtManager::OnDestroy()
{
    // Cleared only while it still points here, so destroying an older manager does not drop a
    // newer one that has taken its place.
    if (Instance == this)
    {
        Instance = nullptr;
    }
}

CardVisualData CardShirtManager::VisualData() const
{
    return CardVisualData(CardBackVisual.VisualName, CardFrontVisual.VisualName);
}

void CardShirtManager::SetBackGround(VisualiseElement* element)
{
    // Choose comes first because ShowBackground builds its path from the updated VisualName.
    Choose(BackgroundVisual, element);
    ShowBackground();
}

void CardShirtManager::SetShirtForCards(VisualiseElement* element)
{
    Choose(CardBackVisual, element);
    RefreshCards();
}

void CardShirtManager::SetFront(VisualiseElement* element)
{
    Choose(CardFrontVisual, element);
    RefreshCards();
}

void CardShirtManager::SetSettings()
{
    ActionWithAnimationForObjects(BackgroundVisual);
    ActionWithAnimationForObjects(CardBackVisual);
    ActionWithAnimationForObjects(CardFrontVisual);
}

void CardShirtManager::InitializeButtons()
{
    // One binder serves the three groups; the member pointer says which setter a click on the
    // group's tiles calls.
    auto bind = [this](GameVisual& visual, void (CardShirtManager::*choose)(VisualiseElement*))
    {
        for (const auto& element : visual.Elements)
        {
            if (!element || !element->Btn)
            {
                continue;
            }
            VisualiseElement* tile = element.Get();
            // The listener keeps plain pointers to this manager and to the tile, so both must
            // still exist whenever the button is clicked.
            element->Btn->OnClick().AddListener([this, tile, choose] { (this->*choose)(tile); });
        }
    };
    bind(CardBackVisual, &CardShirtManager::SetShirtForCards);
    bind(BackgroundVisual, &CardShirtManager::SetBackGround);
    bind(CardFrontVisual, &CardShirtManager::SetFront);
}

void CardShirtManager::SetImageObjects()
{
    InitVisual(BackgroundVisual);
    InitVisual(CardBackVisual);
    InitVisual(CardFrontVisual);
}

void CardShirtManager::InitVisual(GameVisual& visual)
{
    for (std::size_t i = 0; i < visual.Elements.size(); ++i)
    {
        VisualiseElement* element = visual.Elements[i].Get();
        if (element == nullptr)
        {
            continue;
        }
        // Tiles and previews are paired by index. With 4 tiles and 3 previews, tile 3 gets a
        // warning and keeps its own picture and name.
        if (i >= visual.Previews.size() || !visual.Previews[i])
        {
            Platform::Debug::LogWarning("--> CardShirtManager. No preview for tile " + std::to_string(i) + " of " +
                                        visual.SaveName);
            continue;
        }
        const auto& preview = visual.Previews[i];
        if (element->VisualImage)
        {
            element->VisualImage->SetSprite(preview);
        }
        // Both names are needed: FindElement and the marking compare the object's name, while
        // Choose stores ElementName. If they differed, a chosen tile would not be found again from
        // its stored name.
        element->Owner()->SetName(preview->Name());
        element->ElementName = preview->Name();
    }
}

void CardShirtManager::GetSettings()
{
    GetVisualSettings(BackgroundVisual);
    GetVisualSettings(CardBackVisual);
    GetVisualSettings(CardFrontVisual);
}

void CardShirtManager::GetVisualSettings(GameVisual& visual)
{
    // With nothing stored yet, the default is written at once, so the key exists from then on.
    if (!Platform::PlayerPrefs::HasKey(visual.SaveName))
    {
        visual.VisualName = visual.DefaultName;
        Platform::PlayerPrefs::SetString(visual.SaveName, visual.VisualName);
        return;
    }
    // The stored name is checked only if the group has tiles; with an empty list it is kept as
    // read, since there is nothing to compare it with.
    visual.VisualName = Platform::PlayerPrefs::GetString(visual.SaveName);
    // A theme that no longer ships would leave the table without pictures.
    if (!visual.Elements.empty() && FindElement(visual, visual.VisualName) == nullptr)
    {
        Platform::Debug::LogWarning("--> CardShirtManager. Unknown " + visual.SaveName + " \"" + visual.VisualName +
                                    "\", using " + visual.DefaultName);
        visual.VisualName = visual.DefaultName;
        Platform::PlayerPrefs::SetString(visual.SaveName, visual.VisualName);
    }
}

// Marks the tile whose object name equals VisualName and resets the others. It compares names and
// not Current, so it also works for a choice that came from storage and has no tile set yet.
void CardShirtManager::ActionWithAnimationForObjects(GameVisual& visual)
{
    for (const auto& ref : visual.Elements)
    {
        VisualiseElement* element = ref.Get();
        if (element == nullptr)
        {
            continue;
        }
        Platform::Animator* anim = element->Anim.Get();
        if (element->Owner()->Name() == visual.VisualName)
        {
            element->ActivateCheckmark();
            if (anim != nullptr)
            {
                // The animator may have been switched off below while another tile was chosen, so
                // it is enabled before the trigger is set.
                anim->SetEnabled(true);
                anim->SetSpeed(1);
                anim->SetTrigger(_animationActionTrigger);
            }
            continue;
        }
        element->DeactivateCheckmark();
        if (anim != nullptr)
        {
            anim->SetEnabled(false);
        }
        // A tile stopped in the middle of its animation stands straight again.
        element->Owner()->Transform().SetLocalRotation(0);
        element->Owner()->Transform().SetLocalScale({1, 1, 1});
    }
}

void CardShirtManager::Choose(GameVisual& visual, VisualiseElement* element)
{
    // A null element means that no tile was found: Current and VisualName stay, and the existing
    // name is stored and marked again.
    if (element != nullptr)
    {
        visual.Current = element;
        visual.VisualName = element->ElementName;
    }
    Platform::PlayerPrefs::SetString(visual.SaveName, visual.VisualName);
    ActionWithAnimationForObjects(visual);
}

void CardShirtManager::ShowBackground()
{
    Platform::Image* background = GameBG.Get();
    if (background == nullptr)
    {
        return;
    }
    const std::string path = Model::Config::Public::PATH_TO_BG_IN_RESOURCES + BackgroundVisual.VisualName;
    CardLogic* logic = CLComponent.Get();
    // CardLogic's loader is used when one is wired; otherwise the sprite comes straight from the
    // resources.
    auto sprite = logic != nullptr ? logic->LoadSprite(path) : Platform::Resources::LoadSprite(path);
    // A missing picture leaves the previous background on screen, although the new name has
    // already been stored.
    if (!sprite)
    {
        Platform::Debug::LogWarning("--> CardShirtManager. Missing background " + BackgroundVisual.VisualName);
        return;
    }
    background->SetSprite(std::move(sprite));
}

// Cards take the back and front names from this manager when they update, so VisualName must be
// changed before this runs.
void CardShirtManager::RefreshCards()
{
    CardLogic* logic = CLComponent.Get();
    if (logic == nullptr)
    {
        return;
    }
    for (Card* card : logic->CardsArray)
    {
        if (card != nullptr)
        {
            card->UpdateCardImg();
        }
    }
}

// Gives the first tile whose object name matches, skipping destroyed or unset ones, or null when
// none does.
VisualiseElement* CardShirtManager::FindElement(const GameVisual& visual, const std::string& name)
{
    for (const auto& ref : visual.Elements)
    {
        if (ref && ref->Owner()->Name() == name)
        {
            return ref.Get();
        }
    }
    return nullptr;
}

} // namespace Kerrowan::Controller
