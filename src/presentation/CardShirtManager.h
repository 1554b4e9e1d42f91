#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "presentation/GameVisual.h"
#include "table/CardVisualData.h"
#include "table/ICardTheme.h"

#include <string>

namespace Kerrowan::Controller
{

class CardLogic;
class VisualiseElement;

// Owns the player's three looks: table background, card back and card front. Each choice is stored at once and
// shown at once; the cards read the current names whenever they compute their sprite path.
class CardShirtManager : public Platform::Component, public ICardTheme
{
public:
    // The scene's theme selector: set when it is created, null once it is destroyed.
    static Platform::Ref<CardShirtManager> Instance;

    static constexpr const char* BACKGROUND_KEY = "ThemeBackground";
    static constexpr const char* CARD_BACK_KEY = "ThemeCardBack";
    static constexpr const char* CARD_FRONT_KEY = "ThemeCardFront";

    CardShirtManager();
    ~CardShirtManager() override;

    GameVisual BackgroundVisual;
    GameVisual CardBackVisual;
    GameVisual CardFrontVisual;
    Platform::Ref<Platform::Image> GameBG;
    Platform::Ref<CardLogic> CLComponent;

    CardVisualData VisualData() const override;

    // --- The three choices (bound to the tiles' buttons)
    void SetBackGround(VisualiseElement* element);
    void SetShirtForCards(VisualiseElement* element);
    void SetFront(VisualiseElement* element);
    // Re-marks the chosen tile of every group.
    void SetSettings();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeButtons();
    void SetImageObjects();
    void InitVisual(GameVisual& visual);
    void GetSettings();
    void GetVisualSettings(GameVisual& visual);
    void ActionWithAnimationForObjects(GameVisual& visual);

    // Stores and marks the choice of one group.
    void Choose(GameVisual& visual, VisualiseElement* element);
    void ShowBackground();
    void RefreshCards();
    static VisualiseElement* FindElement(const GameVisual& visual, const std::string& name);

    const std::string _animationActionTrigger = "Action";
};

} // namespace Kerrowan::Controller
