/*
 * Turns an undo history into tagged JSON text and back again. Writing walks the records from the
 * game down to the single card and appends straight to one string, naming the class of each object
 * in "$type". Reading parses the text into a JSON document, picks the class of each record from
 * the KINDS table and fills new records member by member; members it does not know are skipped
 * after their tags are checked. The first failure stops the read, and its place is collected on
 * the way out, so a caller gets a complete game or null with one reason.
 */
#include "undo/SavedGameSerializer.h"

#include "undo/FreecellUndoData.h"
#include "undo/KlondikeUndoData.h"
#include "undo/SpiderUndoData.h"
#include "undo/TripeaksCardRecord.h"
#include "undo/TripeaksDeckRecord.h"
#include "undo/TripeaksUndoData.h"
#include "undo/TripeaksUndoStates.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

namespace
{

using Json = nlohmann::json;
using Kerrowan::Model::CardPosition;
namespace Enum = Kerrowan::Model::Enum;

// The writer puts this key first in each object. The reader finds it by name, so its position in
// the text does not matter.
constexpr std::string_view TYPE_KEY = "$type";
constexpr std::string_view VALUES_KEY = "$values";
// Added to each tag written, as in "Kerrowan.Controller.UndoData, Solitaire". ClassName drops
// everything from the comma on, so a text with another module name reads the same.
constexpr std::string_view MODULE_SUFFIX = ", Solitaire";
// The list tags are written but not compared on reading: ListElements looks for "$values" and
// ignores the tag beside it.
constexpr std::string_view STATES_LIST_TYPE = "List<Kerrowan.Controller.UndoStates>";
constexpr std::string_view DECKS_LIST_TYPE = "List<Kerrowan.Controller.DeckRecord>";
constexpr std::string_view CARDS_LIST_TYPE = "List<Kerrowan.Controller.CardRecord>";
constexpr std::string_view INT_ARRAY_TYPE = "Int32[]";
constexpr std::string_view INT_VECTOR_TYPE = "Platform.Vector3Int";
// Must stay the last dotted part of INT_VECTOR_TYPE. The reader checks the tag inside VectorPosInt
// against this name, and a mismatch would make it refuse the writer's own texts.
constexpr std::string_view INT_VECTOR_SIMPLE_NAME = "Vector3Int";
// Both limits count bytes of stored text before the dots are added; a long tag ends up as 85 bytes
// at most: 80, three dots and two quotes.
constexpr std::size_t MAX_QUOTED_TAG = 80;
constexpr std::size_t MAX_PARSE_ERROR = 200;

// Every class a saved game may name. Reading looks "$type" up here and nowhere else.
enum class Kind
{
    UndoData,
    KlondikeUndoData,
    SpiderUndoData,
    FreecellUndoData,
    TripeaksUndoData,
    UndoStates,
    TripeaksUndoStates,
    DeckRecord,
    TripeaksDeckRecord,
    CardRecord,
    TripeaksCardRecord,
    CardPosition,
};

struct KindEntry
{
    // Equal to the row's index in KINDS, which is what EntryOf relies on.
    Kind Value;
    std::string_view Name;
    Kind Base; // the class it may stand in for; itself when it has no base
};

// Bases are one level deep: the class named as Base is its own base, so Fits needs to look up a
// single step. A new class needs a value in Kind, a row at the same position, and its own branches
// in Writer and Reader.
constexpr KindEntry KINDS[] = {
    {Kind::UndoData, "Kerrowan.Controller.UndoData", Kind::UndoData},
    {Kind::KlondikeUndoData, "Kerrowan.Controller.KlondikeUndoData", Kind::UndoData},
    {Kind::SpiderUndoData, "Kerrowan.Controller.SpiderUndoData", Kind::UndoData},
    {Kind::FreecellUndoData, "Kerrowan.Controller.FreecellUndoData", Kind::UndoData},
    {Kind::TripeaksUndoData, "Kerrowan.Controller.TripeaksUndoData", Kind::UndoData},
    {Kind::UndoStates, "Kerrowan.Controller.UndoStates", Kind::UndoStates},
    {Kind::TripeaksUndoStates, "Kerrowan.Controller.TripeaksUndoStates", Kind::UndoStates},
    {Kind::DeckRecord, "Kerrowan.Controller.DeckRecord", Kind::DeckRecord},
    {Kind::TripeaksDeckRecord, "Kerrowan.Controller.TripeaksDeckRecord", Kind::DeckRecord},
    {Kind::CardRecord, "Kerrowan.Controller.CardRecord", Kind::CardRecord},
    {Kind::TripeaksCardRecord, "Kerrowan.Controller.TripeaksCardRecord", Kind::CardRecord},
    {Kind::CardPosition, "Kerrowan.Model.CardPosition", Kind::CardPosition},
};

// Compares the Value of each row with its index. It sees only rows that exist, so a Kind added at
// the end must get its row too, or EntryOf would index past the table.
constexpr bool KindsInOrder()
{
    for (std::size_t i = 0; i < std::size(KINDS); ++i)
    {
        if (static_cast<std::size_t>(KINDS[i].Value) != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(KindsInOrder(), "KINDS is indexed by Kind: keep both in the same order");

// Indexes without a search or a range check, relying on the order asserted above. The result
// refers to static data and stays valid for the whole run.
const KindEntry& EntryOf(Kind kind)
{
    return KINDS[static_cast<std::size_t>(kind)];
}

std::string_view NameOf(Kind kind)
{
    return EntryOf(kind).Name;
}

// The test has a direction. A KlondikeUndoData fits a place for UndoData through its Base, but an
// UndoData does not fit a place for KlondikeUndoData, and a SpiderUndoData does not either.
bool Fits(Kind kind, Kind place)
{
    return kind == place || EntryOf(kind).Base == place;
}

// Strips spaces and tabs, no other white space. The result views the caller's characters, so that
// text must outlive it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    {
        text.remove_suffix(1);
    }
    return text;
}

// "Full.Name, Module" -> "Full.Name": the module part depends on the writer and is not significant.
std::string_view ClassName(std::string_view tag)
{
    // Without a comma, find gives npos and substr keeps the whole tag, so a bare class name is
    // accepted as well as one with a module.
    return Trim(tag.substr(0, tag.find(',')));
}

// The comparison is exact, including case and namespace. Nothing is created from the name itself:
// the caller gets a Kind, or nullopt, which both tag checks in Reader turn into an "unknown type"
// failure.
std::optional<Kind> FindKind(std::string_view className)
{
    for (const KindEntry& entry : KINDS)
    {
        if (entry.Name == className)
        {
            return entry.Value;
        }
    }
    return std::nullopt;
}

// The integer vector next to a position is written by every writer in its own platform's type; it is never read,
// so any namespace is accepted for it.
bool IsIntegerVector(std::string_view className)
{
    // "Platform.Vector3Int" is cut after its last dot and leaves "Vector3Int"; a name without a
    // dot is compared whole.
    const std::size_t dot = className.rfind('.');
    return (dot == std::string_view::npos ? className : className.substr(dot + 1)) == INT_VECTOR_SIMPLE_NAME;
}

// Stored text may hold anything; keep error lines short and on one line.
std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text.substr(0, MAX_QUOTED_TAG))
    {
        // The cast keeps bytes from 0x80 up from counting as negative where char is signed;
        // without it, the bytes of non-ASCII letters would all turn into question marks.
        quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    // The dots show that something was cut: a tag of 100 bytes is quoted as its first 80 followed
    // by "...", while one of exactly 80 is quoted in full.
    if (text.size() > MAX_QUOTED_TAG)
    {
        quoted += "...";
    }
    return quoted + "\"";
}

// Gives a phrase that fits after "found " in the reader's messages. The views point at literals,
// so they can be kept without a copy.
std::string_view KindOfValue(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    // Left for the library's binary and discarded values, which parsed JSON text does not produce.
    default:
        return "an unsupported value";
    }
}

// ---- Writing ----

class Writer
{
public:
    // Built by appending only, and Data does not clear it first, so one Writer makes one text.
    // Nothing is escaped, because keys and tags are constants without special characters and all
    // other content is numbers, booleans or null.
    std::string Text;

    // Writes the whole game: the tag, the members shared by all games, then those of the
    // particular class. The kind is found from the object's real type, so a caller may pass any
    // game as a plain UndoData. A class not tested for here is written under the nearest class
    // that is, without its own members.
    void Data(const UndoData& data)
    {
        Kind kind = Kind::UndoData;
        if (dynamic_cast<const KlondikeUndoData*>(&data) != nullptr)
        {
            kind = Kind::KlondikeUndoData;
        }
        else if (dynamic_cast<const SpiderUndoData*>(&data) != nullptr)
        {
            kind = Kind::SpiderUndoData;
        }
        else if (dynamic_cast<const FreecellUndoData*>(&data) != nullptr)
        {
            kind = Kind::FreecellUndoData;
        }
        else if (dynamic_cast<const TripeaksUndoData*>(&data) != nullptr)
        {
            kind = Kind::TripeaksUndoData;
        }
        // Reserving up front avoids repeated copying while a long history is appended. The figure
        // is only a guess; a text that outgrows it still comes out right.
        Text.reserve(1024 + EstimateSize(data));

        Open(NameOf(kind));
        Bool("IsCountable", data.IsCountable);
        Int("AvailableUndoCounts", data.AvailableUndoCounts);
        Int("Score", data.Score);
        Int("Steps", data.Steps);
        Int("Time", data.Time);
        List("States", STATES_LIST_TYPE, data.States, [this](const UndoStates& states) { States(states); });
        // An unset CardsNums is written as null and an empty one as an empty list. The reader
        // keeps the two apart, so they must not be merged here.
        Key("CardsNums");
        if (data.CardsNums)
        {
            OpenList(INT_ARRAY_TYPE);
            bool first = true;
            for (int number : *data.CardsNums)
            {
                if (!first)
                {
                    Text += ',';
                }
                first = false;
                Number(number);
            }
            CloseList();
        }
        else
        {
            Text += "null";
        }
        List("AceDeckCompletedCards", CARDS_LIST_TYPE, data.AceDeckCompletedCards,
             [this](const CardRecord& card) { Card(card); });

        // The static_casts are valid because kind was set only after a dynamic_cast to that same
        // class succeeded. A plain UndoData has nothing to add and takes the default.
        switch (kind)
        {
        case Kind::KlondikeUndoData:
            Int("Rule", static_cast<int>(static_cast<const KlondikeUndoData&>(data).Rule));
            break;
        case Kind::SpiderUndoData:
            Int("SuitsType", static_cast<int>(static_cast<const SpiderUndoData&>(data).SuitsType));
            break;
        case Kind::FreecellUndoData:
            Int("AmountType", static_cast<int>(static_cast<const FreecellUndoData&>(data).AmountType));
            Int("Difficulty", static_cast<int>(static_cast<const FreecellUndoData&>(data).Difficulty));
            break;
        case Kind::TripeaksUndoData:
            Int("LayoutId", static_cast<const TripeaksUndoData&>(data).LayoutId);
            break;
        default:
            break;
        }
        // Closes the brace that Open left open; each method that calls Open must end its object
        // itself.
        Text += '}';
    }

private:
    // Allows 300 bytes a card and skips empty slots as List does. With 52 cards in all, the
    // estimate is 15600 bytes, to which Data adds 1024 for the rest.
    static std::size_t EstimateSize(const UndoData& data)
    {
        std::size_t cards = data.AceDeckCompletedCards.size();
        for (const auto& states : data.States)
        {
            if (!states)
            {
                continue;
            }
            for (const auto& deck : states->DecksRecord)
            {
                cards += deck ? deck->CardsRecord.size() : 0;
            }
        }
        return cards * 300;
    }

    // Writes one snapshot. The subclass differs only in its tag here, but the tag has to be right,
    // since it is what makes the reader build a TripeaksUndoStates again.
    void States(const UndoStates& states)
    {
        const bool tripeaks = dynamic_cast<const TripeaksUndoStates*>(&states) != nullptr;
        Open(NameOf(tripeaks ? Kind::TripeaksUndoStates : Kind::UndoStates));
        Bool("IsTemp", states.IsTemp);
        List("DecksRecord", DECKS_LIST_TYPE, states.DecksRecord, [this](const DeckRecord& deck) { Deck(deck); });
        Text += '}';
    }

    // Writes one pile with its cards nested in it, in their stored order. As with snapshots, the
    // Tripeaks class adds a tag and no members.
    void Deck(const DeckRecord& deck)
    {
        const bool tripeaks = dynamic_cast<const TripeaksDeckRecord*>(&deck) != nullptr;
        Open(NameOf(tripeaks ? Kind::TripeaksDeckRecord : Kind::DeckRecord));
        List("CardsRecord", CARDS_LIST_TYPE, deck.CardsRecord, [this](const CardRecord& card) { Card(card); });
        Int("DeckNum", deck.DeckNum);
        Text += '}';
    }

    void Card(const CardRecord& card)
    {
        // The pointer is kept, not just the test result, because it also gives access to InfoId
        // further down.
        const auto* tripeaks = dynamic_cast<const TripeaksCardRecord*>(&card);
        Open(NameOf(tripeaks != nullptr ? Kind::TripeaksCardRecord : Kind::CardRecord));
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
        Text += '}';
    }

    // Writes the three floats and then an integer copy of them under VectorPosInt. The copy is for
    // other readers of the format: Reader::Position takes X, Y and Z and does not set anything
    // from it.
    void Position(const CardPosition& pos)
    {
        Open(NameOf(Kind::CardPosition));
        Float("X", pos.X);
        Float("Y", pos.Y);
        Float("Z", pos.Z);
        Key("VectorPosInt");
        Open(INT_VECTOR_TYPE);
        Int("x", Truncate(pos.X));
        Int("y", Truncate(pos.Y));
        Int("z", Truncate(pos.Z));
        // Two braces: the first closes VectorPosInt, the second the position.
        Text += "}}";
    }

    // Toward zero like CardPosition::VectorPosInt, but without undefined behaviour for huge or non-finite values.
    static int Truncate(float value)
    {
        // NaN compares false with both limits below and would reach the cast, so it has to be
        // caught here. Infinities become 0 as well, matching what Float writes for them.
        if (!std::isfinite(value))
        {
            return 0;
        }
        // A double holds both int limits exactly, while a float would round the upper one to
        // 2147483648. So 2.7 gives 2, -2.7 gives -2, and a float of 2147483648 is cut to
        // 2147483647.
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

    // Writes the records through writeRecord in order, as a tagged list that is present even when
    // there are no records.
    template <class T, class F>
    void List(std::string_view name, std::string_view listType, const std::vector<std::unique_ptr<T>>& records,
              F writeRecord)
    {
        Key(name);
        OpenList(listType);
        // Tracks whether a record was written, not whether the index is 0. With the slots empty,
        // A, B the text holds A,B; a test on the index would put a comma in front of A. The
        // records then read back one slot earlier.
        bool first = true;
        for (const auto& record : records)
        {
            // An empty slot is a programming error; leaving it out keeps the text readable.
            if (!record)
            {
                continue;
            }
            if (!first)
            {
                Text += ',';
            }
            first = false;
            writeRecord(*record);
        }
        CloseList();
    }

    // Leaves the object open after its tag. The members that follow through Key bring their own
    // leading comma.
    void Open(std::string_view className)
    {
        Text += "{\"$type\":\"";
        Text += className;
        Text += MODULE_SUFFIX;
        Text += '"';
    }

    // Opens an object and an array inside it; CloseList closes both, so the two must be called in
    // pairs.
    void OpenList(std::string_view listType)
    {
        Open(listType);
        Text += ",\"$values\":[";
    }

    void CloseList() { Text += "]}"; }

    // Every object opens with "$type", so each member follows a comma.
    void Key(std::string_view name)
    {
        Text += ",\"";
        Text += name;
        Text += "\":";
    }

    void Int(std::string_view name, int value)
    {
        Key(name);
        Number(value);
    }

    // Spells the word out, because the reader accepts only JSON booleans and refuses 0 or 1.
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
        // 32 characters are enough for the shortest form of any float, so the error code of
        // to_chars needs no check. A whole value such as 3 comes out as "3" and reads back as a
        // JSON integer, which the reader takes for a float member too.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Text.append(buffer, result.ptr);
    }

    void Number(int value)
    {
        // The longest int, -2147483648, takes 11 characters.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Text.append(buffer, result.ptr);
    }
};

// ---- Reading ----

// The text read as a float (not rounded to a double first), so that it gives back the float that was written.
bool ReadFloat(const std::string& text, float& value)
{
#if defined(_LIBCPP_VERSION)
    // libc++ (the Android NDK's) reads no floating-point numbers with from_chars. strtof reads the same texts: the
    // writer's decimal point is the "C" one, the only one Android's C library has.
    errno = 0;
    // The whole text must be used up: if strtof stops early, end falls short of the last character
    // and the text is refused. A nonzero errno refuses values outside the range of a float.
    char* end = nullptr;
    const float read = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size())
    {
        return false;
    }
    value = read;
    return true;
#else
    // Succeeds only if the number is in range and its text is used to the last character. On
    // failure the caller's value is not to be used.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
#endif
}

// Builds the document and keeps the parser's reason for a failure. Numbers with a fraction are parsed straight
// from their text to float, because positions are floats and going through double can round twice.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    // Filled by parse_error, and empty after a successful parse.
    std::string Error;

    // The false turns off the base class's exceptions, so a syntax error ends as a false result
    // from sax_parse. The builder writes into the caller's root, which must outlive it.
    explicit DocumentBuilder(Json& root) : json_sax_dom_parser(root, false) {}

    // Replaces the base class's handler by hiding it, which works because sax_parse calls the
    // handler through its real type.
    bool number_float(double value, const std::string& text)
    {
        // Whole numbers are left alone, since they may belong to an integer member. Text
        // 16777217.0 stays 16777217 as a double; passed through float it would become 16777216,
        // and ReadInt would store the wrong number.
        if (std::isfinite(value) && value != std::trunc(value))
        {
            float narrow = 0;
            if (ReadFloat(text, narrow))
            {
                // Widening a float to double is exact, so the cast in Reader::ReadFloat gives this
                // same float back. When the text does not fit a float, as with 1e-60, the parsed
                // double is kept instead.
                value = narrow;
            }
        }
        return json_sax_dom_parser::number_float(value, text);
    }

    // Keeps the library's message, shortened, and returns false to stop the parse. It is a
    // template because the library passes different exception types, for bad syntax and for
    // numbers too large to hold.
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& exception)
    {
        Error = exception.what();
        if (Error.size() > MAX_PARSE_ERROR)
        {
            Error = Error.substr(0, MAX_PARSE_ERROR) + "...";
        }
        return false;
    }
};

// Fills records from a parsed document. Methods report failure by false or null after setting
// _error; each caller on the way out then adds its own segment to _path. Neither field is reset,
// so a Reader serves one call of Data, and Message is meaningful only after that call has failed.
class Reader
{
public:
    // Builds the game named by the root's tag, or by place when there is no tag. Members may be
    // missing, and then keep the value the new object started with. On failure the half-filled
    // object is destroyed and null is returned.
    std::unique_ptr<UndoData> Data(const Json& root, Kind place)
    {
        if (!root.is_object())
        {
            Fail("the saved game must be an object, found " + std::string(KindOfValue(root)));
            return nullptr;
        }
        Kind kind = place;
        if (!ResolveKind(root, place, kind))
        {
            return nullptr;
        }
        std::unique_ptr<UndoData> data;
        // At most one of these is set, by Make, to the object that data owns. They tell the member
        // reader below which class was built and give access to its own members.
        KlondikeUndoData* klondike = nullptr;
        SpiderUndoData* spider = nullptr;
        FreecellUndoData* freecell = nullptr;
        TripeaksUndoData* tripeaks = nullptr;
        switch (kind)
        {
        case Kind::KlondikeUndoData:
            data = Make(klondike);
            break;
        case Kind::SpiderUndoData:
            data = Make(spider);
            break;
        case Kind::FreecellUndoData:
            data = Make(freecell);
            break;
        case Kind::TripeaksUndoData:
            data = Make(tripeaks);
            break;
        default:
            data = std::make_unique<UndoData>();
            break;
        }

        // Each member goes to the first branch that matches its key and class. "Rule" in a Spider
        // game finds klondike null, falls through to the end, and is treated as an unknown member
        // instead of a failure.
        const bool read = Members(
            root,
            [&](const std::string& key, const Json& value)
            {
                if (key == "IsCountable")
                {
                    return ReadBool(value, data->IsCountable);
                }
                if (key == "AvailableUndoCounts")
                {
                    return ReadInt(value, data->AvailableUndoCounts);
                }
                if (key == "Score")
                {
                    return ReadInt(value, data->Score);
                }
                if (key == "Steps")
                {
                    return ReadInt(value, data->Steps);
                }
                if (key == "Time")
                {
                    return ReadInt(value, data->Time);
                }
                if (key == "States")
                {
                    return ReadList(value, data->States, [this](const Json& element) { return States(element); });
                }
                if (key == "CardsNums")
                {
                    return ReadCardsNums(value, data->CardsNums);
                }
                if (key == "AceDeckCompletedCards")
                {
                    return ReadList(value, data->AceDeckCompletedCards,
                                    [this](const Json& element) { return Card(element); });
                }
                if (klondike != nullptr && key == "Rule")
                {
                    return ReadEnum(value, klondike->Rule, "DeckRule",
                                    {Enum::DeckRule::ONE_RULE, Enum::DeckRule::THREE_RULE});
                }
                if (spider != nullptr && key == "SuitsType")
                {
                    return ReadEnum(value, spider->SuitsType, "SpiderSuitsType",
                                    {Enum::SpiderSuitsType::OneSuit, Enum::SpiderSuitsType::TwoSuits,
                                     Enum::SpiderSuitsType::FourSuits});
                }
                if (freecell != nullptr && key == "AmountType")
                {
                    return ReadEnum(value, freecell->AmountType, "FreecellAmountType",
                                    {Enum::FreecellAmountType::OneFreeCell, Enum::FreecellAmountType::TwoFreeCell,
                                     Enum::FreecellAmountType::FourFreeCell});
                }
                if (freecell != nullptr && key == "Difficulty")
                {
                    return ReadEnum(value, freecell->Difficulty, "FreecellDifficultyType",
                                    {Enum::FreecellDifficultyType::Random, Enum::FreecellDifficultyType::Easy});
                }
                if (tripeaks != nullptr && key == "LayoutId")
                {
                    return ReadInt(value, tripeaks->LayoutId);
                }
                // Reached by unknown names and by members of another game class. They set nothing,
                // but a foreign class name inside them still refuses the text.
                return CheckIgnored(value);
            });
        return read ? std::move(data) : nullptr;
    }

    // "at States[2].DecksRecord[0]: reason", or the bare reason for the root.
    std::string Message() const
    {
        if (_path.empty())
        {
            return _error;
        }
        std::string where;
        // Segments were added from the inside out, so they are joined in reverse: "[0]",
        // "DecksRecord", "[2]", "States" becomes "States[2].DecksRecord[0]". An index follows its
        // list's name directly, without a dot.
        for (auto segment = _path.rbegin(); segment != _path.rend(); ++segment)
        {
            if (!where.empty() && segment->front() != '[')
            {
                where += '.';
            }
            where += *segment;
        }
        return "at " + where + ": " + _error;
    }

private:
    std::string _error;
    std::vector<std::string> _path; // innermost first; built only while a failure unwinds

    // Returns false so that callers can set the reason and leave in one statement. Methods that
    // return a pointer call it first and then return null.
    bool Fail(std::string reason)
    {
        _error = std::move(reason);
        return false;
    }

    // Creates a T and hands ownership to the result, while typed keeps a plain pointer to the same
    // object. That pointer is valid for as long as the returned game lives.
    template <class T> static std::unique_ptr<UndoData> Make(T*& typed)
    {
        auto data = std::make_unique<T>();
        typed = data.get();
        return data;
    }

    // Adds one step of the path and passes the failure on. Call it only when the read has failed,
    // as any segment left here ends up in the message.
    bool Within(std::string segment)
    {
        _path.push_back(std::move(segment));
        return false;
    }

    // Reads one snapshot. Its class is checked against its slot, not against the class of the game
    // around it.
    std::unique_ptr<UndoStates> States(const Json& value)
    {
        Kind kind = Kind::UndoStates;
        if (!RecordKind(value, Kind::UndoStates, "a snapshot", kind))
        {
            return nullptr;
        }
        // The class must be chosen before any member is read, because the members are set directly
        // on the new object. Both branches end up owned through the base pointer.
        std::unique_ptr<UndoStates> states =
            kind == Kind::TripeaksUndoStates ? std::make_unique<TripeaksUndoStates>() : std::make_unique<UndoStates>();
        const bool read = Members(value,
                                  [&](const std::string& key, const Json& member)
                                  {
                                      if (key == "IsTemp")
                                      {
                                          return ReadBool(member, states->IsTemp);
                                      }
                                      if (key == "DecksRecord")
                                      {
                                          return ReadList(member, states->DecksRecord,
                                                          [this](const Json& element) { return Deck(element); });
                                      }
                                      return CheckIgnored(member);
                                  });
        return read ? std::move(states) : nullptr;
    }

    // Reads one pile. An untagged object becomes a DeckRecord; the Tripeaks class is made only
    // when the tag says so.
    std::unique_ptr<DeckRecord> Deck(const Json& value)
    {
        Kind kind = Kind::DeckRecord;
        if (!RecordKind(value, Kind::DeckRecord, "a pile record", kind))
        {
            return nullptr;
        }
        std::unique_ptr<DeckRecord> deck =
            kind == Kind::TripeaksDeckRecord ? std::make_unique<TripeaksDeckRecord>() : std::make_unique<DeckRecord>();
        const bool read = Members(value,
                                  [&](const std::string& key, const Json& member)
                                  {
                                      if (key == "CardsRecord")
                                      {
                                          return ReadList(member, deck->CardsRecord,
                                                          [this](const Json& element) { return Card(element); });
                                      }
                                      if (key == "DeckNum")
                                      {
                                          return ReadInt(member, deck->DeckNum);
                                      }
                                      return CheckIgnored(member);
                                  });
        return read ? std::move(deck) : nullptr;
    }

    // Reads one card, for the piles as well as for AceDeckCompletedCards. A null in place of a
    // card is a failure, not an empty slot, so the lists built here hold no empty pointers.
    std::unique_ptr<CardRecord> Card(const Json& value)
    {
        Kind kind = Kind::CardRecord;
        if (!RecordKind(value, Kind::CardRecord, "a card record", kind))
        {
            return nullptr;
        }
        std::unique_ptr<CardRecord> card;
        TripeaksCardRecord* tripeaks = nullptr;
        if (kind == Kind::TripeaksCardRecord)
        {
            auto typed = std::make_unique<TripeaksCardRecord>();
            // Taken before the move, after which typed is empty. It stays null for a plain card,
            // so an InfoId found there is skipped.
            tripeaks = typed.get();
            card = std::move(typed);
        }
        else
        {
            card = std::make_unique<CardRecord>();
        }
        const bool read = Members(value,
                                  [&](const std::string& key, const Json& member)
                                  {
                                      if (key == "CardType")
                                      {
                                          return ReadInt(member, card->CardType);
                                      }
                                      if (key == "CardNumber")
                                      {
                                          return ReadInt(member, card->CardNumber);
                                      }
                                      if (key == "Number")
                                      {
                                          return ReadInt(member, card->Number);
                                      }
                                      if (key == "CardStatus")
                                      {
                                          return ReadInt(member, card->CardStatus);
                                      }
                                      if (key == "CardColor")
                                      {
                                          return ReadInt(member, card->CardColor);
                                      }
                                      if (key == "IsDraggable")
                                      {
                                          return ReadBool(member, card->IsDraggable);
                                      }
                                      if (key == "IndexZ")
                                      {
                                          return ReadInt(member, card->IndexZ);
                                      }
                                      if (key == "SiblingIndex")
                                      {
                                          return ReadInt(member, card->SiblingIndex);
                                      }
                                      if (key == "DeckNum")
                                      {
                                          return ReadInt(member, card->DeckNum);
                                      }
                                      if (key == "Pos")
                                      {
                                          return Position(member, card->Pos);
                                      }
                                      if (tripeaks != nullptr && key == "InfoId")
                                      {
                                          return ReadInt(member, tripeaks->InfoId);
                                      }
                                      return CheckIgnored(member);
                                  });
        return read ? std::move(card) : nullptr;
    }

    // Fills the card's own position in place, so an axis that is missing keeps its current value.
    // A failure may leave some axes set, which does no harm because Card then drops the whole
    // record.
    bool Position(const Json& value, CardPosition& pos)
    {
        Kind kind = Kind::CardPosition;
        if (!RecordKind(value, Kind::CardPosition, "a position", kind))
        {
            return false;
        }
        return Members(value,
                       [&](const std::string& key, const Json& member)
                       {
                           if (key == "X")
                           {
                               return ReadFloat(member, pos.X);
                           }
                           if (key == "Y")
                           {
                               return ReadFloat(member, pos.Y);
                           }
                           if (key == "Z")
                           {
                               return ReadFloat(member, pos.Z);
                           }
                           // VectorPosInt is derived from X, Y, Z and is not read back.
                           return CheckIgnored(member);
                       });
    }

    // Checks that the value is an object before its tag is looked up, and uses `what` to name the
    // expected record, as in "expected a card record, found null".
    bool RecordKind(const Json& value, Kind place, std::string_view what, Kind& kind)
    {
        if (!value.is_object())
        {
            return Fail("expected " + std::string(what) + ", found " + std::string(KindOfValue(value)));
        }
        return ResolveKind(value, place, kind);
    }

    // An object without "$type" is of the class of its place; a tagged one must be that class or a subclass.
    bool ResolveKind(const Json& object, Kind place, Kind& kind)
    {
        const auto tag = object.find(TYPE_KEY);
        if (tag == object.end())
        {
            kind = place;
            return true;
        }
        if (!tag->is_string())
        {
            return Fail("\"$type\" must be a string, found " + std::string(KindOfValue(*tag)));
        }
        // A reference into the document, not a copy. The view made by ClassName points into it, so
        // it must stay alive during the lookup.
        const std::string& text = tag->get_ref<const std::string&>();
        const std::optional<Kind> found = FindKind(ClassName(text));
        if (!found)
        {
            return Fail("unknown type " + Quote(text));
        }
        // Being in the table is not enough. A CardRecord in the States list is a known class, but
        // it is refused because neither it nor its base is UndoStates.
        if (!Fits(*found, place))
        {
            return Fail(std::string(NameOf(*found)) + " found where a " + std::string(NameOf(place)) + " belongs");
        }
        kind = *found;
        return true;
    }

    // Passes each member except the tag to readMember and stops at the first false, adding that
    // member's name to the path. The tag has been dealt with by ResolveKind before this is called.
    template <class F> bool Members(const Json& object, F readMember)
    {
        for (auto member = object.begin(); member != object.end(); ++member)
        {
            if (member.key() == TYPE_KEY)
            {
                continue;
            }
            if (!readMember(member.key(), member.value()))
            {
                return Within(member.key());
            }
        }
        return true;
    }

    // A list is {"$type": <any collection name>, "$values": [...]} or a plain array. Null when it is neither.
    const Json* ListElements(const Json& value)
    {
        if (value.is_array())
        {
            // The result points into the document, which must stay alive while the elements are
            // read.
            return &value;
        }
        if (!value.is_object())
        {
            Fail("expected a list, found " + std::string(KindOfValue(value)));
            return nullptr;
        }
        const auto values = value.find(VALUES_KEY);
        if (values == value.end())
        {
            Fail("expected a list, found an object without \"$values\"");
            return nullptr;
        }
        // Other members beside the elements set nothing, but they get the same check as unknown
        // members of a record.
        for (auto member = value.begin(); member != value.end(); ++member)
        {
            if (member.key() != TYPE_KEY && member.key() != VALUES_KEY && !CheckIgnored(member.value()))
            {
                Within(member.key());
                return nullptr;
            }
        }
        if (!values->is_array())
        {
            // The segment and the reason are kept apart, so adding the segment before the reason
            // gives the same message as the other order.
            Within(std::string(VALUES_KEY));
            Fail("expected an array, found " + std::string(KindOfValue(*values)));
            return nullptr;
        }
        return &*values;
    }

    // Replaces the list's contents with the elements in order; an empty array gives an empty list.
    // One bad element fails the whole list, since dropping it would shift all later records. The
    // list may then be partly filled, and the caller discards the record that owns it.
    template <class T, class F> bool ReadList(const Json& value, std::vector<std::unique_ptr<T>>& list, F readElement)
    {
        const Json* elements = ListElements(value);
        if (elements == nullptr)
        {
            return false;
        }
        list.clear();
        list.reserve(elements->size());
        for (std::size_t i = 0; i < elements->size(); ++i)
        {
            auto element = readElement((*elements)[i]);
            if (!element)
            {
                // Indexes count from 0, so the third snapshot appears as "[2]" in the message.
                return Within("[" + std::to_string(i) + "]");
            }
            list.push_back(std::move(element));
        }
        return true;
    }

    bool ReadCardsNums(const Json& value, std::optional<std::vector<int>>& numbers)
    {
        // Null means that there are no numbers at all, and an empty array gives an empty vector.
        // This mirrors what Writer::Data puts out for the two cases.
        if (value.is_null())
        {
            numbers.reset();
            return true;
        }
        const Json* elements = ListElements(value);
        if (elements == nullptr)
        {
            return false;
        }
        // The numbers go into a local vector first, so `numbers` changes only when all of them
        // were read.
        std::vector<int> read(elements->size());
        for (std::size_t i = 0; i < read.size(); ++i)
        {
            if (!ReadInt((*elements)[i], read[i]))
            {
                return Within("[" + std::to_string(i) + "]");
            }
        }
        numbers = std::move(read);
        return true;
    }

    // Takes JSON booleans only, so 1 or "true" is a failure.
    bool ReadBool(const Json& value, bool& out)
    {
        if (!value.is_boolean())
        {
            return Fail("expected true or false, found " + std::string(KindOfValue(value)));
        }
        out = value.get<bool>();
        return true;
    }

    // Accepts what fits 32 bits, whichever of the library's number types holds it, and leaves
    // `out` alone on failure. Values out of range are refused and not cut to the nearest limit.
    bool ReadInt(const Json& value, int& out)
    {
        constexpr auto MIN = std::numeric_limits<int32_t>::min();
        constexpr auto MAX = std::numeric_limits<int32_t>::max();
        switch (value.type())
        {
        // The parser uses this type for negative integers, so -2147483648 passes and -2147483649
        // fails.
        case Json::value_t::number_integer:
        {
            const auto number = value.get<std::int64_t>();
            if (number < MIN || number > MAX)
            {
                return Fail("integer " + std::to_string(number) + " is out of range");
            }
            out = static_cast<int>(number);
            return true;
        }
        // Integers without a minus sign arrive here. The limit is cast to unsigned so that both
        // sides compare as 64-bit values: 2147483647 passes and 2147483648 fails.
        case Json::value_t::number_unsigned:
        {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(MAX))
            {
                return Fail("integer " + std::to_string(number) + " is out of range");
            }
            out = static_cast<int>(number);
            return true;
        }
        // Whole numbers written with a point or exponent count as integers: 5.0 and 1e3 are read
        // as 5 and 1000, while 2.5 fails.
        case Json::value_t::number_float:
        {
            const double number = value.get<double>();
            if (!std::isfinite(number) || number != std::trunc(number))
            {
                return Fail("expected an integer, found a number with a fraction");
            }
            // Must come before the cast, which is undefined for a double that does not fit.
            // Integers too long for 64 bits also end here, because the parser turns them into
            // doubles.
            if (number < MIN || number > MAX)
            {
                return Fail("integer is out of range");
            }
            out = static_cast<int>(number);
            return true;
        }
        default:
            return Fail("expected an integer, found " + std::string(KindOfValue(value)));
        }
    }

    bool ReadFloat(const Json& value, float& out)
    {
        // Integers are welcome too, since the writer puts out whole floats without a point.
        if (!value.is_number())
        {
            return Fail("expected a number, found " + std::string(KindOfValue(value)));
        }
        const double number = value.get<double>();
        // Larger values are refused, as converting them to float would be undefined.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        {
            return Fail("number is out of the range of a float");
        }
        out = static_cast<float>(number);
        return true;
    }

    // Converts a number only if it matches one of the listed values, so an enum member cannot end
    // up holding a number without a name. An enum value added later must be added to the list at
    // the call as well, or games that use it will not load.
    template <class E>
    bool ReadEnum(const Json& value, E& out, std::string_view typeName, std::initializer_list<E> allowed)
    {
        int number = 0;
        if (!ReadInt(value, number))
        {
            return false;
        }
        for (E candidate : allowed)
        {
            if (static_cast<int>(candidate) == number)
            {
                out = candidate;
                return true;
            }
        }
        return Fail(std::to_string(number) + " is not a value of " + std::string(typeName));
    }

    // A member we do not read is skipped, but it may still not name a class outside the table. Walked with an
    // explicit stack, so nesting in stored text cannot exhaust the call stack.
    bool CheckIgnored(const Json& value)
    {
        // Numbers, strings, booleans and null cannot carry a tag, so there is nothing to check in
        // them.
        if (!value.is_structured())
        {
            return true;
        }
        // Holds the objects and arrays still to be visited, as pointers into the document. The
        // order of visits affects only which of several bad tags is reported.
        std::vector<const Json*> pending{&value};
        while (!pending.empty())
        {
            const Json* current = pending.back();
            pending.pop_back();
            if (current->is_object())
            {
                const auto tag = current->find(TYPE_KEY);
                // Collection tags are the writer's names and are never looked at.
                if (tag != current->end() && !current->contains(VALUES_KEY))
                {
                    if (!tag->is_string())
                    {
                        return Fail("\"$type\" must be a string, found " + std::string(KindOfValue(*tag)));
                    }
                    const std::string& text = tag->get_ref<const std::string&>();
                    const std::string_view name = ClassName(text);
                    // Any class in the table passes, whether or not it suits the place, because
                    // nothing is built from it. The integer vector has no row there and needs its
                    // own test; without it each written VectorPosInt would fail.
                    if (!FindKind(name) && !IsIntegerVector(name))
                    {
                        return Fail("unknown type " + Quote(text));
                    }
                }
            }
            // Runs for tagged lists as well: their own tag is left out of the check, but the
            // objects in "$values" are still examined. For an object the loop goes over the member
            // values.
            for (const Json& child : *current)
            {
                if (child.is_structured())
                {
                    pending.push_back(&child);
                }
            }
        }
        return true;
    }
};

// Matches exact types, so a class derived from one of these gives nullopt, as does a record class
// such as CardRecord.
std::optional<Kind> RootKind(const std::type_info& rootType)
{
    if (rootType == typeid(UndoData))
    {
        return Kind::UndoData;
    }
    if (rootType == typeid(KlondikeUndoData))
    {
        return Kind::KlondikeUndoData;
    }
    if (rootType == typeid(SpiderUndoData))
    {
        return Kind::SpiderUndoData;
    }
    if (rootType == typeid(FreecellUndoData))
    {
        return Kind::FreecellUndoData;
    }
    if (rootType == typeid(TripeaksUndoData))
    {
        return Kind::TripeaksUndoData;
    }
    return std::nullopt;
}

// Lets a failing path store its reason and return null in one statement. The caller may pass a
// null `error` when the reason is of no interest.
std::unique_ptr<UndoData> Failed(std::string* error, std::string reason)
{
    if (error != nullptr)
    {
        *error = std::move(reason);
    }
    return nullptr;
}

} // namespace

std::string SavedGameSerializer::Serialize(const UndoData& data)
{
    Writer writer;
    writer.Data(data);
    // Text is a member, so it is not moved out by itself; the explicit move avoids copying the
    // whole text.
    return std::move(writer.Text);
}

// Asks for the base class, so a tag of any of the five game classes is accepted and a root without
// a tag gives a plain UndoData.
std::unique_ptr<UndoData> SavedGameSerializer::Deserialize(std::string_view text, std::string* error)
{
    return Read(text, typeid(UndoData), error);
}

// Accepts rootType itself or a class based on it. The result is null on failure, with the reason
// in *error; on success *error is emptied, so an old message does not remain.
std::unique_ptr<UndoData> SavedGameSerializer::Read(std::string_view text, const std::type_info& rootType,
                                                    std::string* error)
{
    const std::optional<Kind> rootKind = RootKind(rootType);
    if (!rootKind)
    {
        return Failed(error, "the requested class is not a saved-game class");
    }
    try
    {
        // Declared before the builder and the reader because the builder keeps a reference to it,
        // and the reader's list pointers lead into it.
        Json root;
        DocumentBuilder builder(root);
        // Fails on anything but one complete JSON value, so trailing text after the closing brace
        // is refused too. The document is not looked at after a failed parse.
        if (!Json::sax_parse(text.begin(), text.end(), &builder))
        {
            return Failed(error, "not JSON text: " + builder.Error);
        }
        Reader reader;
        std::unique_ptr<UndoData> data = reader.Data(root, *rootKind);
        // Data returns null only after a reason was set, so Message has something to say here.
        if (!data)
        {
            return Failed(error, reader.Message());
        }
        if (error != nullptr)
        {
            error->clear();
        }
        return data;
    }
    catch (const std::exception& exception)
    {
        // Stored text must never take the game down, whatever the JSON library throws.
        return Failed(error, std::string("unreadable saved game: ") + exception.what());
    }
}

} // namespace Kerrowan::Controller
