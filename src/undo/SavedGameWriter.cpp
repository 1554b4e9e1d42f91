/*
 * Turns a game's undo records into JSON text by walking them depth first: game, undo states,
 * piles, cards, positions. Each concrete Write overload makes a fresh Writer, has Data open the
 * root object and write the shared members, appends its own class's members, then closes the root.
 * The writing helpers append to one string, so the order of calls is the order of the text and
 * every opening call needs its matching close. The AnySavedGame overload finds the concrete class
 * and forwards to the overload for it.
 */
#include "undo/SavedGameWriter.h"

#include "undo/RecordClass.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Kerrowan::Controller
{

namespace
{

using Kerrowan::Model::CardPosition;

// Bytes a card record and a pile record take, a little over what they do (about 355 and 170 with the class names):
// the text is reserved once and written without growing, as a grown text of a long game would be held twice while
// it is copied. What is reserved and not written is never touched, so it takes no memory.
constexpr std::size_t BYTES_PER_CARD = 400;
constexpr std::size_t BYTES_PER_DECK = 200;

class Writer
{
public:
    std::string Text;

    // Leaves the root object open so that the caller can add subclass members after the shared
    // ones; the text is complete JSON only after Close. The class is passed in because data is
    // seen here as its base.
    void Data(const UndoData& data, RecordClass recordClass)
    {
        // The fixed 1024 is for what EstimateSize leaves out, such as the root's own members and
        // CardsNums; if it falls short the string simply grows.
        Text.reserve(1024 + EstimateSize(data));
        Open(RecordClasses::NameOf(recordClass));
        Bool("IsCountable", data.IsCountable);
        Int("AvailableUndoCounts", data.AvailableUndoCounts);
        Int("Score", data.Score);
        Int("Steps", data.Steps);
        Int("Time", data.Time);
        Key("States");
        OpenList(RecordClasses::STATES_LIST_TYPE);
        for (std::size_t i = 0; i < data.States.size(); ++i)
        {
            Separator(i);
            States(data.States[i]);
        }
        CloseList();
        Key("CardsNums");
        // An absent array is written as null and an empty one as a list with no values, so the two
        // stay distinct in the text.
        if (data.CardsNums)
        {
            OpenList(RecordClasses::INT_ARRAY_TYPE);
            for (std::size_t i = 0; i < data.CardsNums->size(); ++i)
            {
                Separator(i);
                Number((*data.CardsNums)[i]);
            }
            CloseList();
        }
        else
        {
            Text += "null";
        }
        Cards("AceDeckCompletedCards", data.AceDeckCompletedCards);
    }

    void Int(std::string_view name, int value)
    {
        Key(name);
        Number(value);
    }

    void Close() { Text += '}'; }

private:
    // Counts the cards in every pile of every state plus the completed ones. One state of 10 piles
    // and 104 cards gives 104 * 400 + 10 * 200 = 43600 bytes.
    static std::size_t EstimateSize(const UndoData& data)
    {
        std::size_t cards = data.AceDeckCompletedCards.size();
        std::size_t decks = 0;
        for (const AnyUndoStates& states : data.States)
        {
            decks += states->DecksRecord.size();
            for (const AnyDeckRecord& deck : states->DecksRecord)
            {
                cards += deck->CardsRecord.size();
            }
        }
        return cards * BYTES_PER_CARD + decks * BYTES_PER_DECK;
    }

    // The enclosing list has the same type for both kinds of state; the state's own "$type" tells
    // a TriPeaks one apart.
    void States(const AnyUndoStates& states)
    {
        Open(RecordClasses::NameOf(states.Is<TripeaksUndoStates>() ? RecordClass::TripeaksUndoStates
                                                                   : RecordClass::UndoStates));
        Bool("IsTemp", states->IsTemp);
        Key("DecksRecord");
        OpenList(RecordClasses::DECKS_LIST_TYPE);
        for (std::size_t i = 0; i < states->DecksRecord.size(); ++i)
        {
            Separator(i);
            Deck(states->DecksRecord[i]);
        }
        CloseList();
        Close();
    }

    void Deck(const AnyDeckRecord& deck)
    {
        Open(RecordClasses::NameOf(deck.Is<TripeaksDeckRecord>() ? RecordClass::TripeaksDeckRecord
                                                                 : RecordClass::DeckRecord));
        Cards("CardsRecord", deck->CardsRecord);
        Int("DeckNum", deck->DeckNum);
        Close();
    }

    void Cards(std::string_view name, const std::vector<AnyCardRecord>& cards)
    {
        Key(name);
        OpenList(RecordClasses::CARDS_LIST_TYPE);
        for (std::size_t i = 0; i < cards.size(); ++i)
        {
            Separator(i);
            Card(cards[i]);
        }
        CloseList();
    }

    // The shared members go through the base reference; InfoId exists just on the TriPeaks record
    // and comes last, keeping base members first.
    void Card(const AnyCardRecord& record)
    {
        const auto* tripeaks = record.As<TripeaksCardRecord>();
        Open(RecordClasses::NameOf(tripeaks != nullptr ? RecordClass::TripeaksCardRecord : RecordClass::CardRecord));
        const CardRecord& card = *record;
        Int("CardType", card.CardType);
        Int("CardNumber", card.CardNumber);
        Int("Number", card.Number);
        Int("CardStatus", card.CardStatus);
        Int("CardColor", card.CardColor);
        Bool("IsDraggable", card.IsDraggable);
        Int("IndexZ", card.IndexZ);
        Int("SiblingIndex", card.SiblingIndex);
        Int("DeckNum", card.DeckNum);
        Key("Pos");
        Position(card.Pos);
        if (tripeaks != nullptr)
        {
            Int("InfoId", tripeaks->InfoId);
        }
        Close();
    }

    void Position(const CardPosition& pos)
    {
        Open(RecordClasses::NameOf(RecordClass::CardPosition));
        Float("X", pos.X);
        Float("Y", pos.Y);
        Float("Z", pos.Z);
        Key("VectorPosInt");
        Open(RecordClasses::INT_VECTOR_TYPE);
        Int("x", Truncate(pos.X));
        Int("y", Truncate(pos.Y));
        Int("z", Truncate(pos.Z));
        // Closes VectorPosInt and then the position itself.
        Text += "}}";
    }

    // Toward zero like CardPosition::VectorPosInt, but without undefined behaviour for huge or non-finite values.
    static int Truncate(float value)
    {
        if (!std::isfinite(value))
        {
            return 0;
        }
        // The limits are compared in double, which holds both exactly; as a float the upper one
        // would round up to 2147483648. So -2.7 gives -2 and 3e9 gives 2147483647.
        const double truncated = std::trunc(static_cast<double>(value));
        if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        {
            return std::numeric_limits<int>::max();
        }
        if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(truncated);
    }

    // Leaves the object open for its members. Names are appended unescaped, so they must contain
    // no quote or backslash.
    void Open(std::string_view className)
    {
        Text += "{\"$type\":\"";
        Text += className;
        Text += RecordClasses::MODULE_SUFFIX;
        Text += '"';
    }

    // Opens two levels, the wrapper object and its array, which CloseList ends together.
    void OpenList(std::string_view listType)
    {
        Open(listType);
        Text += ",\"$values\":[";
    }

    void CloseList() { Text += "]}"; }

    // Goes before each element: for three elements the indexes 0, 1 and 2 give nothing, a comma
    // and a comma.
    void Separator(std::size_t index)
    {
        if (index > 0)
        {
            Text += ',';
        }
    }

    // Every object opens with "$type", so each member follows a comma.
    void Key(std::string_view name)
    {
        Text += ",\"";
        Text += name;
        Text += "\":";
    }

    void Bool(std::string_view name, bool value)
    {
        Key(name);
        Text += value ? "true" : "false";
    }

    // Shortest text that reads back as the same float. JSON has no NaN or infinity; they are written as 0.
    void Float(std::string_view name, float value)
    {
        Key(name);
        if (!std::isfinite(value) || value == 0)
        {
            Text += '0'; // also for -0, which reads back equal
            return;
        }
        // to_chars ignores the locale, so the decimal separator is a point, and adds no
        // terminating zero, so the length comes from result.ptr. 0.1f is written as 0.1.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Text.append(buffer, result.ptr);
    }

    void Number(int value)
    {
        // The longest int, -2147483648, takes 11 characters, so 16 are enough.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Text.append(buffer, result.ptr);
    }
};

} // namespace

std::string SavedGameWriter::Write(const UndoData& data)
{
    Writer writer;
    writer.Data(data, RecordClass::UndoData);
    writer.Close();
    // A member of a local is not moved implicitly; without std::move the whole text would be
    // copied.
    return std::move(writer.Text);
}

std::string SavedGameWriter::Write(const KlondikeUndoData& data)
{
    Writer writer;
    writer.Data(data, RecordClass::KlondikeUndoData);
    writer.Int("Rule", static_cast<int>(data.Rule));
    writer.Close();
    return std::move(writer.Text);
}

std::string SavedGameWriter::Write(const SpiderUndoData& data)
{
    Writer writer;
    writer.Data(data, RecordClass::SpiderUndoData);
    writer.Int("SuitsType", static_cast<int>(data.SuitsType));
    writer.Close();
    return std::move(writer.Text);
}

std::string SavedGameWriter::Write(const FreecellUndoData& data)
{
    Writer writer;
    writer.Data(data, RecordClass::FreecellUndoData);
    writer.Int("AmountType", static_cast<int>(data.AmountType));
    writer.Int("Difficulty", static_cast<int>(data.Difficulty));
    writer.Close();
    return std::move(writer.Text);
}

std::string SavedGameWriter::Write(const TripeaksUndoData& data)
{
    Writer writer;
    writer.Data(data, RecordClass::TripeaksUndoData);
    writer.Int("LayoutId", data.LayoutId);
    writer.Close();
    return std::move(writer.Text);
}

// Overloads are chosen by static type, so the class is tested at run time first and a match is
// forwarded as its concrete type.
std::string SavedGameWriter::Write(const AnySavedGame& data)
{
    if (const auto* klondike = data.As<KlondikeUndoData>())
    {
        return Write(*klondike);
    }
    if (const auto* spider = data.As<SpiderUndoData>())
    {
        return Write(*spider);
    }
    if (const auto* freecell = data.As<FreecellUndoData>())
    {
        return Write(*freecell);
    }
    if (const auto* tripeaks = data.As<TripeaksUndoData>())
    {
        return Write(*tripeaks);
    }
    // Reached when no subclass matched: the game is written as plain UndoData.
    return Write(*data);
}

} // namespace Kerrowan::Controller
