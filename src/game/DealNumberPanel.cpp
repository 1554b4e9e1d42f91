/*
 * Filters what is typed into the deal field, enables the play button only for a usable number and
 * mirrors the table's deal and the winnable switch. Edits pass through OnFieldChanged; opening the
 * window goes through Refresh, which clears the field. Dealing the number is left to whoever calls
 * TypedNumber. A part that is absent is skipped.
 */
#include "game/DealNumberPanel.h"

#include "game/DealSettings.h"
#include "game/SwitchSpriteComponent.h"
#include "table/CardLogic.h"

#include <cctype>

namespace Kerrowan::Controller
{

namespace
{

constexpr std::size_t MOST_DIGITS = 10;
constexpr Platform::Color FRAME_IDLE = Platform::Color::Hex(0xC9D2CC);
constexpr Platform::Color FRAME_TYPING = Platform::Color::Hex(0x2E9E5B);

} // namespace

void DealNumberPanel::SetParts(CardLogic* cardLogic, const Parts& parts)
{
    _cardLogic = cardLogic;
    _dealLabel = parts.DealLabel;
    _field = parts.Field;
    _placeholder = parts.Placeholder;
    _fieldFrame = parts.FieldFrame;
    _playButton = parts.PlayButton;
    _winnableSwitch = parts.WinnableSwitch;
}

void DealNumberPanel::Awake()
{
    // The listener goes to the field known at this moment, so SetParts has to run before Awake.
    if (Platform::InputField* field = _field.Get())
    {
        field->OnValueChanged().AddListener([this](const std::string& text) { OnFieldChanged(text); });
    }
}

void DealNumberPanel::OnEnable()
{
    Refresh();
}

std::string DealNumberPanel::DealText(std::optional<std::uint32_t> dealNumber)
{
    return "Deal #" + (dealNumber ? std::to_string(*dealNumber) : std::string("\u2013"));
}

void DealNumberPanel::Refresh()
{
    const CardLogic* logic = _cardLogic.Get();
    if (Platform::Text* label = _dealLabel.Get())
    {
        label->SetText(DealText(logic != nullptr ? logic->DealNumber() : std::nullopt));
    }
    ShowWinnableOnly();
    if (Platform::InputField* field = _field.Get())
    {
        field->SetText("");
    }
    // Called directly, so the play button is switched off even if clearing an already empty field
    // raises no event.
    OnFieldChanged("");
}

void DealNumberPanel::ShowWinnableOnly()
{
    const CardLogic* logic = _cardLogic.Get();
    if (SwitchSpriteComponent* winnable = _winnableSwitch.Get())
    {
        // Without a card logic the switch is shown as off.
        winnable->UpdateSwitchImg(logic != nullptr && DealSettings::WinnableOnly(DealSettings::GameName(*logic)));
    }
}

std::optional<std::uint32_t> DealNumberPanel::TypedNumber() const
{
    const Platform::InputField* field = _field.Get();
    return field != nullptr ? DealSettings::ParseDealNumber(field->GetText()) : std::nullopt;
}

void DealNumberPanel::OnFieldChanged(const std::string& text)
{
    // Only digits, and no more than a deal number has: a phone's keyboard may offer anything.
    std::string digits;
    for (const char c : text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 && digits.size() < MOST_DIGITS)
        {
            digits += c;
        }
    }
    Platform::InputField* field = _field.Get();
    // Typing 12a3 leaves 123, which differs, so the text is set and this runs again; the second
    // pass finds nothing to strip and goes on to the button. An eleventh digit is dropped the same
    // way.
    if (field != nullptr && digits != text)
    {
        field->SetText(digits); // raises this again with the digits alone
        return;
    }
    if (Platform::Button* play = _playButton.Get())
    {
        play->SetInteractable(TypedNumber().has_value());
    }
}

// Focus is polled on each update; the placeholder hides as soon as the field is focused, even
// while it is empty.
void DealNumberPanel::Update()
{
    const Platform::InputField* field = _field.Get();
    const bool typing = field != nullptr && field->IsFocused();
    if (Platform::Text* placeholder = _placeholder.Get())
    {
        placeholder->SetEnabled(!typing && field != nullptr && field->GetText().empty());
    }
    if (Platform::Image* frame = _fieldFrame.Get())
    {
        frame->SetColor(typing ? FRAME_TYPING : FRAME_IDLE);
    }
}

} // namespace Kerrowan::Controller
