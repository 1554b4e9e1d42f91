/*
 * Rewrites the label from the stored wins each time the component is enabled, so a win since the
 * last opening shows up then and not while the window stays open.
 */
#include "game/DailyWinsLabel.h"

#include "game/DailyDeal.h"
#include "game/DealSettings.h"
#include "table/CardLogic.h"

#include <string>

namespace Kerrowan::Controller
{

void DailyWinsLabel::OnEnable()
{
    const CardLogic* logic = CardLogicComponent.Get();
    if (!Label || logic == nullptr)
    {
        return;
    }
    const std::string game = DealSettings::GameName(*logic);
    std::string text = std::to_string(DailyDeal::WonCount(game));
    if (DailyDeal::IsWon(game, DailyDeal::Today()))
    {
        text += "  \u00B7  today \u2713";
    }
    Label->SetText(std::move(text));
}

} // namespace Kerrowan::Controller
