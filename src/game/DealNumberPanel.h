#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Kerrowan::Controller
{

class CardLogic;
class SwitchSpriteComponent;

// The new-game window's deals: "Deal #N" of the deal on the table, a field that takes a deal number (digits only)
// with the button that deals it, and the game's "Winnable deals only" switch. It shows the table's deal each time
// the window opens.
class DealNumberPanel : public Platform::Component
{
public:
    struct Parts
    {
        Platform::Text* DealLabel = nullptr;
        Platform::InputField* Field = nullptr;
        Platform::Text* Placeholder = nullptr; // shown while the field is empty and not being typed in
        Platform::Image* FieldFrame = nullptr; // tinted while the field is being typed in
        Platform::Button* PlayButton = nullptr;
        SwitchSpriteComponent* WinnableSwitch = nullptr;
    };

    // Scene wiring.
    void SetParts(CardLogic* cardLogic, const Parts& parts);

    // The deal on the table and the game's switch; the field empties.
    void Refresh();
    // The switch alone, after it was flipped.
    void ShowWinnableOnly();
    // The number in the field, when it is a deal number.
    std::optional<std::uint32_t> TypedNumber() const;

    // "Deal #1234", or "Deal #–" while the deal's number is unknown.
    static std::string DealText(std::optional<std::uint32_t> dealNumber);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnFieldChanged(const std::string& text);

    Platform::Ref<CardLogic> _cardLogic;
    Platform::Ref<Platform::Text> _dealLabel;
    Platform::Ref<Platform::InputField> _field;
    Platform::Ref<Platform::Text> _placeholder;
    Platform::Ref<Platform::Image> _fieldFrame;
    Platform::Ref<Platform::Button> _playButton;
    Platform::Ref<SwitchSpriteComponent> _winnableSwitch;
};

} // namespace Kerrowan::Controller
