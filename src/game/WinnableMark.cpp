/*
 * Maps a winnable state to a sign, a word and a tint, and writes them to the badge's scene
 * objects. Show switches the badge object on or off first and touches the texts only for a visible
 * state, so a hidden badge keeps its last texts. Each part may be absent and is then skipped.
 */
#include "game/WinnableMark.h"

namespace Kerrowan::Controller
{

using Platform::Color;

namespace
{

struct Look
{
    const char* Sign;
    const char* Caption;
    Color Tint;
};

// Muted tones: the mark sits beside the counters and should not draw the eye away from the cards.
Look LookOf(WinnableState state)
{
    switch (state)
    {
    case WinnableState::Checking:
        return {"\u2026", "CHECKING", Color::White().WithAlpha(0.55f)};
    case WinnableState::Winnable:
        return {"\u2713", "WINNABLE", Color::Hex(0x8FE3AE)};
    case WinnableState::NoWinningLine:
        return {"\u2715", "NO WIN", Color::Hex(0xF2A0A0)};
    // Hidden is listed only to complete the switch: Show returns before asking for its look.
    case WinnableState::Unknown:
    case WinnableState::Hidden:
        break;
    }
    return {"?", "UNSURE", Color::White().WithAlpha(0.7f)};
}

} // namespace

void WinnableMark::SetParts(Platform::GameObject* shown, Platform::Text* sign, Platform::Text* caption)
{
    _shownObject = shown;
    _sign = sign;
    _caption = caption;
}

void WinnableMark::Show(WinnableState state)
{
    // Stored even when no part is wired, because callers compare Shown() with the wanted state to
    // decide whether to call again.
    _shown = state;
    if (Platform::GameObject* shown = _shownObject.Get())
    {
        shown->SetActive(state != WinnableState::Hidden);
    }
    if (state == WinnableState::Hidden)
    {
        return;
    }
    const Look look = LookOf(state);
    if (_sign)
    {
        _sign->SetText(look.Sign);
        _sign->SetColor(look.Tint);
    }
    if (_caption)
    {
        _caption->SetText(look.Caption);
        // The word is fainter than its sign by scaling the tint's own alpha: 0.55 while checking
        // becomes about 0.47.
        _caption->SetColor(look.Tint.WithAlpha(look.Tint.a * 0.85f));
    }
}

std::string WinnableMark::Name(WinnableState state)
{
    switch (state)
    {
    case WinnableState::Hidden:
        return "hidden";
    case WinnableState::Checking:
        return "checking";
    case WinnableState::Winnable:
        return "winnable";
    case WinnableState::NoWinningLine:
        return "noWinningLine";
    case WinnableState::Unknown:
        return "unknown";
    }
    // Reached only by a value outside the enum.
    return "hidden";
}

} // namespace Kerrowan::Controller
