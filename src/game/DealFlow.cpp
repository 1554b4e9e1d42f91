/*
 * Starts games by passing a deal number to the card logic and then telling the watcher about the
 * deal. BeginScene picks the scene's opening; when it returns false nothing has been dealt, and
 * the answer to the continue question starts the game. The new-game and continue windows do their
 * work in the callback of Disappear, while the win window deals at once. A winnable-only deal
 * arrives from the search's callback, so work that needs the new cards goes into afterDeal, not
 * after the call to DealNewGame. The objects given to the constructor are held by reference and
 * must outlive this one.
 */
#include "game/DealFlow.h"

#include "game/AdvertCalls.h"
#include "game/DealNumberPanel.h"
#include "game/DealRequest.h"
#include "game/DealSettings.h"
#include "game/GameClock.h"
#include "game/SolverTableReader.h"
#include "game/StatisticsController.h"
#include "game/WindowRouter.h"
#include "game/WinnableWatcher.h"
#include "platform/core/Random.h"
#include "table/CardLogic.h"
#include "undo/UndoData.h"
#include "undo/UndoPerformer.h"

namespace Kerrowan::Controller
{

DealFlow::DealFlow(Platform::Component& host, WindowRouter& windows, GameClock& clock, const GameManagerRefs& refs)
    : _windows(windows), _clock(clock), _refs(refs), _search(host)
{
}

void DealFlow::CountPlayedGame()
{
    if (auto* statistics = StatisticsController::Instance.Get())
    {
        statistics->PlayedGames.Invoke();
    }
}

void DealFlow::InitMenuView(bool isLoadGame)
{
    const UndoData* saved = isLoadGame && _refs.UndoPerformer ? &_refs.UndoPerformer->StatesData() : nullptr;
    _clock.Reset(saved != nullptr ? saved->Time : 0, saved != nullptr ? saved->Steps : 0,
                 saved != nullptr ? saved->Score : 0);
}

std::uint32_t DealFlow::RandomDealNumber()
{
    // The + 1 is there because the upper bound is exclusive; without it LAST_RANDOM_DEAL would
    // never be drawn.
    return static_cast<std::uint32_t>(Platform::Random::Range(static_cast<int>(DealSettings::FIRST_DEAL),
                                                              static_cast<int>(DealSettings::LAST_RANDOM_DEAL) + 1));
}

void DealFlow::OnDealt(const std::vector<Model::SolverMove>* provenLine)
{
    if (WinnableWatcher* watcher = _refs.Watcher.Get())
    {
        watcher->OnNewDeal(provenLine);
    }
}

void DealFlow::DealNumbered(std::uint32_t dealNumber, const std::vector<Model::SolverMove>* provenLine)
{
    CardLogic* logic = _refs.CardLogic.Get();
    if (logic == nullptr)
    {
        return;
    }
    logic->ShuffleNumbered(dealNumber);
    // Stored so that LoadGame can later check whether a continued game is this deal. The watcher
    // is told last, with the cards already out.
    DealSettings::SetLastDealNumber(DealSettings::GameName(*logic), dealNumber);
    OnDealt(provenLine);
}

void DealFlow::DealNewGame(std::function<void()> afterDeal)
{
    CardLogic* logic = _refs.CardLogic.Get();
    if (logic == nullptr)
    {
        return;
    }
    logic->PrepareNewDeal(false);
    if (DealSettings::WinnableOnly(DealSettings::GameName(*logic)))
    {
        // afterDeal moves into the callback, which may run long after this method has returned.
        // The return below keeps a random deal from being dealt as well.
        _search.Start(*logic,
                      [this, afterDeal = std::move(afterDeal)](const WinnableDealSearch::Found& found)
                      {
                          // The search can also end with an unproven number; it is dealt all the
                          // same, but with no winning line for the watcher.
                          DealNumbered(found.Number, found.Proven ? &found.Line : nullptr);
                          if (afterDeal)
                          {
                              afterDeal();
                          }
                      });
        return;
    }
    DealNumbered(RandomDealNumber(), nullptr);
    if (afterDeal)
    {
        afterDeal();
    }
}

// Needs the card logic to be set. Take uses the request up, so a later scene does not deal it
// again, and a requested number is dealt without a search even when winnable deals only is on.
void DealFlow::DealFirstGame()
{
    CardLogic* logic = _refs.CardLogic.Get();
    logic->InitCardLogic();
    if (const auto request = DealRequest::Take(DealSettings::GameName(*logic)))
    {
        // The daily deal is everyone's: on the default layout, whatever the player has switched on.
        logic->PrepareNewDeal(request->Daily);
        DealNumbered(request->Number, nullptr);
    }
    else
    {
        DealNewGame({});
    }
    InitMenuView(false);
    CountPlayedGame();
}

void DealFlow::StartNewGameFromModal(bool replay)
{
    _windows.Disappear(_refs.GameLayer.Get(),
                       [this, replay]
                       {
                           if (_refs.CardLogic)
                           {
                               _refs.CardLogic->OnNewGameStart();
                           }
                           // After the rule choice became current: the game counts under the rule it is played with.
                           CountPlayedGame();
                           WindowRouter::Show(_refs.GameLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                           const auto resetUndo = [this]
                           {
                               if (_refs.UndoPerformer)
                               {
                                   _refs.UndoPerformer->ResetUndoStates();
                               }
                           };
                           if (!replay)
                           {
                               // The undo states are reset once the new cards are out; with a
                               // search, that is when its callback runs.
                               DealNewGame(resetUndo);
                               return;
                           }
                           // A replay skips DealNewGame: no number is drawn, no search runs and
                           // the stored number stays as it was. The watcher gets no winning line,
                           // even if the first deal had one.
                           if (_refs.CardLogic)
                           {
                               _refs.CardLogic->Shuffle(true);
                               OnDealt(nullptr);
                           }
                           resetUndo();
                       });
}

// The number is known, so there is no search and the undo states can be reset straight after the
// deal.
void DealFlow::StartNumberedGameFromModal(std::uint32_t dealNumber)
{
    _windows.Disappear(_refs.GameLayer.Get(),
                       [this, dealNumber]
                       {
                           if (_refs.CardLogic)
                           {
                               _refs.CardLogic->OnNewGameStart();
                           }
                           CountPlayedGame();
                           WindowRouter::Show(_refs.GameLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                           DealNumbered(dealNumber, nullptr);
                           if (_refs.UndoPerformer)
                           {
                               _refs.UndoPerformer->ResetUndoStates();
                           }
                       });
}

// Returns false only when no request waits for this game and the offer is allowed. A plain
// numbered request is just peeked at here; DealFirstGame takes it.
bool DealFlow::BeginScene(bool hasSavedGame, bool mayOfferContinue)
{
    // A deal asked for by its number is dealt in place of the offer.
    const std::string game = DealSettings::GameName(*_refs.CardLogic);
    const std::optional<DealRequest::Request> request = DealRequest::Peek(game);
    if (request && request->ContinueSaved)
    {
        // Taken before DealFirstGame runs: left in place, it would be found there and its Number,
        // 0 by default, dealt instead of a new deal.
        DealRequest::Take(game);
        if (hasSavedGame)
        {
            LoadGame();
        }
        else
        {
            DealFirstGame();
        }
        return true;
    }
    if (!request && mayOfferContinue)
    {
        return false;
    }
    DealFirstGame();
    return true;
}

void DealFlow::PlayTypedNumber()
{
    const DealNumberPanel* panel = _refs.DealPanel.Get();
    const std::optional<std::uint32_t> number = panel != nullptr ? panel->TypedNumber() : std::nullopt;
    if (!number)
    {
        if (_refs.CardLogic)
        {
            _refs.CardLogic->PlaySound(Model::Enum::AudioType::Error);
        }
        return;
    }
    StartNumberedGameFromModal(*number);
}

void DealFlow::SwitchWinnableOnly()
{
    if (!_refs.CardLogic)
    {
        return;
    }
    const std::string game = DealSettings::GameName(*_refs.CardLogic);
    // The cards on the table stay; DealNewGame reads the setting at the next new deal.
    DealSettings::SetWinnableOnly(game, !DealSettings::WinnableOnly(game));
    if (DealNumberPanel* panel = _refs.DealPanel.Get())
    {
        panel->ShowWinnableOnly();
    }
}

void DealFlow::OnClickContinueYesBtn()
{
    _windows.Disappear(_refs.ContinueLayer.Get(),
                       [this]
                       {
                           AdvertCalls::ShowInterstitialAdsAfterDelay();
                           LoadGame();
                           WindowRouter::Show(_refs.ContinueLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                       });
}

void DealFlow::LoadGame()
{
    CardLogic* logic = _refs.CardLogic.Get();
    if (logic == nullptr || !_refs.UndoPerformer)
    {
        return;
    }
    logic->InitCardLogic();
    _refs.UndoPerformer->LoadGame();
    logic->OnNewGameStart();
    // The number stored with the last deal names the continued game only if it deals the same cards.
    const std::optional<std::uint32_t> stored = DealSettings::LastDealNumber(DealSettings::GameName(*logic));
    // Compares the actual cards, since the stored number may belong to another deal than the saved
    // game. On a mismatch the number is cleared, and the deal panel shows a dash.
    const bool same = stored && logic->NumberedCardNums(*stored) == logic->CardNumberArray;
    logic->SetDealNumber(same ? stored : std::nullopt);
    // Must follow the undo performer's LoadGame, because the time, moves and score are taken from
    // its states.
    InitMenuView(true);
    OnDealt(nullptr);
}

void DealFlow::OnClickContinueNoBtn()
{
    _windows.Disappear(_refs.ContinueLayer.Get(),
                       [this]
                       {
                           AdvertCalls::ShowInterstitialAdsAfterDelay();
                           if (_refs.UndoPerformer)
                           {
                               _refs.UndoPerformer->DeleteLastGame(); // the key named by LastGameKey
                           }
                           if (_refs.CardLogic)
                           {
                               // BeginScene returns before any set-up when the offer is made, so
                               // the card logic is initialised here first, as in DealFirstGame.
                               _refs.CardLogic->InitCardLogic();
                               DealNewGame({});
                           }
                           CountPlayedGame();
                           WindowRouter::Show(_refs.ContinueLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                       });
}

void DealFlow::OnClickWinNewGame()
{
    _windows.Disappear(_refs.WinLayer.Get(),
                       [this]
                       {
                           WindowRouter::Show(_refs.WinLayer, false);
                           // Checked in the callback and not at the click, so the cards stay
                           // hidden if the statistics or rules window is shown by then.
                           WindowRouter::Show(_refs.CardLayer, !(WindowRouter::IsShown(_refs.StatisticLayer) ||
                                                                 WindowRouter::IsShown(_refs.RuleLayer)));
                       });
    // Outside the callback, so the deal does not wait for the window. The game is counted at once
    // too, even if a search is still looking for its cards.
    DealNewGame(
        [this]
        {
            if (_refs.UndoPerformer)
            {
                _refs.UndoPerformer->ResetUndoStates();
            }
        });
    CountPlayedGame();
}

} // namespace Kerrowan::Controller
