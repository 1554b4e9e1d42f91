/*
 * Keeps a label showing the current win rate by checking it on enabling and in every LateUpdate.
 */
#include "game/WinRateLabel.h"

#include "game/StatisticsController.h"

#include <cmath>

namespace Kerrowan::Controller
{

void WinRateLabel::OnEnable()
{
    Refresh();
}

void WinRateLabel::LateUpdate()
{
    Refresh();
}

std::string WinRateLabel::Format(double rate)
{
    // Rounds to the nearest whole number, halves away from zero: 66.5 becomes "67%".
    return std::to_string(static_cast<long long>(std::lround(rate))) + "%";
}

void WinRateLabel::Refresh()
{
    if (!Label || !StatisticsController::Instance)
    {
        return;
    }
    std::string text = Format(StatisticsController::Instance->WinRate());
    // Unchanged text is not set again, as this runs each frame.
    if (Label->GetText() != text)
    {
        Label->SetText(std::move(text));
    }
}

} // namespace Kerrowan::Controller
