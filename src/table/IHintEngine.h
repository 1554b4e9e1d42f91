#pragma once

namespace Kerrowan::Controller
{

class Card;

// The hint engine as the table sees it: the move lists to refresh after a change, tap-to-place, and the flight that
// keeps the table busy.
class IHintEngine
{
public:
    virtual ~IHintEngine() = default;

    virtual void UpdateAvailableForDragCards(bool isAutoComplete) = 0;
    virtual void UpdateAvailableForAutoCompleteCards() = 0;
    virtual void HintAndSetByClick(Card* card) = 0;
    // Stops a running flight and puts the flying card back (the table is being hidden).
    virtual void ResetHint() = 0;
    virtual bool IsCardInFlight() const = 0;
};

} // namespace Kerrowan::Controller
