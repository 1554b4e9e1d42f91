#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "presentation/CardVisualData.h"
#include "presentation/GameVisual.h"

#include <string>

namespace Kerrowan::Controller
{

class CardLogic;

// Owns the player's three looks: table background, card back and card front.
class CardShirtManager : public Platform::Component
{
public:
    static CardShirtManager* Instance;

    CardShirtManager();
    ~CardShirtManager() override;

    GameVisual BackgroundVisual;
    GameVisual CardBackVisual;
    GameVisual CardFrontVisual;
    Platform::Ref<Platform::Image> GameBG;
    Platform::Ref<CardLogic> CLComponent;

    CardVisualData VisualData() const;

    void Awake() override;
    void OnDestroy() override;

private:
    const std::string _animationActionTrigger = "Action";
};

} // namespace Kerrowan::Controller
