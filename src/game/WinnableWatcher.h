#pragma once

#include "game/WinnableState.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "solver/SolveOutcome.h"
#include "solver/SolverMove.h"
#include "solver/SolverTable.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

class CardLogic;
class HintManager;
class WinnableMark;

// "Can this still be won?": after every change of the table the solver looks at it in the background with a small
// budget, and the look is abandoned as soon as the table changes again. A winning line found (or handed over with
// a proven deal) is followed move by move while the player keeps to it, and its next move leads the hints. The
// answers of the tables seen lately are kept, so an undo back to one of them is answered at once.
//
// The look runs while the mark is shown, and always for a deal that was proven winnable (so its hints keep knowing
// the way after a move off the line); the mark itself is the player's setting, off unless switched on.
class WinnableWatcher : public Platform::Component
{
public:
    // Tables a look may search before it answers unknown (about 3 MB of memory).
    static constexpr std::uint64_t CHECK_STATES = 100'000;
    static constexpr std::size_t KNOWN_TABLES = 256;

    // Scene wiring.
    void SetReferences(CardLogic* cardLogic, HintManager* hints, WinnableMark* mark);

    // The settings switch.
    void SetMarkShown(bool shown);
    bool IsMarkShown() const { return _markShown; }

    // A deal is on the table (dealt, replayed or restored); `provenLine` is its winning line when it was proven
    // winnable before it was dealt.
    void OnNewDeal(const std::vector<Model::SolverMove>* provenLine);

    WinnableState State() const;
    // The winning line from the table now; empty when none is known.
    const std::vector<Model::SolverMove>& Line() const;
    // A look at the table now is due or running.
    bool IsChecking() const { return _checkDue || _job; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Answer
    {
        Model::Enum::SolveOutcome Outcome = Model::Enum::SolveOutcome::Unknown;
        std::vector<Model::SolverMove> Line;
    };

    void OnListsRefreshed();
    void Evaluate();
    void StartCheck();
    void TakeAnswer(const Model::SolverTable& table, Answer answer);
    void Remember(const Model::SolverTable& table, const Answer& answer);
    const Answer* Recall(const Model::SolverTable& table) const;
    bool ChecksWanted() const { return _markShown || _provenDeal; }
    void CancelCheck();
    void LeadHints();
    // The table went from `before` to `after` by the move `move` (a Spider run it completes goes home with it).
    static bool Follows(const Model::SolverTable& before, const Model::SolverTable& after,
                        const Model::SolverMove& move);

    Platform::Ref<CardLogic> _cardLogic;
    Platform::Ref<HintManager> _hints;
    Platform::Ref<WinnableMark> _mark;
    int _listener = 0;

    bool _markShown = false;
    bool _provenDeal = false;
    std::optional<Model::SolverTable> _table; // the table the answer is about
    std::optional<Answer> _answer;
    std::deque<std::pair<Model::SolverTable, Answer>> _known;
    bool _checkDue = false;
    Platform::BackgroundWork::Job _job;
    bool _leading = false;
};

} // namespace Kerrowan::Controller
