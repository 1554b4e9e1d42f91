// Writing and reading the saved-game text of a long Klondike game.

#include "undo/KlondikeUndoData.h"
#include "undo/SavedGameSerializer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Kerrowan::Controller;

constexpr int SNAPSHOTS = 500;
constexpr int PILES = 13; // foundations 0..3, columns 4..10, waste 11, stock 12
constexpr int CARDS = 52;
constexpr int WASTE = 11;
constexpr int STOCK = 12;

std::unique_ptr<CardRecord> MakeCard(int cardNumber, int deckNum, int index, bool faceUp)
{
    auto card = std::make_unique<CardRecord>();
    card->CardNumber = cardNumber;
    card->CardType = cardNumber / 13;
    card->Number = cardNumber % 13 + 1;
    card->CardStatus = faceUp ? 1 : 0;
    card->CardColor = card->CardType % 2;
    card->IsDraggable = faceUp;
    card->IndexZ = index;
    card->SiblingIndex = index;
    card->DeckNum = deckNum;
    const bool column = deckNum >= 4 && deckNum < WASTE;
    card->Pos = {column ? 0.0f : 0.33f * (index % 3), column ? -0.42f * index : 0.0f, -0.01f * index};
    return card;
}

// The game moves cards from the stock through the waste and the columns to the foundations.
std::unique_ptr<KlondikeUndoData> MakeHistory()
{
    auto data = std::make_unique<KlondikeUndoData>();
    data->Rule = Kerrowan::Model::Enum::DeckRule::THREE_RULE;
    data->IsCountable = true;
    data->AvailableUndoCounts = 3;
    data->Score = 1240;
    data->Steps = SNAPSHOTS;
    data->Time = 1830;
    std::vector<int> numbers;
    for (int c = 0; c < CARDS; ++c)
    {
        numbers.push_back((c * 37 + 11) % CARDS);
    }
    data->CardsNums = numbers;

    for (int s = 0; s < SNAPSHOTS; ++s)
    {
        auto states = std::make_unique<UndoStates>();
        states->IsTemp = s == SNAPSHOTS - 1;
        for (int p = 0; p < PILES; ++p)
        {
            auto deck = std::make_unique<DeckRecord>();
            deck->DeckNum = p;
            states->DecksRecord.push_back(std::move(deck));
        }
        const int onFoundations = s * 44 / SNAPSHOTS;
        const int inStock = std::max(0, 24 - s / 12);
        const int inWaste = std::min(s % 9, CARDS - onFoundations - inStock);
        for (int c = 0; c < CARDS; ++c)
        {
            const int cardNumber = numbers[(c + s) % CARDS];
            int pile = 0;
            if (c < onFoundations)
            {
                pile = c % 4;
            }
            else if (c < onFoundations + inStock)
            {
                pile = STOCK;
            }
            else if (c < onFoundations + inStock + inWaste)
            {
                pile = WASTE;
            }
            else
            {
                pile = 4 + c % 7;
            }
            auto& deck = *states->DecksRecord[pile];
            const int index = static_cast<int>(deck.CardsRecord.size());
            deck.CardsRecord.push_back(MakeCard(cardNumber, pile, index, pile != STOCK && index % 2 == 1));
        }
        data->States.push_back(std::move(states));
    }
    for (int c = 0; c < 44; ++c)
    {
        data->AceDeckCompletedCards.push_back(MakeCard(numbers[c], c % 4, c / 4, true));
    }
    return data;
}

const KlondikeUndoData& History()
{
    static const std::unique_ptr<KlondikeUndoData> history = MakeHistory();
    return *history;
}

void BM_SerializeKlondikeHistory(benchmark::State& state)
{
    const KlondikeUndoData& history = History();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = SavedGameSerializer::Serialize(history);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DeserializeKlondikeHistory(benchmark::State& state)
{
    const std::string text = SavedGameSerializer::Serialize(History());
    for (auto _ : state)
    {
        std::string error;
        auto data = SavedGameSerializer::DeserializeAs<KlondikeUndoData>(text, &error);
        if (!data)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

} // namespace

BENCHMARK(BM_SerializeKlondikeHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeKlondikeHistory)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
