/*
 * Looks for a deal the solver can win by laying out a batch of random deals first and then solving
 * them in turn on a worker. Start prepares the tables from the live card logic, after which the
 * worker needs nothing but that list. Progress and the result come back as closures that check the
 * host before touching the search. Finish then hides the indicator and passes on a deal, proven or
 * not, while Cancel drops both the job and the waiting handler.
 */
#include "game/WinnableDealSearch.h"

#include "game/DealSettings.h"
#include "game/SolverTableReader.h"
#include "platform/core/Random.h"
#include "platform/storage/Debug.h"
#include "solver/GameSolver.h"
#include "table/CardLogic.h"

#include <memory>
#include <string>

namespace Kerrowan::Controller
{

using Model::SolverTable;
using Model::Enum::SolveOutcome;

WinnableDealSearch::WinnableDealSearch(Platform::Component& host) : _host(host)
{
}

void WinnableDealSearch::SetIndicator(Platform::GameObject* layer, Platform::Text* progress)
{
    _layer = layer;
    _progress = progress;
}

void WinnableDealSearch::Start(const CardLogic& logic, std::function<void(const Found&)> onFound)
{
    // Has to come before the new handler is stored, since Cancel empties _onFound.
    Cancel();
    // Shared with the job's closure, so the list outlives this call and copying the closure does
    // not copy 200 tables.
    auto candidates = std::make_shared<std::vector<Candidate>>();
    candidates->reserve(MOST_DEALS);
    for (int i = 0; i < MOST_DEALS; ++i)
    {
        const auto number = static_cast<std::uint32_t>(Platform::Random::Range(
            static_cast<int>(DealSettings::FIRST_DEAL), static_cast<int>(DealSettings::LAST_RANDOM_DEAL) + 1));
        candidates->push_back({number, SolverTableReader::DealTable(logic, logic.NumberedCardNums(number))});
    }
    _onFound = std::move(onFound);
    ShowIndicator(true);
    ShowTried(0);

    // The search pointer is raw and has no check of its own. The closures use it only after the
    // host reference tests as alive, so the search must live as long as its host.
    const Platform::Ref<Platform::Component> host(&_host);
    WinnableDealSearch* search = this;
    _job = Platform::BackgroundWork::Run(
        [candidates, host,
         search](const Platform::BackgroundWork::Context& context) -> Platform::BackgroundWork::Completion
        {
            Found found = FindProven(*candidates, &context.CancelFlag(),
                                     [&context, host, search](int tried)
                                     {
                                         // This callback runs on the worker, so the text change is
                                         // posted instead of being made here.
                                         context.Post(
                                             [host, search, tried]
                                             {
                                                 if (host)
                                                 {
                                                     search->ShowTried(tried);
                                                 }
                                             });
                                     });
            return [host, search, found = std::move(found)]
            {
                if (host)
                {
                    search->Finish(found);
                }
            };
        });
}

// The cancel flag and the callback may both be null. The budget is given afresh to each candidate,
// so 200 failing deals may cost up to 200 times 250,000 states. An empty list returns number 0,
// unproven.
WinnableDealSearch::Found WinnableDealSearch::FindProven(const std::vector<Candidate>& candidates,
                                                         const std::atomic<bool>* cancel,
                                                         const std::function<void(int tried)>& tried)
{
    Model::SolveBudget budget;
    budget.MaxStates = STATES_PER_DEAL;
    Found found;
    for (std::size_t i = 0; i < candidates.size() && (cancel == nullptr || !cancel->load()); ++i)
    {
        const Candidate& candidate = candidates[i];
        Model::SolveResult result = GameSolver::For(candidate.Table.Game)->Solve(candidate.Table, budget, cancel);
        // Set before the outcome is known, so that a loop that runs out leaves the last
        // candidate's number with Proven still false. If all 200 fail, the 200th is the one
        // returned.
        found.Number = candidate.Number;
        if (result.Outcome == SolveOutcome::Solved)
        {
            found.Proven = true;
            found.Line = std::move(result.Moves);
            return found;
        }
        if (tried)
        {
            // The index starts at 0, so giving up the third candidate (i = 2) reports 3. A proven
            // candidate returns above and is not reported.
            tried(static_cast<int>(i) + 1);
        }
    }
    return found;
}

void WinnableDealSearch::Finish(const Found& found)
{
    // Cleared before the handler runs, so IsSearching is already false inside it and a search
    // started there keeps its own job.
    _job = {};
    ShowIndicator(false);
    if (!found.Proven)
    {
        Platform::Debug::LogWarning("WinnableDealSearch: no deal of " + std::to_string(MOST_DEALS) +
                                    " was proven winnable; deal " + std::to_string(found.Number) +
                                    " is dealt without proof");
    }
    // The handler may start the next search: it is taken out first.
    auto onFound = std::move(_onFound);
    _onFound = {};
    if (onFound)
    {
        onFound(found);
    }
}

// The waiting handler is dropped without being called, so a caller that cancels must not wait for
// an answer.
void WinnableDealSearch::Cancel()
{
    _job.Cancel();
    _job = {};
    _onFound = {};
    ShowIndicator(false);
}

void WinnableDealSearch::ShowIndicator(bool shown)
{
    if (Platform::GameObject* layer = _layer.Get())
    {
        layer->SetActive(shown);
    }
}

// Gives "Shuffling…" for 0, "1 deal tried" for 1 and "2 deals tried" for 2.
void WinnableDealSearch::ShowTried(int tried)
{
    if (Platform::Text* progress = _progress.Get())
    {
        progress->SetText(tried == 0 ? std::string("Shuffling\u2026")
                                     : std::to_string(tried) + (tried == 1 ? " deal" : " deals") + " tried");
    }
}

} // namespace Kerrowan::Controller
