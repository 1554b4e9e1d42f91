/*
 * Keeps an answer to "is this table winnable?" in step with the table. Each refresh of the hint
 * lists, and each new deal, reads the table again and goes through Evaluate, which takes a
 * remembered answer or marks a check as due. Update starts the due check on a worker, and
 * TakeAnswer brings the result back. The answer then feeds two outlets: LateUpdate passes the
 * state to the mark, and LeadHints gives the line's next move to the hints. _table and _answer
 * belong together, so whatever replaces the table also renews the answer.
 */
#include "game/WinnableWatcher.h"

#include "game/SolverTableReader.h"
#include "game/WinnableMark.h"
#include "hints/HintManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/Debug.h"
#include "solver/GameSolver.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using Model::SolverMove;
using Model::SolverTable;
using Model::Enum::SolveOutcome;
using Model::Enum::SolverGame;
using Model::Enum::SolverPileType;

namespace
{

// For every card number, the pile it lies in (-1 for none).
std::vector<int> PileOfEachCard(const SolverTable& table)
{
    std::vector<int> pileOf;
    for (std::size_t p = 0; p < table.Piles.size(); ++p)
    {
        for (const Model::SolverCard& card : table.Piles[p].Cards)
        {
            // A negative number cannot serve as an index, so such a card has no entry.
            if (card.Number < 0)
            {
                continue;
            }
            if (static_cast<std::size_t>(card.Number) >= pileOf.size())
            {
                // Grows to the highest number met and fills gaps with -1: a first card numbered 5
                // gives six entries, of which 0 to 4 read as "in no pile".
                pileOf.resize(static_cast<std::size_t>(card.Number) + 1, -1);
            }
            pileOf[static_cast<std::size_t>(card.Number)] = static_cast<int>(p);
        }
    }
    return pileOf;
}

// Numbers past the end count as being in no pile, so lists of different lengths can be compared
// card by card.
int PileAt(const std::vector<int>& pileOf, std::size_t card)
{
    return card < pileOf.size() ? pileOf[card] : -1;
}

bool IsPileOfType(const SolverTable& table, int pile, SolverPileType type)
{
    return pile >= 0 && static_cast<std::size_t>(pile) < table.Piles.size() &&
           table.Piles[static_cast<std::size_t>(pile)].Type == type;
}

// Finds the type in the solver's table and returns the deck at the same index, so both lists must
// be in the same pile order. Null when no pile has the type.
Deck* PileOfType(const std::vector<Deck*>& piles, const SolverTable& table, SolverPileType type)
{
    for (std::size_t p = 0; p < table.Piles.size() && p < piles.size(); ++p)
    {
        if (table.Piles[p].Type == type)
        {
            return piles[p];
        }
    }
    return nullptr;
}

} // namespace

void WinnableWatcher::SetReferences(CardLogic* cardLogic, HintManager* hints, WinnableMark* mark)
{
    _cardLogic = cardLogic;
    _hints = hints;
    _mark = mark;
}

void WinnableWatcher::Awake()
{
    if (HintManager* hints = _hints.Get())
    {
        _listener = hints->ListsRefreshed.AddListener([this] { OnListsRefreshed(); });
    }
}

void WinnableWatcher::OnDestroy()
{
    CancelCheck();
    // The listener captures this, so it must not stay registered after the component is gone.
    if (HintManager* hints = _hints.Get())
    {
        hints->ListsRefreshed.RemoveListener(_listener);
    }
}

// Switching the mark off stops a check only on a deal not known as proven. Switching it on makes a
// check due only when there is a table without an answer and no job already at work on it.
void WinnableWatcher::SetMarkShown(bool shown)
{
    _markShown = shown;
    if (!ChecksWanted())
    {
        CancelCheck();
    }
    else if (_table && !_answer && !_job)
    {
        _checkDue = true;
    }
}

void WinnableWatcher::OnNewDeal(const std::vector<SolverMove>* provenLine)
{
    const CardLogic* logic = _cardLogic.Get();
    if (logic == nullptr)
    {
        return;
    }
    CancelCheck();
    _table = SolverTableReader::Read(*logic);
    if (provenLine != nullptr)
    {
        // Stored among the known answers so that Evaluate finds it there and needs no check.
        Remember(*_table, {SolveOutcome::Solved, *provenLine});
        _provenDeal = true;
    }
    else
    {
        // The same deal once more (a replay) stays proven; any other deal is a deal like every other.
        const Answer* known = Recall(*_table);
        // Both halves count: a solved answer that came from an ordinary check does not by itself
        // turn a deal into a proven one.
        _provenDeal = _provenDeal && known != nullptr && known->Outcome == SolveOutcome::Solved;
    }
    Evaluate();
}

void WinnableWatcher::OnListsRefreshed()
{
    const CardLogic* logic = _cardLogic.Get();
    if (logic == nullptr)
    {
        return;
    }
    SolverTable table = SolverTableReader::Read(*logic);
    if (_table && table == *_table)
    {
        // The lists were made again for the same table (the hand was switched): the line still leads them.
        _leading = false;
        LeadHints();
        return;
    }
    // The player made the line's first move, so the rest of the line solves the new table: a line
    // of 12 moves leaves 11. It is remembered here for Evaluate to recall below. This must happen
    // while _table still holds the table before the move. After the last move the rest is empty,
    // yet the outcome stays Solved.
    if (_table && _answer && _answer->Outcome == SolveOutcome::Solved && !_answer->Line.empty() &&
        Follows(*_table, table, _answer->Line.front()))
    {
        Answer rest{SolveOutcome::Solved, {_answer->Line.begin() + 1, _answer->Line.end()}};
        Remember(table, rest);
    }
    CancelCheck();
    _table = std::move(table);
    Evaluate();
}

// Needs _table to be set, as both callers do just before. The old answer is dropped first because
// it was about another table.
void WinnableWatcher::Evaluate()
{
    _answer.reset();
    if (const Answer* known = Recall(*_table))
    {
        _answer = *known;
    }
    _checkDue = !_answer && ChecksWanted();
    if (_checkDue)
    {
        // The look starts in this frame's update, once the move has settled.
        Platform::Engine::MarkAnimating();
    }
    // Cleared before LeadHints, so that a table without a line leaves the hints alone instead of
    // clearing a lead.
    _leading = false;
    LeadHints();
}

void WinnableWatcher::Update()
{
    const CardLogic* logic = _cardLogic.Get();
    // While the game has not started or auto-complete runs, the check stays due and is tried again
    // on the next update.
    if (!_checkDue || logic == nullptr || !logic->IsGameStarted() || logic->IsAutoCompleteActive())
    {
        return;
    }
    StartCheck();
}

// Compares the state every frame and calls Show only on a difference, so no other method has to
// tell the mark about a change.
void WinnableWatcher::LateUpdate()
{
    WinnableMark* mark = _mark.Get();
    const WinnableState state = State();
    if (mark != nullptr && mark->Shown() != state)
    {
        mark->Show(state);
    }
}

void WinnableWatcher::StartCheck()
{
    _checkDue = false;
    if (!_table)
    {
        return;
    }
    // The worker gets its own copy, as _table may be replaced on the main thread while the solver
    // runs.
    const SolverTable table = *_table;
    // A checked reference instead of this: the completion may run after the watcher is gone, and
    // then drops the answer.
    const Platform::Ref<WinnableWatcher> self(this);
    _job = Platform::BackgroundWork::Run(
        [table, self](const Platform::BackgroundWork::Context& context) -> Platform::BackgroundWork::Completion
        {
            Model::SolveBudget budget;
            budget.MaxStates = CHECK_STATES;
            Model::SolveResult result = GameSolver::For(table.Game)->Solve(table, budget, &context.CancelFlag());
            // A cancelled solve was cut short, so its outcome says nothing about the table and
            // must not be remembered.
            if (context.IsCancelled())
            {
                return {};
            }
            return [self, table, result = std::move(result)]
            {
                if (!result.Problem.empty())
                {
                    Platform::Debug::LogWarning("WinnableWatcher: the solver cannot read the table: " + result.Problem);
                }
                if (WinnableWatcher* watcher = self.Get())
                {
                    watcher->TakeAnswer(table, {result.Outcome, result.Moves});
                }
            };
        });
}

// The answer is kept for its table in either case, but becomes the current one only if that table
// is still the one in play. Remember copies it, so it comes before the move into _answer.
void WinnableWatcher::TakeAnswer(const SolverTable& table, Answer answer)
{
    _job = {};
    Remember(table, answer);
    if (!_table || !(*_table == table))
    {
        return;
    }
    _answer = std::move(answer);
    LeadHints();
}

void WinnableWatcher::CancelCheck()
{
    _job.Cancel();
    _job = {};
    _checkDue = false;
}

void WinnableWatcher::Remember(const SolverTable& table, const Answer& answer)
{
    const auto same = [&table](const auto& entry) { return entry.first == table; };
    // Removing the older entry keeps one answer per table and puts a renewed one at the back, last
    // in line to be dropped. With 256 tables known, a new one pushes out the front entry. Recall
    // does not change this order.
    std::erase_if(_known, same);
    _known.emplace_back(table, answer);
    while (_known.size() > KNOWN_TABLES)
    {
        _known.pop_front();
    }
}

// Searches from the newest entry. The pointer leads into _known, so it is to be used or copied
// before the next Remember.
const WinnableWatcher::Answer* WinnableWatcher::Recall(const SolverTable& table) const
{
    const auto found =
        std::find_if(_known.rbegin(), _known.rend(), [&table](const auto& entry) { return entry.first == table; });
    return found != _known.rend() ? &found->second : nullptr;
}

WinnableState WinnableWatcher::State() const
{
    const CardLogic* logic = _cardLogic.Get();
    if (!_markShown || logic == nullptr || !logic->IsGameStarted())
    {
        return WinnableState::Hidden;
    }
    // No answer reads as checking even before the job has started, so the mark does not flicker
    // through another state in between.
    if (!_answer)
    {
        return WinnableState::Checking;
    }
    switch (_answer->Outcome)
    {
    case SolveOutcome::Solved:
        return WinnableState::Winnable;
    case SolveOutcome::Impossible:
        return WinnableState::NoWinningLine;
    case SolveOutcome::Unknown:
        break;
    }
    return WinnableState::Unknown;
}

const std::vector<SolverMove>& WinnableWatcher::Line() const
{
    // The method returns a reference, so the empty case needs a list that outlives the call.
    static const std::vector<SolverMove> NONE;
    return _answer && _answer->Outcome == SolveOutcome::Solved ? _answer->Line : NONE;
}

void WinnableWatcher::LeadHints()
{
    HintManager* hints = _hints.Get();
    const CardLogic* logic = _cardLogic.Get();
    if (hints == nullptr || logic == nullptr || !_table)
    {
        return;
    }
    const std::vector<SolverMove>& line = Line();
    if (line.empty())
    {
        // The lead is cleared only when this watcher set it.
        if (_leading)
        {
            hints->ClearLeadingMove();
            _leading = false;
        }
        return;
    }
    const SolverMove& next = line.front();
    const std::vector<Deck*> piles = SolverTableReader::Piles(*logic);
    const auto pileAt = [&piles](int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < piles.size() ? piles[static_cast<std::size_t>(index)]
                                                                            : nullptr;
    };
    if (next.IsStockTap())
    {
        Deck* stock = PileOfType(piles, *_table, SolverPileType::Stock);
        // Spider deals to every column: the flight shows the way to the first.
        Deck* target = next.To >= 0 ? pileAt(next.To) : PileOfType(piles, *_table, SolverPileType::Column);
        hints->SetLeadingStockTap(stock, target);
    }
    else
    {
        hints->SetLeadingMove(SolverTableReader::CardOf(*logic, next.CardNumber), pileAt(next.To));
    }
    _leading = true;
}

// Compares where each card lies before and after, and accepts only if every card that changed pile
// fits the move. Say the move takes card 12 from pile 3 to pile 5: cards 12 and 11 both going from
// 3 to 5 is accepted, but 11 ending in pile 6 is not. Order within a pile and turned cards are not
// looked at.
bool WinnableWatcher::Follows(const SolverTable& before, const SolverTable& after, const SolverMove& move)
{
    const std::vector<int> was = PileOfEachCard(before);
    const std::vector<int> now = PileOfEachCard(after);
    const bool spider = before.Game == SolverGame::Spider;
    const int stock = [&before]
    {
        for (std::size_t p = 0; p < before.Piles.size(); ++p)
        {
            if (before.Piles[p].Type == SolverPileType::Stock)
            {
                return static_cast<int>(p);
            }
        }
        return -1;
    }();
    bool moved = false;
    bool picked = false;
    for (std::size_t card = 0; card < std::max(was.size(), now.size()); ++card)
    {
        const int from = PileAt(was, card);
        const int to = PileAt(now, card);
        if (from == to)
        {
            continue;
        }
        moved = true;
        // A run the move completes goes to a foundation on its own.
        if (spider && IsPileOfType(after, to, SolverPileType::Foundation))
        {
            // The picked card may itself be part of the completed run. It then ends in the
            // foundation and not in move.To, so it has to be counted here.
            picked = picked || static_cast<int>(card) == move.CardNumber;
            continue;
        }
        if (move.IsStockTap())
        {
            // A tap may move cards out of the stock or back into it, so one end of each change
            // must be the stock; the other end is left open.
            if (from != stock && to != stock)
            {
                return false;
            }
            continue;
        }
        // Cards riding along with the picked one must share both its piles.
        if (from != move.From || to != move.To)
        {
            return false;
        }
        picked = picked || static_cast<int>(card) == move.CardNumber;
    }
    // Without any change of pile the move was not made. An ordinary move must also include the
    // card it names, since another card could have gone between the same two piles; a tap is not
    // held to a card.
    return moved && (move.IsStockTap() || picked);
}

} // namespace Kerrowan::Controller
