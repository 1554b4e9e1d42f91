/*
 * Checks the text form of saved games in both directions: what is written, what is accepted from
 * other writers, and what is refused with a reason. MakeCard and FillHistory build repeatable
 * histories from plain arithmetic, and AllDataClasses wraps one for each kind of saved game, so
 * the round-trip and format tests run over the same set. Root and WithCard assemble small texts by
 * hand for the faulty cases. The last test covers the equality of records, on which the round-trip
 * checks depend.
 */
#include "undo/SavedGameSerializer.h"

#include "undo/FreecellUndoData.h"
#include "undo/KlondikeUndoData.h"
#include "undo/SpiderUndoData.h"
#include "undo/TripeaksCardRecord.h"
#include "undo/TripeaksDeckRecord.h"
#include "undo/TripeaksUndoData.h"
#include "undo/TripeaksUndoStates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Kerrowan::Controller;
using Kerrowan::Model::CardPosition;
namespace Enum = Kerrowan::Model::Enum;

// The fields follow from the card number: 27 gives CardType 27 / 13 = 2, Number 27 % 13 + 1 = 2
// and CardColor 0. Numbers from 52 up repeat the same types, so 60 gives the same type and number
// as 8.
template <class Card> Card MakeCard(int cardNumber, int deckNum, int index, bool faceUp)
{
    Card card;
    card.CardNumber = cardNumber;
    card.CardType = cardNumber % 52 / 13;
    card.Number = cardNumber % 13 + 1;
    card.CardStatus = faceUp ? 1 : 0;
    card.CardColor = card.CardType % 2;
    card.IsDraggable = faceUp;
    card.IndexZ = index;
    card.SiblingIndex = index + 1;
    card.DeckNum = deckNum;
    // Factors such as 0.35 have no exact binary form, so a round trip compares equal only if
    // enough digits are written to recover the same float.
    card.Pos = CardPosition(-2.75f + 0.5f * deckNum, -0.35f * index, -0.01f * index);
    // The branch is compiled only for the TriPeaks record, so the template also works for a record
    // type without InfoId.
    if constexpr (std::is_same_v<Card, TripeaksCardRecord>)
    {
        card.InfoId = faceUp ? 0 : cardNumber + 1;
    }
    return card;
}

// A short game: every snapshot deals the cards over the piles a little differently, the last one is temporary.
template <class States, class Deck, class Card> void FillHistory(UndoData& data, int piles, int cards, int snapshots)
{
    data.IsCountable = true;
    data.AvailableUndoCounts = 2;
    data.Score = 120;
    data.Steps = 7;
    data.Time = 95;
    for (int s = 0; s < snapshots; ++s)
    {
        States states;
        // With a single snapshot, that one is the temporary one.
        states.IsTemp = s == snapshots - 1;
        for (int p = 0; p < piles; ++p)
        {
            Deck deck;
            deck.DeckNum = p;
            states.DecksRecord.emplace_back(std::move(deck));
        }
        for (int c = 0; c < cards; ++c)
        {
            // The snapshot number shifts the cards by one pile: with 13 piles, card 2 goes to pile
            // 14 % 13 = 1 in snapshot 0 and to pile 2 in snapshot 1. With 14 piles, 7c leaves only
            // the remainders 0 and 7, so snapshot s fills piles s and s + 7 and the others stay
            // empty, which puts empty lists into the text too.
            auto& deck = *states.DecksRecord[static_cast<std::size_t>((c * 7 + s) % piles)];
            const int index = static_cast<int>(deck.CardsRecord.size());
            // 11 shares no factor with 52 or 104, so each card number occurs exactly once in a
            // snapshot. Every third card is face up.
            deck.CardsRecord.emplace_back(MakeCard<Card>((c * 11 + s) % cards, deck.DeckNum, index, c % 3 == 0));
        }
        data.States.emplace_back(std::move(states));
    }
    std::vector<int> numbers;
    for (int c = 0; c < cards; ++c)
    {
        // 19 shares no factor with 52 or 104 either, so this is a full deal without repeats; for
        // 52 cards it begins 5, 24, 43, 10.
        numbers.push_back((c * 19 + 5) % cards);
    }
    data.CardsNums = numbers;
    data.AceDeckCompletedCards.emplace_back(MakeCard<Card>(0, 0, 0, true));
    data.AceDeckCompletedCards.emplace_back(MakeCard<Card>(13, 1, 0, true));
}

// Make builds a new game at each call, and the conversion to AnySavedGame keeps the concrete
// class, which decides the type name that is written.
struct NamedData
{
    std::string Name;
    std::function<AnySavedGame()> Make;
};

std::vector<NamedData> AllDataClasses()
{
    return {
        {"UndoData without card numbers",
         []
         {
             UndoData data;
             FillHistory<UndoStates, DeckRecord, CardRecord>(data, 13, 52, 2);
             // Removing the numbers covers a game whose list is absent, which is not the same as
             // an empty list.
             data.CardsNums.reset();
             return data;
         }},
        {"KlondikeUndoData",
         []
         {
             KlondikeUndoData data;
             FillHistory<UndoStates, DeckRecord, CardRecord>(data, 13, 52, 4);
             data.Rule = Enum::DeckRule::THREE_RULE;
             return data;
         }},
        {"SpiderUndoData",
         []
         {
             SpiderUndoData data;
             FillHistory<UndoStates, DeckRecord, CardRecord>(data, 19, 104, 3);
             data.SuitsType = Enum::SpiderSuitsType::FourSuits;
             return data;
         }},
        {"FreecellUndoData",
         []
         {
             FreecellUndoData data;
             FillHistory<UndoStates, DeckRecord, CardRecord>(data, 14, 52, 3);
             data.AmountType = Enum::FreecellAmountType::TwoFreeCell;
             data.Difficulty = Enum::FreecellDifficultyType::Easy;
             return data;
         }},
        {"TripeaksUndoData",
         []
         {
             TripeaksUndoData data;
             FillHistory<TripeaksUndoStates, TripeaksDeckRecord, TripeaksCardRecord>(data, 3, 52, 3);
             data.LayoutId = 3;
             return data;
         }},
    };
}

// A fatal gtest assertion cannot be used in a function that returns a value, so this records a
// failure and callers must still test the result before they use it.
std::optional<AnySavedGame> Read(const std::string& text)
{
    std::string error;
    auto data = SavedGameSerializer::Deserialize(text, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

TEST(SavedGameSerializer, EveryDataClassReadsBackEqualToWhatWasWritten)
{
    for (const NamedData& named : AllDataClasses())
    {
        SCOPED_TRACE(named.Name);
        const AnySavedGame original = named.Make();
        // The comparison covers the class as well as the members, so a game read back as its base
        // class would fail.
        const auto read = Read(SavedGameSerializer::Serialize(original));
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == original);
    }
}

// The whole document is walked with a stack of pointers, which stay valid because the document is
// not changed. The order of members matters here, hence ordered_json; the plain json type would
// sort the keys.
TEST(SavedGameSerializer, TextIsCompactWithTypeFirstInEveryObjectAndListsAsTypedValues)
{
    for (const NamedData& named : AllDataClasses())
    {
        SCOPED_TRACE(named.Name);
        const std::string text = SavedGameSerializer::Serialize(named.Make());
        const auto document = nlohmann::ordered_json::parse(text);
        // Without arguments dump writes no white space, so equal texts mean that the serializer
        // wrote none either and formats its values in the same way.
        EXPECT_TRUE(document.dump() == text) << "the text is not in compact form";

        std::vector<const nlohmann::ordered_json*> pending{&document};
        while (!pending.empty())
        {
            const auto* value = pending.back();
            pending.pop_back();
            if (value->is_object())
            {
                // This has to be fatal, because the next line reads the first member.
                ASSERT_FALSE(value->empty());
                ASSERT_EQ(value->begin().key(), "$type");
                EXPECT_TRUE(value->begin()->get<std::string>().ends_with(", Solitaire"));
                if (value->contains("$values"))
                {
                    EXPECT_EQ(value->size(), 2u);
                    EXPECT_TRUE(value->at("$values").is_array());
                }
                for (const auto& member : value->items())
                {
                    // An array may stand only under $values, so a list written as a bare array
                    // fails here.
                    EXPECT_TRUE(member.key() == "$values" || !member.value().is_array()) << member.key();
                }
            }
            // Iterating over an object gives its values and over an array its elements, so one
            // loop serves both; plain values have no children and are left out.
            for (const auto& child : *value)
            {
                if (child.is_structured())
                {
                    pending.push_back(&child);
                }
            }
        }
    }
}

TEST(SavedGameSerializer, KlondikeTextStartsWithItsClassName)
{
    KlondikeUndoData data;
    data.Rule = Enum::DeckRule::THREE_RULE;
    const std::string text = SavedGameSerializer::Serialize(data);
    EXPECT_TRUE(text.starts_with(R"({"$type":"Kerrowan.Controller.KlondikeUndoData, )")) << text;
    // Card numbers that were not set are written as null, not left out.
    EXPECT_NE(text.find(R"("CardsNums":null)"), std::string::npos);
    // The closing brace is part of the search, so the rule must be the last member of its object.
    EXPECT_NE(text.find(R"("Rule":1})"), std::string::npos);
}

// The integer vector is cut towards zero: 2.9 gives 2, -2.9 gives -2 where rounding down would
// give -3, and 0.5 gives 0. Reading must still return the exact floats, so they come from X, Y and
// Z and not from this vector.
TEST(SavedGameSerializer, PositionCarriesTheTruncatedIntegerVectorButNotTheFloatVector)
{
    UndoData data;
    CardRecord card;
    card.Pos = CardPosition(2.9f, -2.9f, 0.5f);
    data.AceDeckCompletedCards.emplace_back(card);

    const std::string text = SavedGameSerializer::Serialize(data);
    const auto pos = nlohmann::json::parse(text)["AceDeckCompletedCards"]["$values"][0]["Pos"];
    EXPECT_EQ(pos["$type"], "Kerrowan.Model.CardPosition, Solitaire");
    EXPECT_EQ(pos["VectorPosInt"]["$type"], "Platform.Vector3Int, Solitaire");
    EXPECT_EQ(pos["VectorPosInt"]["x"], 2);
    EXPECT_EQ(pos["VectorPosInt"]["y"], -2);
    EXPECT_EQ(pos["VectorPosInt"]["z"], 0);
    EXPECT_FALSE(pos.contains("VectorPos"));

    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)->AceDeckCompletedCards.at(0)->Pos, CardPosition(2.9f, -2.9f, 0.5f));
}

TEST(SavedGameSerializer, TextOfAnotherWriterWithItsOwnModuleAndCollectionNamesReads)
{
    // This text differs from our own in the names after the comma, in the collection and vector
    // type names, and in the order of members: the card has its $type last, so a reader cannot
    // count on seeing the class first.
    const std::string text = R"({"$type":"Kerrowan.Controller.KlondikeUndoData, Assembly-CSharp","Rule":1,
"IsCountable":true,"AvailableUndoCounts":2,"Score":40,"Steps":3,"Time":75,
"States":{"$type":"System.Collections.Generic.List`1[[Kerrowan.Controller.UndoStates, Assembly-CSharp]], mscorlib",
"$values":[{"$type":"Kerrowan.Controller.UndoStates, Assembly-CSharp","IsTemp":true,
"DecksRecord":{"$type":"System.Collections.Generic.List`1[[Kerrowan.Controller.DeckRecord, Assembly-CSharp]], mscorlib",
"$values":[{"$type":"Kerrowan.Controller.DeckRecord, Assembly-CSharp",
"CardsRecord":{"$type":"System.Collections.Generic.List`1[[Kerrowan.Controller.CardRecord, Assembly-CSharp]], mscorlib",
"$values":[{"CardType":1,"CardNumber":13,"Number":1,"CardStatus":1,"CardColor":1,"IsDraggable":true,"IndexZ":0,
"SiblingIndex":2,"DeckNum":4,"Pos":{"$type":"Kerrowan.Model.CardPosition, Assembly-CSharp","X":-1.25,"Y":0.5,"Z":0.0,
"VectorPosInt":{"$type":"OtherEngine.Vector3Int, OtherEngine.CoreModule","x":-1,"y":0,"z":0}},
"$type":"Kerrowan.Controller.CardRecord, Assembly-CSharp"}]},"DeckNum":4}]}}]},
"CardsNums":{"$type":"System.Int32[], mscorlib","$values":[13,0,51]},
"AceDeckCompletedCards":{"$type":"System.Collections.Generic.List`1[[Kerrowan.Controller.CardRecord, Assembly-CSharp]], mscorlib",
"$values":[]}})";

    // The expected game is built by hand, so the text is not checked against the serializer's own
    // output. IndexZ is left at its default, which must equal the 0 in the text.
    KlondikeUndoData expected;
    expected.Rule = Enum::DeckRule::THREE_RULE;
    expected.IsCountable = true;
    expected.AvailableUndoCounts = 2;
    expected.Score = 40;
    expected.Steps = 3;
    expected.Time = 75;
    expected.CardsNums = std::vector<int>{13, 0, 51};
    UndoStates states;
    states.IsTemp = true;
    DeckRecord deck;
    deck.DeckNum = 4;
    CardRecord card;
    card.CardType = 1;
    card.CardNumber = 13;
    card.Number = 1;
    card.CardStatus = 1;
    card.CardColor = 1;
    card.IsDraggable = true;
    card.SiblingIndex = 2;
    card.DeckNum = 4;
    card.Pos = CardPosition(-1.25f, 0.5f, 0.0f);
    deck.CardsRecord.emplace_back(card);
    states.DecksRecord.emplace_back(std::move(deck));
    expected.States.emplace_back(std::move(states));

    std::string error;
    const auto read = SavedGameSerializer::DeserializeAs<KlondikeUndoData>(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(*read == expected);
}

TEST(SavedGameSerializer, ObjectsWithoutTypeTakeTheClassOfTheirPlaceAndPlainArraysAreLists)
{
    const std::string text =
        R"({"Score":5,"States":[{"IsTemp":true,"DecksRecord":[{"DeckNum":3,"CardsRecord":[{"Number":4}]}]}],
            "CardsNums":[2,1.0],"AceDeckCompletedCards":[]})";

    // With no type at the root, Deserialize falls back to the base class, while DeserializeAs
    // below takes the class it was asked for.
    const auto plain = Read(text);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->Is<UndoData>());

    const auto klondike = SavedGameSerializer::DeserializeAs<KlondikeUndoData>(text);
    ASSERT_TRUE(klondike);
    const AnyUndoStates& states = klondike->States.at(0);
    EXPECT_TRUE(states.Is<UndoStates>());
    EXPECT_TRUE(states->DecksRecord.at(0).Is<DeckRecord>());
    EXPECT_EQ(states->DecksRecord.at(0)->CardsRecord.at(0)->Number, 4);
    // 1.0 counts as the integer 1 because it has no fraction; 1.5 in an integer's place is refused
    // in the test of unreadable texts.
    EXPECT_EQ(klondike->CardsNums, (std::vector<int>{2, 1}));
}

// Besides unknown names, the text has LayoutId and InfoId, which belong to the TriPeaks classes
// and have no place in a Spider game. The list type is just "L", so the name of a list type is not
// checked.
TEST(SavedGameSerializer, MembersItCannotSetAreIgnored)
{
    const std::string text = R"({"$type":"Kerrowan.Controller.SpiderUndoData, Solitaire","Extra":{"a":[1,{"b":null}]},
"LayoutId":9,"SuitsType":1,"Steps":4,
"States":{"$type":"L","$values":[{"$type":"Kerrowan.Controller.UndoStates, Solitaire","Note":"x","DecksRecord":[
{"$type":"Kerrowan.Controller.DeckRecord, Solitaire","DeckNum":2,"Owner":[[[]]],"CardsRecord":[
{"$type":"Kerrowan.Controller.CardRecord, Solitaire","Number":7,"InfoId":12,"Pos":{"X":1.5,"W":3}}]}]}]}})";

    SpiderUndoData expected;
    expected.SuitsType = Enum::SpiderSuitsType::TwoSuits;
    expected.Steps = 4;
    UndoStates states;
    DeckRecord deck;
    deck.DeckNum = 2;
    CardRecord card;
    card.Number = 7;
    // The text gives only X, so the other coordinates keep their defaults.
    card.Pos.X = 1.5f;
    deck.CardsRecord.emplace_back(card);
    states.DecksRecord.emplace_back(std::move(deck));
    expected.States.emplace_back(std::move(states));

    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == AnySavedGame(expected));
}

TEST(SavedGameSerializer, DeeplyNestedIgnoredMemberIsSkippedWithoutExhaustingTheStack)
{
    // At this depth, a reader that called itself once for each level would be likely to run out of
    // stack.
    const int depth = 200000;
    const std::string text = R"({"Score":1,"Extra":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)->Score, 1);
}

// Members must be empty or begin with a comma, since they are placed straight after the type:
// Root(",\"Score\":5") gives an object with $type and Score.
std::string Root(const std::string& members, const std::string& type = "KlondikeUndoData")
{
    return R"({"$type":"Kerrowan.Controller.)" + type + R"(, Solitaire")" + members + "}";
}

// The extra members follow "Number":1 and so need a leading comma too. The inner objects have no
// type and take the class of their place.
std::string WithCard(const std::string& cardMembers)
{
    return Root(R"(,"States":[{"DecksRecord":[{"CardsRecord":[{"Number":1)" + cardMembers + "}]}]}]");
}

TEST(SavedGameSerializer, UnreadableTextGivesNullAndAOneLineReason)
{
    KlondikeUndoData game;
    FillHistory<UndoStates, DeckRecord, CardRecord>(game, 13, 52, 2);
    const std::string full = SavedGameSerializer::Serialize(game);
    // A well-formed object of a class that is not a saved-game record. The cases below put it
    // wherever a type is read, including inside an ignored member, where unknown content is
    // otherwise skipped.
    const std::string process = R"({"$type":"System.Diagnostics.Process, System","StartInfo":{"FileName":"sh"}})";

    // The numeric cases sit just outside their ranges: 2147483648 is one above the largest int32,
    // -2147483649 one below the smallest, and 1e39 is beyond the largest float of about 3.4e38.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty text", ""},
        {"not JSON", "this is not a saved game"},
        {"truncated text", full.substr(0, full.size() / 2)},
        {"text after the object", Root("") + "x"},
        {"root is an array", "[]"},
        {"root is null", "null"},
        {"foreign class at the root", process},
        {"foreign class as a snapshot", Root(R"(,"States":[)" + process + "]")},
        {"foreign class as a pile",
         Root(R"(,"States":[{"$type":"Kerrowan.Controller.UndoStates, S","DecksRecord":[)" + process + "]}]")},
        {"foreign class as a card", Root(R"(,"AceDeckCompletedCards":[)" + process + "]")},
        {"foreign class as a position", WithCard(R"(,"Pos":)" + process)},
        {"foreign class in an ignored member", Root(R"(,"Extra":{"a":[1,)" + process + "]}")},
        {"foreign class as the integer vector", WithCard(R"(,"Pos":{"VectorPosInt":)" + process + "}")},
        {"type tag that is not a string", Root(R"(,"States":[{"$type":5}])")},
        {"pile record where a snapshot belongs",
         Root(R"(,"States":[{"$type":"Kerrowan.Controller.DeckRecord, Solitaire"}])")},
        {"card record at the root", R"({"$type":"Kerrowan.Controller.CardRecord, Solitaire"})"},
        {"position where a card belongs",
         Root(R"(,"AceDeckCompletedCards":[{"$type":"Kerrowan.Model.CardPosition, Solitaire"}])")},
        {"string where an integer belongs", Root(R"(,"Score":"12")")},
        {"fraction where an integer belongs", WithCard(R"(,"IndexZ":1.5)")},
        {"integer above int32", Root(R"(,"Time":2147483648)")},
        {"integer below int32", Root(R"(,"Time":-2147483649)")},
        {"number where a boolean belongs", Root(R"(,"IsCountable":1)")},
        {"number where a list belongs", Root(R"(,"States":5)")},
        {"list object without values", Root(R"(,"States":{"$type":"List"})")},
        {"null snapshot", Root(R"(,"States":[null])")},
        {"null position", WithCard(R"(,"Pos":null)")},
        {"string among the card numbers", Root(R"(,"CardsNums":{"$type":"Int32[]","$values":[1,"a"]})")},
        {"string where a float belongs", WithCard(R"(,"Pos":{"X":"1"})")},
        {"float beyond float range", WithCard(R"(,"Pos":{"Y":1e39})")},
        {"undefined rule value", Root(R"(,"Rule":7)")},
        {"undefined free-cell amount", Root(R"(,"AmountType":3)", "FreecellUndoData")},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        // A new string for each case keeps the reason of an earlier one from passing for this one.
        std::string error;
        EXPECT_FALSE(SavedGameSerializer::Deserialize(text, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(SavedGameSerializer, ReadingAsOneVariantRefusesTheSavedGameOfAnother)
{
    SpiderUndoData spider;
    FillHistory<UndoStates, DeckRecord, CardRecord>(spider, 19, 104, 1);
    const std::string text = SavedGameSerializer::Serialize(spider);

    std::string error;
    EXPECT_FALSE(SavedGameSerializer::DeserializeAs<KlondikeUndoData>(text, &error));
    // The reason must name the class that was found, so that a save stored under the wrong variant
    // can be recognised.
    EXPECT_NE(error.find("SpiderUndoData"), std::string::npos) << error;
    // The error argument may be left out.
    EXPECT_FALSE(SavedGameSerializer::DeserializeAs<TripeaksUndoData>(text));

    const auto read = SavedGameSerializer::DeserializeAs<SpiderUndoData>(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(*read == spider);
}

TEST(SavedGameSerializer, ErrorNamesThePlaceOfTheFault)
{
    std::string error;
    EXPECT_FALSE(SavedGameSerializer::Deserialize(WithCard(R"(,"CardStatus":"up")"), &error));
    // WithCard nests one snapshot, one pile and one card, so each index in the path is 0.
    EXPECT_NE(error.find("States[0].DecksRecord[0].CardsRecord[0].CardStatus"), std::string::npos) << error;
}

TEST(UndoRecords, EqualityComparesClassesAndNestedRecords)
{
    TripeaksUndoData tripeaks;
    FillHistory<TripeaksUndoStates, TripeaksDeckRecord, TripeaksCardRecord>(tripeaks, 3, 52, 2);
    TripeaksUndoData copy = tripeaks;
    EXPECT_TRUE(copy == tripeaks);

    // Snapshot 1 puts card c = 1 first in pile 2, as (7 + 1) % 3 = 2. Its number is 12 and it is
    // face down, so InfoId goes from 13 to 14. The games then differ only if copying also copied
    // the nested records; shared ones would have changed together.
    copy.States[1]->DecksRecord[2]->CardsRecord[0].As<TripeaksCardRecord>()->InfoId += 1;
    EXPECT_FALSE(copy == tripeaks);

    // Records are compared where their class is kept: in the lists, and as saved games of either class.
    const AnyCardRecord plain = CardRecord();
    // Both records hold default values, so only the class tells them apart. They are compared in
    // both directions because a check made from the left side alone could accept a derived record
    // as equal to a plain one.
    const AnyCardRecord sameMembers = TripeaksCardRecord();
    EXPECT_FALSE(plain == sameMembers);
    EXPECT_FALSE(sameMembers == plain);
    const AnyDeckRecord plainPile = DeckRecord();
    EXPECT_FALSE(plainPile == AnyDeckRecord(TripeaksDeckRecord()));
    const AnyUndoStates plainSnapshot = UndoStates();
    EXPECT_FALSE(plainSnapshot == AnyUndoStates(TripeaksUndoStates()));
    EXPECT_FALSE(AnySavedGame(UndoData()) == AnySavedGame(TripeaksUndoData()));
}

} // namespace
