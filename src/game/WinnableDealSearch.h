#pragma once

#include "platform/core/BackgroundWork.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "solver/SolverMove.h"
#include "solver/SolverTable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kerrowan::Controller
{

class CardLogic;

// "Winnable deals only": random deal numbers are tried one after another until the solver proves one winnable, on
// the worker thread, while an indicator on the table shows how many were tried. The candidates are drawn on the
// main thread before the search (the shared generator is the main thread's), so a seeded run finds the same deal.
class WinnableDealSearch
{
public:
    // The deals tried before the last one is dealt unproven, and the tables each may search (about 8 MB).
    static constexpr int MOST_DEALS = 200;
    static constexpr std::uint64_t STATES_PER_DEAL = 250'000;

    struct Found
    {
        std::uint32_t Number = 0;
        bool Proven = false;
        std::vector<Model::SolverMove> Line; // the winning line from the deal, when proven
    };

    // A deal to try: its number and the table it lays out.
    struct Candidate
    {
        std::uint32_t Number = 0;
        Model::SolverTable Table;
    };

    // The search itself, for any thread: the first candidate proven winnable within STATES_PER_DEAL, else the last
    // one unproven. `tried` hears of every candidate given up.
    static Found FindProven(const std::vector<Candidate>& candidates, const std::atomic<bool>* cancel,
                            const std::function<void(int tried)>& tried);

    explicit WinnableDealSearch(Platform::Component& host);

    // Scene wiring: the indicator layer and its line of progress.
    void SetIndicator(Platform::GameObject* layer, Platform::Text* progress);

    // Draws the candidates for the rules now current (TriPeaks: on the layout now chosen) and starts the search;
    // `onFound` runs on the main thread. A search already running is given up.
    void Start(const CardLogic& logic, std::function<void(const Found&)> onFound);
    void Cancel();
    bool IsSearching() const { return static_cast<bool>(_job); }

private:
    void ShowIndicator(bool shown);
    void ShowTried(int tried);
    void Finish(const Found& found);

    Platform::Component& _host;
    Platform::Ref<Platform::GameObject> _layer;
    Platform::Ref<Platform::Text> _progress;
    Platform::BackgroundWork::Job _job;
    std::function<void(const Found&)> _onFound;
};

} // namespace Kerrowan::Controller
