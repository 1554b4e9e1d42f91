#include "game/DealFlow.h"

#include "game/AdvertCalls.h"
#include "game/GameClock.h"
#include "game/StatisticsController.h"
#include "game/WindowRouter.h"
#include "table/CardLogic.h"
#include "undo/UndoData.h"
#include "undo/UndoPerformer.h"

namespace Kerrowan::Controller
{

DealFlow::DealFlow(WindowRouter& windows, GameClock& clock, const GameManagerRefs& refs)
    : _windows(windows), _clock(clock), _refs(refs)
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

void DealFlow::DealFirstGame()
{
    _refs.CardLogic->InitCardLogic();
    _refs.CardLogic->Shuffle(false);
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
                           if (_refs.CardLogic)
                           {
                               _refs.CardLogic->Shuffle(replay);
                           }
                           if (_refs.UndoPerformer)
                           {
                               _refs.UndoPerformer->ResetUndoStates();
                           }
                       });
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
    if (!_refs.CardLogic || !_refs.UndoPerformer)
    {
        return;
    }
    _refs.CardLogic->InitCardLogic();
    _refs.UndoPerformer->LoadGame();
    _refs.CardLogic->OnNewGameStart();
    InitMenuView(true);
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
                               _refs.CardLogic->InitCardLogic();
                               _refs.CardLogic->Shuffle(false);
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
                           WindowRouter::Show(_refs.CardLayer, !(WindowRouter::IsShown(_refs.StatisticLayer) ||
                                                                 WindowRouter::IsShown(_refs.RuleLayer)));
                       });
    if (_refs.CardLogic)
    {
        _refs.CardLogic->Shuffle(false);
    }
    if (_refs.UndoPerformer)
    {
        _refs.UndoPerformer->ResetUndoStates();
    }
    CountPlayedGame();
}

} // namespace Kerrowan::Controller
