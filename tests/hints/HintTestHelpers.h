#pragma once

#include "KlondikeHintTable.h"

#include "hints/HintElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HintTestSupport
{

inline bool IsListed(const std::vector<Kerrowan::Controller::HintElement>& list, const Kerrowan::Controller::Card* card,
                     const Kerrowan::Controller::Deck* destination)
{
    for (const auto& element : list)
    {
        if (element.HintCard == card && element.DestinationDeck == destination)
        {
            return true;
        }
    }
    return false;
}

// The destinations listed for a card, in list order.
inline std::vector<const Kerrowan::Controller::Deck*>
DestinationsOf(const std::vector<Kerrowan::Controller::HintElement>& list, const Kerrowan::Controller::Card* card)
{
    std::vector<const Kerrowan::Controller::Deck*> destinations;
    for (const auto& element : list)
    {
        if (element.HintCard == card)
        {
            destinations.push_back(element.DestinationDeck);
        }
    }
    return destinations;
}

// Piles named as in the automation interface, shortened: "F0".."F3", "C0".."C6", "W", "S".
template <class T> Kerrowan::Controller::Deck* PileNamed(const KlondikeHintTable<T>& table, const std::string& name)
{
    const int index = name.size() > 1 ? std::stoi(name.substr(1)) : 0;
    switch (name[0])
    {
    case 'F':
        return table.Foundations[static_cast<std::size_t>(index)];
    case 'C':
        return table.Columns[static_cast<std::size_t>(index)];
    case 'W':
        return table.Waste;
    default:
        return table.Stock;
    }
}

struct NamedPile
{
    std::string Name;
    Pile Content;
};

template <class T>
std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>> Resolve(const KlondikeHintTable<T>& table,
                                                                  const std::vector<NamedPile>& piles)
{
    std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>> resolved;
    for (const auto& pile : piles)
    {
        resolved.emplace_back(PileNamed(table, pile.Name), pile.Content);
    }
    return resolved;
}

// Three moves, in list order: 4 of spades onto the 5 of hearts (column 0), then the 5 of hearts onto the 6 of clubs
// (column 1) and onto the 6 of spades (column 2). Each move uncovers a face-down card.
inline std::vector<NamedPile> ThreeMoveTable()
{
    return {
        {"C0", {{CardNum(DIAMONDS, 13), CardNum(HEARTS, 5)}, 1}},
        {"C1", {{CardNum(DIAMONDS, 12), CardNum(CLUBS, 6)}, 1}},
        {"C2", {{CardNum(DIAMONDS, 11), CardNum(SPADES, 6)}, 1}},
        {"C3", {{CardNum(DIAMONDS, 10), CardNum(SPADES, 4)}, 1}},
    };
}

} // namespace HintTestSupport
