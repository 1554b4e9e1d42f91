#include "undo/SavedGameReader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

namespace Kerrowan::Controller
{

namespace
{

using Kerrowan::Model::CardPosition;
namespace Enum = Kerrowan::Model::Enum;

constexpr std::string_view TYPE_KEY = "$type";
constexpr std::string_view VALUES_KEY = "$values";
constexpr std::size_t MAX_QUOTED_TAG = 80;

// Stored text may hold anything; keep error lines short and on one line.
std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text.substr(0, MAX_QUOTED_TAG))
    {
        quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    if (text.size() > MAX_QUOTED_TAG)
    {
        quoted += "...";
    }
    return quoted + "\"";
}

enum class ValueKind
{
    Null,
    Boolean,
    Number,
    String,
    Object,
    Array,
};

std::string_view NameOf(ValueKind kind)
{
    switch (kind)
    {
    case ValueKind::Null:
        return "null";
    case ValueKind::Boolean:
        return "a boolean";
    case ValueKind::Number:
        return "a number";
    case ValueKind::String:
        return "a string";
    case ValueKind::Object:
        return "an object";
    case ValueKind::Array:
        return "an array";
    }
    return "a value";
}

std::string Found(std::string_view expected, ValueKind kind)
{
    return "expected " + std::string(expected) + ", found " + std::string(NameOf(kind));
}

bool HasFractionSyntax(std::string_view number)
{
    return number.find_first_of(".eE") != std::string_view::npos;
}

// Whether a JSON number that does not fit a floating-point type is too small (rather than too large) for it: the
// place of its first significant digit, with the exponent, is below the decimal point.
bool IsTiny(std::string_view number)
{
    std::size_t i = number.empty() || number[0] != '-' ? 0 : 1;
    long place = 0; // decimal exponent of the first significant digit, + 1
    bool significant = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
    {
        significant = significant || number[i] != '0';
        place += significant ? 1 : 0;
    }
    if (i < number.size() && number[i] == '.')
    {
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
        {
            if (!significant && number[i] == '0')
            {
                --place;
            }
            significant = significant || number[i] != '0';
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        i += i < number.size() && (number[i] == '-' || number[i] == '+') ? 1 : 0;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9' && exponent < 100000; ++i)
        {
            exponent = exponent * 10 + (number[i] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    return place + exponent <= 0;
}

template <class T> bool ParseFloating(std::string_view text, T& value)
{
#if defined(_LIBCPP_VERSION)
    // libc++ (the Android NDK's) reads no floating-point numbers with from_chars. strtod reads the same texts: the
    // writer's decimal point is the "C" one, the only one Android's C library has.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    T read = 0;
    if constexpr (std::is_same_v<T, float>)
    {
        read = std::strtof(copy.c_str(), &end);
    }
    else
    {
        read = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && !IsTiny(text)))
    {
        return false;
    }
    value = read;
    return true;
#else
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ptr != text.data() + text.size())
    {
        return false;
    }
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too small reads as zero, as it would through a double; too large is refused.
        value = 0;
        return IsTiny(text);
    }
    return result.ec == std::errc();
#endif
}

// A JSON number as an int32; false with the reason otherwise.
bool ParseInt(std::string_view text, int& value, std::string& reason)
{
    if (!HasFractionSyntax(text))
    {
        std::int64_t number = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        if (result.ec != std::errc() || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max())
        {
            reason = "integer " + std::string(text.substr(0, MAX_QUOTED_TAG)) + " is out of range";
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    double number = 0;
    if (!ParseFloating(text, number) || !std::isfinite(number) || number != std::trunc(number))
    {
        reason = "expected an integer, found a number with a fraction";
        return false;
    }
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    {
        reason = "integer is out of range";
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The text read as a float (not rounded to a double first), so that it gives back the float that was written.
bool ParseFloat(std::string_view text, float& value, std::string& reason)
{
    if (!ParseFloating(text, value) || !std::isfinite(value))
    {
        reason = "number is out of the range of a float";
        return false;
    }
    return true;
}

// An int member that only some classes have: read when it comes, judged once the object's class is known.
struct Deferred
{
    bool Seen = false;
    int Value = 0;
    std::string Error;
};

enum class SlotKind : std::uint8_t
{
    Ignored,    // skipped, but checked for class names outside the table
    Unchecked,  // skipped without a look (a list's own "$type")
    Bool,       // into a bool
    Int,        // into an int
    Float,      // into a float
    Deferred,   // into a Deferred
    Tag,        // the "$type" of a record
    IgnoredTag, // the "$type" of a skipped object
    List,       // a list member: {"$type", "$values"} or a plain array
    ListValues, // the "$values" of a list object
    Element,    // one element of a list
    Position,   // a card's position
};

enum class ElementKind : std::uint8_t
{
    Snapshot,
    Pile,
    Card,
    Number,
};

std::string_view NameOf(ElementKind kind)
{
    switch (kind)
    {
    case ElementKind::Snapshot:
        return "a snapshot";
    case ElementKind::Pile:
        return "a pile record";
    case ElementKind::Card:
        return "a card record";
    case ElementKind::Number:
        return "an integer";
    }
    return "a value";
}

// Where the value that comes next goes.
struct Slot
{
    SlotKind Kind = SlotKind::Ignored;
    ElementKind Element = ElementKind::Number; // List, ListValues, Element
    void* Target = nullptr;                    // bool*, int*, float*, Deferred*, or the list's vector
};

enum class FrameKind : std::uint8_t
{
    Root,
    Snapshot,
    Pile,
    Card,
    Position,
    ListObject,
    ListArray,
    IgnoredObject,
    IgnoredArray,
    UncheckedObject,
    UncheckedArray,
};

bool IsObject(FrameKind kind)
{
    return kind != FrameKind::ListArray && kind != FrameKind::IgnoredArray && kind != FrameKind::UncheckedArray;
}

bool IsRecord(FrameKind kind)
{
    return kind == FrameKind::Root || kind == FrameKind::Snapshot || kind == FrameKind::Pile ||
           kind == FrameKind::Card || kind == FrameKind::Position;
}

enum class TagState : std::uint8_t
{
    None,
    Known,
    Unknown,
    NotString,
};

struct Frame
{
    FrameKind Kind = FrameKind::Root;
    Slot Current;          // objects: where the member being read goes; arrays: where every element goes
    Slot List;             // list objects: the list their "$values" fills
    std::string Key;       // objects: the member being read
    std::size_t Count = 0; // arrays: elements begun
    bool SawValues = false;
    TagState Tag = TagState::None; // skipped objects: what their "$type" says
    ValueKind TagKind = ValueKind::String;
    std::string TagText;
};

// The members of each record as they come, before the record's class is known.
struct RootFields
{
    std::optional<RecordClass> Tag;
    UndoData Common;
    Deferred Rule;
    Deferred SuitsType;
    Deferred AmountType;
    Deferred Difficulty;
    Deferred LayoutId;
};

struct SnapshotFields
{
    std::optional<RecordClass> Tag;
    bool IsTemp = false;
    std::vector<AnyDeckRecord> Decks;
};

struct PileFields
{
    std::optional<RecordClass> Tag;
    std::vector<AnyCardRecord> Cards;
    int DeckNum = 0;
};

struct CardFields
{
    std::optional<RecordClass> Tag;
    TripeaksCardRecord Card; // the members of both card classes
    Deferred InfoId;
};

class Reader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Reader>
{
public:
    explicit Reader(RecordClass root) : _rootPlace(root) {}

    std::optional<AnySavedGame> Result;

    const std::string& Error() const { return _error; }
    bool Failed() const { return !_error.empty(); }

    // --- The parser's events.
    bool Null() { return Scalar(ValueKind::Null, {}); }
    bool Bool(bool value)
    {
        _bool = value;
        return Scalar(ValueKind::Boolean, {});
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return Scalar(ValueKind::Number, std::string_view(text, length));
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return Scalar(ValueKind::String, std::string_view(text, length));
    }
    bool Default() { return Fail("unexpected value"); } // numbers all come as RawNumber

    bool StartObject();
    bool Key(const char* text, rapidjson::SizeType length, bool);
    bool EndObject(rapidjson::SizeType);
    bool StartArray();
    bool EndArray(rapidjson::SizeType)
    {
        _frames.pop_back();
        return true;
    }

private:
    bool Scalar(ValueKind kind, std::string_view text);
    std::optional<Slot> BeginValue(ValueKind kind);
    bool BeginElement(Frame& list);
    Slot Resolve(Frame& frame, std::string_view key);
    bool ReadTag(std::string_view text, RecordClass place, std::optional<RecordClass>& tag);
    bool FinishObject(Frame& frame);
    bool FinishRoot();
    bool FinishSnapshot(Frame& list);
    bool FinishPile(Frame& list);
    bool FinishCard(Frame& list);
    template <class E>
    bool Judge(const Deferred& field, std::string_view member, E& out, std::string_view typeName,
               std::initializer_list<E> allowed);
    bool Judge(const Deferred& field, std::string_view member, int& out);

    void Push(FrameKind kind, Slot list = {})
    {
        Frame frame;
        frame.Kind = kind;
        frame.List = list;
        _frames.push_back(std::move(frame));
    }

    enum class PathEnd
    {
        Here,     // at the member being read
        AtObject, // at the object itself (its class, or a member judged at its end)
    };
    bool Fail(std::string reason, PathEnd end = PathEnd::Here, std::string_view member = {});

    RecordClass _rootPlace;
    std::vector<Frame> _frames;
    std::string _error;
    bool _bool = false;
    bool _rootSeen = false;
    std::size_t _cardRecords = 0;
    RootFields _root;
    SnapshotFields _snapshot;
    PileFields _pile;
    CardFields _card;
    CardPosition _position;
    std::optional<RecordClass> _positionTag;
};

bool Reader::Fail(std::string reason, PathEnd end, std::string_view member)
{
    if (Failed())
    {
        return false;
    }
    std::string where;
    const auto add = [&where](std::string_view segment)
    {
        if (!where.empty() && segment.front() != '[')
        {
            where += '.';
        }
        where += segment;
    };
    for (std::size_t i = 0; i < _frames.size(); ++i)
    {
        const Frame& frame = _frames[i];
        const bool top = i + 1 == _frames.size();
        if (frame.Kind == FrameKind::ListArray)
        {
            if (frame.Count > 0)
            {
                add("[" + std::to_string(frame.Count - 1) + "]");
            }
            continue;
        }
        if (frame.Key.empty() || (top && end == PathEnd::AtObject))
        {
            continue;
        }
        if (IsRecord(frame.Kind) || (frame.Kind == FrameKind::ListObject && (frame.Key != VALUES_KEY || top)))
        {
            add(frame.Key);
        }
    }
    if (!member.empty())
    {
        add(member);
    }
    _error = where.empty() ? std::move(reason) : "at " + where + ": " + reason;
    return false;
}

// What the value that begins now is for: the root, the member of the object being read or the next element.
std::optional<Slot> Reader::BeginValue(ValueKind kind)
{
    if (_frames.empty())
    {
        if (_rootSeen || kind != ValueKind::Object)
        {
            Fail("the saved game must be an object, found " + std::string(NameOf(kind)));
            return std::nullopt;
        }
        _rootSeen = true;
        return Slot{};
    }
    Frame& top = _frames.back();
    if (IsObject(top.Kind))
    {
        return top.Current;
    }
    if (top.Kind == FrameKind::ListArray && !BeginElement(top))
    {
        return std::nullopt;
    }
    return top.Current;
}

bool Reader::BeginElement(Frame& list)
{
    ++list.Count;
    std::size_t size = 0;
    std::size_t limit = SavedGameReader::MAX_CARDS_PER_LIST;
    std::string_view what = "cards";
    switch (list.Current.Element)
    {
    case ElementKind::Snapshot:
        size = static_cast<std::vector<AnyUndoStates>*>(list.Current.Target)->size();
        limit = SavedGameReader::MAX_SNAPSHOTS;
        what = "snapshots";
        break;
    case ElementKind::Pile:
        size = static_cast<std::vector<AnyDeckRecord>*>(list.Current.Target)->size();
        limit = SavedGameReader::MAX_PILES_PER_SNAPSHOT;
        what = "piles in a snapshot";
        break;
    case ElementKind::Card:
        size = static_cast<std::vector<AnyCardRecord>*>(list.Current.Target)->size();
        if (++_cardRecords > SavedGameReader::MAX_CARD_RECORDS)
        {
            return Fail("more than " + std::to_string(SavedGameReader::MAX_CARD_RECORDS) + " card records in all");
        }
        break;
    case ElementKind::Number:
        size = (*static_cast<std::optional<std::vector<int>>*>(list.Current.Target))->size();
        what = "card numbers";
        break;
    }
    if (size >= limit)
    {
        return Fail("more than " + std::to_string(limit) + " " + std::string(what) + " in one list");
    }
    return true;
}

bool Reader::Scalar(ValueKind kind, std::string_view text)
{
    const std::optional<Slot> slot = BeginValue(kind);
    if (!slot)
    {
        return false;
    }
    std::string reason;
    switch (slot->Kind)
    {
    case SlotKind::Ignored:
    case SlotKind::Unchecked:
        return true;
    case SlotKind::Bool:
        if (kind != ValueKind::Boolean)
        {
            return Fail(Found("true or false", kind));
        }
        *static_cast<bool*>(slot->Target) = _bool;
        return true;
    case SlotKind::Int:
        if (kind != ValueKind::Number)
        {
            return Fail(Found("an integer", kind));
        }
        return ParseInt(text, *static_cast<int*>(slot->Target), reason) || Fail(reason);
    case SlotKind::Float:
        if (kind != ValueKind::Number)
        {
            return Fail(Found("a number", kind));
        }
        return ParseFloat(text, *static_cast<float*>(slot->Target), reason) || Fail(reason);
    case SlotKind::Deferred:
    {
        auto& field = *static_cast<Deferred*>(slot->Target);
        field = Deferred{true, 0, {}};
        if (kind != ValueKind::Number)
        {
            field.Error = Found("an integer", kind);
        }
        else if (!ParseInt(text, field.Value, field.Error))
        {
            field.Value = 0;
        }
        return true;
    }
    case SlotKind::Tag:
    {
        if (kind != ValueKind::String)
        {
            return Fail("\"$type\" must be a string, found " + std::string(NameOf(kind)), PathEnd::AtObject);
        }
        Frame& frame = _frames.back();
        switch (frame.Kind)
        {
        case FrameKind::Root:
            return ReadTag(text, _rootPlace, _root.Tag);
        case FrameKind::Snapshot:
            return ReadTag(text, RecordClass::UndoStates, _snapshot.Tag);
        case FrameKind::Pile:
            return ReadTag(text, RecordClass::DeckRecord, _pile.Tag);
        case FrameKind::Card:
            return ReadTag(text, RecordClass::CardRecord, _card.Tag);
        default:
            return ReadTag(text, RecordClass::CardPosition, _positionTag);
        }
    }
    case SlotKind::IgnoredTag:
    {
        Frame& frame = _frames.back();
        frame.TagKind = kind;
        if (kind != ValueKind::String)
        {
            frame.Tag = TagState::NotString;
            return true;
        }
        const bool known = RecordClasses::FromTag(text) || RecordClasses::IsIntegerVectorTag(text);
        frame.Tag = known ? TagState::Known : TagState::Unknown;
        frame.TagText = known ? std::string() : std::string(text.substr(0, MAX_QUOTED_TAG + 1));
        return true;
    }
    case SlotKind::List:
        if (kind == ValueKind::Null && slot->Element == ElementKind::Number)
        {
            static_cast<std::optional<std::vector<int>>*>(slot->Target)->reset();
            return true;
        }
        return Fail(Found("a list", kind));
    case SlotKind::ListValues:
        return Fail(Found("an array", kind));
    case SlotKind::Element:
        if (slot->Element != ElementKind::Number || kind != ValueKind::Number)
        {
            return Fail(Found(NameOf(slot->Element), kind));
        }
        {
            int number = 0;
            if (!ParseInt(text, number, reason))
            {
                return Fail(reason);
            }
            auto& numbers = *static_cast<std::optional<std::vector<int>>*>(slot->Target);
            numbers->push_back(number);
            return true;
        }
    case SlotKind::Position:
        return Fail(Found("a position", kind));
    }
    return Fail("unexpected value");
}

bool Reader::ReadTag(std::string_view text, RecordClass place, std::optional<RecordClass>& tag)
{
    const std::optional<RecordClass> found = RecordClasses::FromTag(text);
    if (!found)
    {
        return Fail("unknown type " + Quote(text), PathEnd::AtObject);
    }
    if (!RecordClasses::Fits(*found, place))
    {
        return Fail(std::string(RecordClasses::NameOf(*found)) + " found where a " +
                        std::string(RecordClasses::NameOf(place)) + " belongs",
                    PathEnd::AtObject);
    }
    tag = found;
    return true;
}

bool Reader::StartObject()
{
    const std::optional<Slot> slot = BeginValue(ValueKind::Object);
    if (!slot)
    {
        return false;
    }
    if (_frames.empty())
    {
        _root = RootFields{};
        Push(FrameKind::Root);
        return true;
    }
    switch (slot->Kind)
    {
    case SlotKind::Deferred:
        *static_cast<Deferred*>(slot->Target) = Deferred{true, 0, Found("an integer", ValueKind::Object)};
        Push(FrameKind::IgnoredObject);
        return true;
    case SlotKind::IgnoredTag:
        _frames.back().Tag = TagState::NotString;
        _frames.back().TagKind = ValueKind::Object;
        Push(FrameKind::IgnoredObject);
        return true;
    case SlotKind::Ignored:
        Push(FrameKind::IgnoredObject);
        return true;
    case SlotKind::Unchecked:
        Push(FrameKind::UncheckedObject);
        return true;
    case SlotKind::Tag:
        return Fail("\"$type\" must be a string, found an object", PathEnd::AtObject);
    case SlotKind::Bool:
        return Fail(Found("true or false", ValueKind::Object));
    case SlotKind::Int:
        return Fail(Found("an integer", ValueKind::Object));
    case SlotKind::Float:
        return Fail(Found("a number", ValueKind::Object));
    case SlotKind::List:
        Push(FrameKind::ListObject, *slot);
        return true;
    case SlotKind::ListValues:
        return Fail(Found("an array", ValueKind::Object));
    case SlotKind::Element:
        switch (slot->Element)
        {
        case ElementKind::Snapshot:
            _snapshot = SnapshotFields{};
            Push(FrameKind::Snapshot);
            return true;
        case ElementKind::Pile:
            _pile = PileFields{};
            Push(FrameKind::Pile);
            return true;
        case ElementKind::Card:
            _card = CardFields{};
            Push(FrameKind::Card);
            return true;
        case ElementKind::Number:
            return Fail(Found("an integer", ValueKind::Object));
        }
        break;
    case SlotKind::Position:
        _position = CardPosition();
        _positionTag.reset();
        Push(FrameKind::Position);
        return true;
    }
    return Fail("unexpected object");
}

bool Reader::StartArray()
{
    const std::optional<Slot> slot = BeginValue(ValueKind::Array);
    if (!slot)
    {
        return false;
    }
    const auto startList = [this](Slot list) // a copy: the push below may move the frame it came from
    {
        switch (list.Element)
        {
        case ElementKind::Snapshot:
            static_cast<std::vector<AnyUndoStates>*>(list.Target)->clear();
            break;
        case ElementKind::Pile:
            static_cast<std::vector<AnyDeckRecord>*>(list.Target)->clear();
            break;
        case ElementKind::Card:
            static_cast<std::vector<AnyCardRecord>*>(list.Target)->clear();
            break;
        case ElementKind::Number:
            static_cast<std::optional<std::vector<int>>*>(list.Target)->emplace();
            break;
        }
        Push(FrameKind::ListArray);
        _frames.back().Current = Slot{SlotKind::Element, list.Element, list.Target};
        return true;
    };
    switch (slot->Kind)
    {
    case SlotKind::Deferred:
        *static_cast<Deferred*>(slot->Target) = Deferred{true, 0, Found("an integer", ValueKind::Array)};
        Push(FrameKind::IgnoredArray);
        return true;
    case SlotKind::IgnoredTag:
        _frames.back().Tag = TagState::NotString;
        _frames.back().TagKind = ValueKind::Array;
        Push(FrameKind::IgnoredArray);
        return true;
    case SlotKind::Ignored:
        Push(FrameKind::IgnoredArray);
        return true;
    case SlotKind::Unchecked:
        Push(FrameKind::UncheckedArray);
        return true;
    case SlotKind::Tag:
        return Fail("\"$type\" must be a string, found an array", PathEnd::AtObject);
    case SlotKind::Bool:
        return Fail(Found("true or false", ValueKind::Array));
    case SlotKind::Int:
        return Fail(Found("an integer", ValueKind::Array));
    case SlotKind::Float:
        return Fail(Found("a number", ValueKind::Array));
    case SlotKind::List:
        return startList(*slot);
    case SlotKind::ListValues:
        _frames.back().SawValues = true;
        return startList(_frames.back().List);
    case SlotKind::Element:
        return Fail(Found(NameOf(slot->Element), ValueKind::Array));
    case SlotKind::Position:
        return Fail(Found("a position", ValueKind::Array));
    }
    return Fail("unexpected array");
}

bool Reader::Key(const char* text, rapidjson::SizeType length, bool)
{
    Frame& frame = _frames.back();
    const std::string_view key(text, length);
    frame.Key.assign(key);
    frame.Current = Resolve(frame, key);
    return true;
}

Slot Reader::Resolve(Frame& frame, std::string_view key)
{
    const auto slot = [](SlotKind kind, void* target, ElementKind element = ElementKind::Number) {
        return Slot{kind, element, target};
    };
    switch (frame.Kind)
    {
    case FrameKind::Root:
    {
        UndoData& data = _root.Common;
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Tag, nullptr);
        }
        if (key == "IsCountable")
        {
            return slot(SlotKind::Bool, &data.IsCountable);
        }
        if (key == "AvailableUndoCounts")
        {
            return slot(SlotKind::Int, &data.AvailableUndoCounts);
        }
        if (key == "Score")
        {
            return slot(SlotKind::Int, &data.Score);
        }
        if (key == "Steps")
        {
            return slot(SlotKind::Int, &data.Steps);
        }
        if (key == "Time")
        {
            return slot(SlotKind::Int, &data.Time);
        }
        if (key == "States")
        {
            return slot(SlotKind::List, &data.States, ElementKind::Snapshot);
        }
        if (key == "CardsNums")
        {
            return slot(SlotKind::List, &data.CardsNums, ElementKind::Number);
        }
        if (key == "AceDeckCompletedCards")
        {
            return slot(SlotKind::List, &data.AceDeckCompletedCards, ElementKind::Card);
        }
        if (key == "Rule")
        {
            return slot(SlotKind::Deferred, &_root.Rule);
        }
        if (key == "SuitsType")
        {
            return slot(SlotKind::Deferred, &_root.SuitsType);
        }
        if (key == "AmountType")
        {
            return slot(SlotKind::Deferred, &_root.AmountType);
        }
        if (key == "Difficulty")
        {
            return slot(SlotKind::Deferred, &_root.Difficulty);
        }
        if (key == "LayoutId")
        {
            return slot(SlotKind::Deferred, &_root.LayoutId);
        }
        return {};
    }
    case FrameKind::Snapshot:
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Tag, nullptr);
        }
        if (key == "IsTemp")
        {
            return slot(SlotKind::Bool, &_snapshot.IsTemp);
        }
        if (key == "DecksRecord")
        {
            return slot(SlotKind::List, &_snapshot.Decks, ElementKind::Pile);
        }
        return {};
    case FrameKind::Pile:
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Tag, nullptr);
        }
        if (key == "CardsRecord")
        {
            return slot(SlotKind::List, &_pile.Cards, ElementKind::Card);
        }
        if (key == "DeckNum")
        {
            return slot(SlotKind::Int, &_pile.DeckNum);
        }
        return {};
    case FrameKind::Card:
    {
        TripeaksCardRecord& card = _card.Card;
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Tag, nullptr);
        }
        if (key == "IsDraggable")
        {
            return slot(SlotKind::Bool, &card.IsDraggable);
        }
        if (key == "Pos")
        {
            return slot(SlotKind::Position, nullptr);
        }
        if (key == "InfoId")
        {
            return slot(SlotKind::Deferred, &_card.InfoId);
        }
        struct IntMember
        {
            std::string_view Name;
            int CardRecord::*Member;
        };
        static constexpr IntMember INT_MEMBERS[] = {
            {"CardType", &CardRecord::CardType},
            {"CardNumber", &CardRecord::CardNumber},
            {"Number", &CardRecord::Number},
            {"CardStatus", &CardRecord::CardStatus},
            {"CardColor", &CardRecord::CardColor},
            {"IndexZ", &CardRecord::IndexZ},
            {"SiblingIndex", &CardRecord::SiblingIndex},
            {"DeckNum", &CardRecord::DeckNum},
        };
        for (const IntMember& member : INT_MEMBERS)
        {
            if (key == member.Name)
            {
                return slot(SlotKind::Int, &(card.*member.Member));
            }
        }
        return {};
    }
    case FrameKind::Position:
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Tag, nullptr);
        }
        if (key == "X")
        {
            return slot(SlotKind::Float, &_position.X);
        }
        if (key == "Y")
        {
            return slot(SlotKind::Float, &_position.Y);
        }
        if (key == "Z")
        {
            return slot(SlotKind::Float, &_position.Z);
        }
        // VectorPosInt is derived from X, Y, Z and is not read back.
        return {};
    case FrameKind::ListObject:
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::Unchecked, nullptr); // collection tags are the writer's names, never looked at
        }
        if (key == VALUES_KEY)
        {
            return Slot{SlotKind::ListValues, frame.List.Element, frame.List.Target};
        }
        return {};
    case FrameKind::IgnoredObject:
        if (key == TYPE_KEY)
        {
            return slot(SlotKind::IgnoredTag, nullptr);
        }
        if (key == VALUES_KEY)
        {
            frame.SawValues = true;
        }
        return {};
    default:
        return slot(SlotKind::Unchecked, nullptr);
    }
}

bool Reader::EndObject(rapidjson::SizeType)
{
    const bool finished = FinishObject(_frames.back());
    _frames.pop_back();
    return finished;
}

bool Reader::FinishObject(Frame& frame)
{
    switch (frame.Kind)
    {
    case FrameKind::Root:
        return FinishRoot();
    case FrameKind::Snapshot:
        return FinishSnapshot(_frames[_frames.size() - 2]);
    case FrameKind::Pile:
        return FinishPile(_frames[_frames.size() - 2]);
    case FrameKind::Card:
        return FinishCard(_frames[_frames.size() - 2]);
    case FrameKind::Position:
        _card.Card.Pos = _position;
        return true;
    case FrameKind::ListObject:
        return frame.SawValues || Fail("expected a list, found an object without \"$values\"", PathEnd::AtObject);
    case FrameKind::IgnoredObject:
        // Collection objects carry the writer's own names; any other object must name one of our classes.
        if (frame.SawValues)
        {
            return true;
        }
        if (frame.Tag == TagState::NotString)
        {
            return Fail("\"$type\" must be a string, found " + std::string(NameOf(frame.TagKind)));
        }
        if (frame.Tag == TagState::Unknown)
        {
            return Fail("unknown type " + Quote(frame.TagText));
        }
        return true;
    default:
        return true;
    }
}

bool Reader::Judge(const Deferred& field, std::string_view member, int& out)
{
    if (!field.Seen)
    {
        return true;
    }
    if (!field.Error.empty())
    {
        return Fail(field.Error, PathEnd::AtObject, member);
    }
    out = field.Value;
    return true;
}

template <class E>
bool Reader::Judge(const Deferred& field, std::string_view member, E& out, std::string_view typeName,
                   std::initializer_list<E> allowed)
{
    int number = static_cast<int>(out);
    if (!Judge(field, member, number))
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
    return Fail(std::to_string(number) + " is not a value of " + std::string(typeName), PathEnd::AtObject, member);
}

bool Reader::FinishRoot()
{
    switch (_root.Tag.value_or(_rootPlace))
    {
    case RecordClass::KlondikeUndoData:
    {
        KlondikeUndoData data;
        static_cast<UndoData&>(data) = std::move(_root.Common);
        if (!Judge(_root.Rule, "Rule", data.Rule, "DeckRule", {Enum::DeckRule::ONE_RULE, Enum::DeckRule::THREE_RULE}))
        {
            return false;
        }
        Result = std::move(data);
        return true;
    }
    case RecordClass::SpiderUndoData:
    {
        SpiderUndoData data;
        static_cast<UndoData&>(data) = std::move(_root.Common);
        if (!Judge(_root.SuitsType, "SuitsType", data.SuitsType, "SpiderSuitsType",
                   {Enum::SpiderSuitsType::OneSuit, Enum::SpiderSuitsType::TwoSuits, Enum::SpiderSuitsType::FourSuits}))
        {
            return false;
        }
        Result = std::move(data);
        return true;
    }
    case RecordClass::FreecellUndoData:
    {
        FreecellUndoData data;
        static_cast<UndoData&>(data) = std::move(_root.Common);
        if (!Judge(_root.AmountType, "AmountType", data.AmountType, "FreecellAmountType",
                   {Enum::FreecellAmountType::OneFreeCell, Enum::FreecellAmountType::TwoFreeCell,
                    Enum::FreecellAmountType::FourFreeCell}) ||
            !Judge(_root.Difficulty, "Difficulty", data.Difficulty, "FreecellDifficultyType",
                   {Enum::FreecellDifficultyType::Random, Enum::FreecellDifficultyType::Easy}))
        {
            return false;
        }
        Result = std::move(data);
        return true;
    }
    case RecordClass::TripeaksUndoData:
    {
        TripeaksUndoData data;
        static_cast<UndoData&>(data) = std::move(_root.Common);
        if (!Judge(_root.LayoutId, "LayoutId", data.LayoutId))
        {
            return false;
        }
        Result = std::move(data);
        return true;
    }
    default:
        Result = std::move(_root.Common);
        return true;
    }
}

bool Reader::FinishSnapshot(Frame& list)
{
    auto& states = *static_cast<std::vector<AnyUndoStates>*>(list.Current.Target);
    if (_snapshot.Tag == RecordClass::TripeaksUndoStates)
    {
        TripeaksUndoStates snapshot;
        snapshot.IsTemp = _snapshot.IsTemp;
        snapshot.DecksRecord = std::move(_snapshot.Decks);
        states.emplace_back(std::move(snapshot));
        return true;
    }
    UndoStates snapshot;
    snapshot.IsTemp = _snapshot.IsTemp;
    snapshot.DecksRecord = std::move(_snapshot.Decks);
    states.emplace_back(std::move(snapshot));
    return true;
}

bool Reader::FinishPile(Frame& list)
{
    auto& piles = *static_cast<std::vector<AnyDeckRecord>*>(list.Current.Target);
    if (_pile.Tag == RecordClass::TripeaksDeckRecord)
    {
        TripeaksDeckRecord pile;
        pile.CardsRecord = std::move(_pile.Cards);
        pile.DeckNum = _pile.DeckNum;
        piles.emplace_back(std::move(pile));
        return true;
    }
    DeckRecord pile;
    pile.CardsRecord = std::move(_pile.Cards);
    pile.DeckNum = _pile.DeckNum;
    piles.emplace_back(std::move(pile));
    return true;
}

bool Reader::FinishCard(Frame& list)
{
    auto& cards = *static_cast<std::vector<AnyCardRecord>*>(list.Current.Target);
    if (_card.Tag == RecordClass::TripeaksCardRecord)
    {
        if (!Judge(_card.InfoId, "InfoId", _card.Card.InfoId))
        {
            return false;
        }
        cards.emplace_back(_card.Card);
        return true;
    }
    cards.emplace_back(static_cast<const CardRecord&>(_card.Card));
    return true;
}

} // namespace

std::optional<AnySavedGame> SavedGameReader::Read(std::string_view text, RecordClass root, std::string* error)
{
    const auto failed = [error](std::string reason) -> std::optional<AnySavedGame>
    {
        if (error != nullptr)
        {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    if (!RecordClasses::Fits(root, RecordClass::UndoData))
    {
        return failed("the requested class is not a saved-game class");
    }
    if (text.size() > MAX_TEXT_BYTES)
    {
        return failed("the text is " + std::to_string(text.size()) + " bytes, more than the " +
                      std::to_string(MAX_TEXT_BYTES >> 20) + " MiB a saved game may take");
    }
    Reader reader(root);
    rapidjson::Reader parser;
    rapidjson::MemoryStream stream(text.data(), text.size());
    constexpr unsigned FLAGS =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult parsed = parser.Parse<FLAGS>(stream, reader);
    if (reader.Failed())
    {
        return failed(reader.Error());
    }
    if (parsed.IsError())
    {
        return failed("not JSON text: " + std::string(rapidjson::GetParseError_En(parsed.Code())) + " (at byte " +
                      std::to_string(parsed.Offset()) + ")");
    }
    // The stream reads a zero byte as its end; anything after the saved game is not part of it.
    if (stream.Tell() != text.size() || !reader.Result)
    {
        return failed("not JSON text: something follows the saved game (at byte " + std::to_string(stream.Tell()) +
                      ")");
    }
    if (error != nullptr)
    {
        error->clear();
    }
    return std::move(reader.Result);
}

} // namespace Kerrowan::Controller
