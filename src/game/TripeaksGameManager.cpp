/*
 * Runs the window in which layouts are switched on and off, on top of the common game controller.
 * InitializeGame loads the player's active set and builds one tile per layout; a click on a tile
 * then changes the set and saves it. The window takes turns with the new-game window: each way,
 * one closes before the other is shown, and the table's card layer is kept hidden meanwhile.
 */
#include "game/TripeaksGameManager.h"

#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/VisualiseElement.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

namespace Kerrowan::Controller
{

namespace
{

// Shared by RegisterMethod and Invoke, so the name registered and the name called cannot drift
// apart.
const std::string LAYOUT_SETTINGS_APPEARING = "OnLayoutSettingsAppearing";

} // namespace

TripeaksGameManager::TripeaksGameManager()
{
    RegisterMethod(LAYOUT_SETTINGS_APPEARING, [this] { OnLayoutSettingsAppearing(); });
}

// Gives null when the scene's card logic is of another type, so a caller has to test the result.
TripeaksCardLogic* TripeaksGameManager::_tripeaksCardLogic() const
{
    return dynamic_cast<TripeaksCardLogic*>(Refs().CardLogic.Get());
}

// Has to run before InitializeGame, which logs an error and builds no tiles without a container.
void TripeaksGameManager::SetLayoutsWindow(Platform::GameObject* layoutsSettings, Platform::GameObject* layoutsContent,
                                           std::shared_ptr<TripeaksLayoutContainer> layoutsContainer,
                                           LayoutTileBuilder layout)
{
    _layoutsSettings = layoutsSettings;
    _layoutsContent = layoutsContent;
    _layoutsContainer = std::move(layoutsContainer);
    _layout = std::move(layout);
}

void TripeaksGameManager::InitializeGame()
{
    GameManager::InitializeGame();
    if (!_layoutsContainer)
    {
        Platform::Debug::LogError("--> TripeaksGameManager. No layout container in the scene");
        return;
    }
    // Before the first deal, so the rules engine draws from the player's active set.
    _layoutsContainer->GetLayoutsSettings();
    GenerateLayoutsPreviews();
}

// Overrides the common controller's step with an empty one, so the call made before the new-game
// window reappears does nothing here.
void TripeaksGameManager::InitCardLogic()
{
}

void TripeaksGameManager::OnModalLayerDisappeared()
{
    if (Refs().GameLayer)
    {
        Refs().GameLayer->SetActive(false);
    }
    // On the way to the layouts window this may run before or after OnLayoutSettingsAppearing. If
    // after, the active layouts window keeps the table hidden; if before, the table is shown here
    // and that method hides it again.
    const bool windowOpen =
        (Refs().GameLayer && Refs().GameLayer->ActiveSelf()) || (_layoutsSettings && _layoutsSettings->ActiveSelf());
    if (Refs().CardLayer)
    {
        Refs().CardLayer->SetActive(!windowOpen);
    }
}

// Needs the active set loaded already, as the check marks are read from it. Each call appends a
// full set of tiles to those already there.
void TripeaksGameManager::GenerateLayoutsPreviews()
{
    if (!_layoutsContainer || !_layout || !_layoutsContent)
    {
        Platform::Debug::LogError("--> TripeaksGameManager. The layouts window is not set up; no pictures");
        return;
    }
    for (const Model::TripeaksLayoutData& layout : _layoutsContainer->Layouts)
    {
        VisualiseElement* tile = _layout(_layoutsContent.Get());
        if (tile == nullptr)
        {
            // A layout without a tile is left out, so positions in _layoutTiles match those in
            // Layouts only if every tile was made.
            continue;
        }
        tile->Owner()->SetAsLastSibling();
        if (_layoutsContainer->IsActiveLayout(layout.LayoutId))
        {
            tile->ActivateCheckmark();
        }
        else
        {
            tile->DeactivateCheckmark();
        }
        if (tile->VisualImage)
        {
            auto preview = Platform::Resources::LoadSprite(layout.Preview);
            if (!preview)
            {
                // A missing picture is only logged; the tile is still shown and can be clicked.
                Platform::Debug::LogWarning("--> TripeaksGameManager. No preview picture at \"" + layout.Preview +
                                            "\"");
            }
            tile->VisualImage->SetSprite(preview);
        }
        if (tile->Btn)
        {
            // Layouts live in a deque that the game never grows, so the reference stays valid.
            const Model::TripeaksLayoutData* info = &layout;
            tile->Btn->OnClick().AddListener([this, tile, info] { OnLayoutClicked(tile, *info); });
        }
        tile->Owner()->SetActive(true);
        _layoutTiles.emplace_back(tile);
    }
}

void TripeaksGameManager::OnLayoutClicked(VisualiseElement* layoutVisual, const Model::TripeaksLayoutData& layoutInfo)
{
    if (!_layoutsContainer || layoutVisual == nullptr)
    {
        return;
    }
    if (_layoutsContainer->IsActiveLayout(layoutInfo.LayoutId))
    {
        // The last active layout cannot be switched off: the click ends here with the check mark,
        // the set and the stored choice unchanged.
        if (_layoutsContainer->HasOneOrLessLayout())
        {
            return;
        }
        layoutVisual->DeactivateCheckmark();
        _layoutsContainer->RemoveLayout(layoutInfo.LayoutId);
    }
    else
    {
        layoutVisual->ActivateCheckmark();
        _layoutsContainer->AddLayout(layoutInfo.LayoutId);
    }
    // Saved after each change, so there is nothing left to store when the window closes.
    _layoutsContainer->SaveLayouts();
}

void TripeaksGameManager::OnClickLayoutSettingBtn()
{
    // Closing the new-game window and timing the next one happen together in this callback, so the
    // animation delay counts from the close and not from the click.
    Windows().After(0.0f,
                    [this]
                    {
                        OnClickModalClose();
                        Invoke(LAYOUT_SETTINGS_APPEARING, WindowRouter::WINDOW_ANIMATION_TIME);
                    });
}

void TripeaksGameManager::OnLayoutSettingsAppearing()
{
    // Whichever of the two follow-ups of the closing new-game window runs last, the table stays hidden.
    if (Refs().CardLayer)
    {
        Refs().CardLayer->SetActive(false);
    }
    if (_layoutsSettings)
    {
        _layoutsSettings->SetActive(true);
    }
    AppearWindow(_layoutsSettings.Get());
}

void TripeaksGameManager::OnClickLayoutsSettingsLayerCloseBtn()
{
    DisappearWindow(_layoutsSettings.Get(),
                    [this]
                    {
                        if (_layoutsSettings)
                        {
                            // Deactivated before the new-game window returns, because
                            // OnModalLayerDisappeared keeps the table hidden as long as this
                            // window is active.
                            _layoutsSettings->SetActive(false);
                        }
                        // The new-game window comes back as its play button opens it.
                        if (Refs().GameLayer)
                        {
                            Refs().GameLayer->SetActive(true);
                        }
                        InitCardLogic();
                        AppearWindow(Refs().GameLayer.Get());
                    });
}

} // namespace Kerrowan::Controller
