/*
 * Turns the clock's state at a win into the win window's texts and into lasting records.
 * ShowFigures works out the win score and hands it back, and Record takes that score as an
 * argument, so the figures come first and the same score reaches both the window and the
 * statistics. Labels, undo performer, statistics and card logic may each be absent, and an absent
 * one skips only its own part.
 */
#include "game/WinSettlement.h"

#include "game/DailyDeal.h"
#include "game/DealSettings.h"
#include "game/GameClock.h"
#include "game/StatisticsController.h"
#include "table/CardLogic.h"
#include "undo/UndoPerformer.h"

#include <optional>
#include <string>

namespace Kerrowan::Controller
{

namespace
{

void SetLabel(const Platform::Ref<Platform::Text>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

} // namespace

int WinSettlement::ShowFigures(const GameClock& clock, const GameManagerRefs& refs)
{
    const int winScore = GameClock::WinScore(clock.Score(), clock.Time());
    SetLabel(refs.TimeWinLabel, "YOUR TIME: " + clock.TimeText());
    SetLabel(refs.ScoreWinLabel, "YOUR SCORE: " + std::to_string(winScore));
    SetLabel(refs.StepsWinLabel, "YOUR MOVES: " + std::to_string(clock.Steps()));
    return winScore;
}

void WinSettlement::Record(const GameClock& clock, int winScore, const GameManagerRefs& refs)
{
    MarkDailyWin(refs);
    if (refs.UndoPerformer)
    {
        refs.UndoPerformer->DeleteLastGame();
    }
    if (auto* statistics = StatisticsController::Instance.Get())
    {
        // Read once, so the played time and the best time are fed the same figure.
        const int time = clock.Time();
        statistics->PlayedGamesTime.Invoke(time);
        statistics->AverageTime.Invoke();
        statistics->IncreaseScore.Invoke(winScore);
        statistics->IncreaseWonGames.Invoke();
        statistics->BestTime.Invoke(time);
        statistics->BestMoves.Invoke(clock.Steps());
    }
}

void WinSettlement::MarkDailyWin(const GameManagerRefs& refs)
{
    const CardLogic* logic = refs.CardLogic.Get();
    // A missing logic and a deal without a number both end as nullopt. A deal with a value
    // therefore implies that logic is not null, which the dereference in GameName's argument
    // relies on.
    const std::optional<std::uint32_t> deal = logic != nullptr ? logic->DealNumber() : std::nullopt;
    if (deal && DailyDeal::IsDateNumber(*deal))
    {
        DailyDeal::MarkWon(DealSettings::GameName(*logic), *deal);
    }
}

} // namespace Kerrowan::Controller
