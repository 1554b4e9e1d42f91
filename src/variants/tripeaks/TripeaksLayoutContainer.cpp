/*
 * Reads layout JSON into a container, writes it back, chooses the layout in play and keeps the set
 * of active ids. Loading runs from the file's text through Parse, ReadLayout and ReadSlot;
 * problems are collected as text, which LoadFromText logs and ReadWhole turns into a refusal of
 * the file. GetLayoutsSettings compares stored ids with Layouts, so it has to run after loading,
 * and it fills the ActiveLayouts that SetRandomLayout draws from. Slot lookups go through
 * CurrentLayout, a pointer into Layouts, so a layout must be selected before them.
 */
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

using Model::TripeaksCardPositionInfo;
using Model::TripeaksLayoutData;

namespace
{

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view LOG_TAG = "Tripeaks layouts: ";
// A slot lies on the table, whose reference area is 1080 x 1920 units; anything far past it is not a position (and
// past a float's range it would read as infinity and be written back as null).
constexpr double MAX_COORDINATE = 100000;
// The active set is a handful of layout ids; stored text far longer than that is not one.
constexpr std::size_t MAX_ACTIVE_LAYOUTS_BYTES = 64 * 1024;

std::string Message(std::string_view text)
{
    std::string line(LOG_TAG);
    line += text;
    return line;
}

// Accepts JSON integers only: 5.0 is refused because the parser stores it as a floating-point
// number. The library keeps parsed non-negative integers as unsigned and negative ones as signed,
// so each kind is range-checked in its own 64-bit type before the cast; 3000000000 is above
// 2147483647 and gives nullopt instead of a wrapped id.
std::optional<int> AsInt(const Json& value)
{
    if (!value.is_number_integer())
    {
        return std::nullopt;
    }
    if (value.is_number_unsigned())
    {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// One bad element rejects the whole list: [1, 2, "3"] gives nullopt, not {1, 2}. An empty array is
// a valid empty list, and the callers decide what that means.
std::optional<std::vector<int>> AsIntList(const Json& value)
{
    if (!value.is_array())
    {
        return std::nullopt;
    }
    std::vector<int> list;
    list.reserve(value.size());
    for (const auto& element : value)
    {
        auto number = AsInt(element);
        if (!number)
        {
            return std::nullopt;
        }
        list.push_back(*number);
    }
    return list;
}

// A missing key and a value that is no int both give nullopt, so the callers' messages have to
// cover both cases.
std::optional<int> IntField(const Json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() ? AsInt(*found) : std::nullopt;
}

// Absent means the given default; present but not a bool is an error.
std::optional<bool> BoolField(const Json& object, const char* key, bool absentValue)
{
    auto found = object.find(key);
    if (found == object.end())
    {
        return absentValue;
    }
    return found->is_boolean() ? std::optional<bool>(found->get<bool>()) : std::nullopt;
}

// A missing optional coordinate reads as 0, but one that is present must still be a number in
// range: a Z given as text fails the slot although Z may be left out.
std::optional<float> CoordinateField(const Json& object, const char* key, bool required)
{
    auto found = object.find(key);
    if (found == object.end())
    {
        return required ? std::nullopt : std::optional<float>(0.0f);
    }
    if (!found->is_number())
    {
        return std::nullopt;
    }
    const double value = found->get<double>();
    // The negated comparison also refuses NaN, for which <= is false; exactly 100000 still passes.
    if (!(std::fabs(value) <= MAX_COORDINATE))
    {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// nullopt with `error` set when the slot is malformed.
std::optional<TripeaksCardPositionInfo> ReadSlot(const Json& object, std::string& error)
{
    if (!object.is_object())
    {
        error = "a slot is not an object";
        return std::nullopt;
    }
    auto layer = IntField(object, "Layer");
    auto id = IntField(object, "Id");
    if (!layer || !id)
    {
        error = "a slot lacks an integer Layer or Id";
        return std::nullopt;
    }
    TripeaksCardPositionInfo info(*id);
    info.Layer = *layer;

    auto position = object.find("AnchoredPos");
    if (position == object.end() || !position->is_object())
    {
        error = "slot " + std::to_string(*id) + " has no AnchoredPos object";
        return std::nullopt;
    }
    auto x = CoordinateField(*position, "X", true);
    auto y = CoordinateField(*position, "Y", true);
    auto z = CoordinateField(*position, "Z", false);
    if (!x || !y || !z)
    {
        error = "slot " + std::to_string(*id) + " has a position without numeric X and Y within " +
                std::to_string(static_cast<int>(MAX_COORDINATE)) + " of the origin";
        return std::nullopt;
    }
    info.AnchoredPos = Model::CardPosition(*x, *y, *z);

    // A missing or null OverlapsId leaves the pointer null, while [] gives an empty list. SlotJson
    // keeps the two apart by writing the key only for a non-null pointer.
    auto covers = object.find("OverlapsId");
    if (covers != object.end() && !covers->is_null())
    {
        auto list = AsIntList(*covers);
        if (!list)
        {
            error = "slot " + std::to_string(*id) + " has an OverlapsId that is not a list of integers";
            return std::nullopt;
        }
        info.OverlapsId = std::make_shared<std::vector<int>>(std::move(*list));
    }
    return info;
}

// Stops at the first problem and leaves its text in `error`, so a single malformed slot costs the
// whole layout.
std::optional<TripeaksLayoutData> ReadLayout(const Json& object, std::string& error)
{
    if (!object.is_object())
    {
        error = "not an object";
        return std::nullopt;
    }
    auto layoutId = IntField(object, "LayoutId");
    auto isDefault = BoolField(object, "IsDefault", false);
    auto isEnabled = BoolField(object, "IsEnabled", true);
    if (!layoutId || !isDefault || !isEnabled)
    {
        error = "it needs an integer LayoutId and boolean IsDefault/IsEnabled";
        return std::nullopt;
    }
    TripeaksLayoutData layout;
    layout.LayoutId = *layoutId;
    layout.IsDefault = *isDefault;
    layout.IsEnabled = *isEnabled;
    // The implied path goes in first, so a missing or non-string Preview keeps it and is no error.
    // ToJson relies on this when it leaves the usual path out.
    layout.Preview = TripeaksLayoutData::PreviewPath(*layoutId);
    if (auto preview = object.find("Preview"); preview != object.end() && preview->is_string())
    {
        layout.Preview = preview->get<std::string>();
    }

    auto infos = object.find("Infos");
    if (infos == object.end() || infos->is_null())
    {
        return layout;
    }
    if (!infos->is_array())
    {
        error = "Infos is not a list";
        return std::nullopt;
    }
    // Tested before any slot is read: 51 slots pass, 52 fail.
    if (infos->size() > static_cast<std::size_t>(TripeaksLayoutData::MAX_SLOTS))
    {
        error = std::to_string(infos->size()) + " slots, more than the " +
                std::to_string(TripeaksLayoutData::MAX_SLOTS) + " cards a deal can fill";
        return std::nullopt;
    }
    // The optional must hold a list before push_back can reach it; this also turns [] into a
    // present, empty list rather than an absent one.
    layout.Infos.emplace();
    for (const auto& slot : *infos)
    {
        auto info = ReadSlot(slot, error);
        if (!info)
        {
            return std::nullopt;
        }
        layout.Infos->push_back(std::move(*info));
    }
    return layout;
}

// Whole numbers are written as integers, the form the editor stores.
OrderedJson CoordinateJson(float value)
{
    // -150.0 is written as -150, while 12.5 stays 12.5. The finite test and the 1e9 bound keep the
    // cast well inside the range of long long; without them it would be undefined for infinity or
    // huge values.
    if (std::isfinite(value) && std::nearbyint(value) == value && std::fabs(value) < 1e9f)
    {
        return static_cast<long long>(value);
    }
    return value;
}

OrderedJson SlotJson(const TripeaksCardPositionInfo& info)
{
    OrderedJson slot;
    slot["Layer"] = info.Layer;
    slot["Id"] = info.Id;
    // The library turns a braced list of pairs that each start with a string into an object.
    // OrderedJson keeps keys in the order of insertion, so every slot is written with its fields
    // in the same order.
    slot["AnchoredPos"] = {{"X", CoordinateJson(info.AnchoredPos.X)},
                           {"Y", CoordinateJson(info.AnchoredPos.Y)},
                           {"Z", CoordinateJson(info.AnchoredPos.Z)}};
    if (info.OverlapsId)
    {
        slot["OverlapsId"] = *info.OverlapsId;
    }
    return slot;
}

// Parsing with exceptions off marks bad text as discarded, so unreadable text ends as nullopt and
// nothing is thrown. Repeats collapse: [3, 1, 3] gives {1, 3}. An empty array gives an empty set,
// which GetLayoutsSettings handles as a case of its own.
std::optional<std::set<int>> ParseIdSet(const std::string& text)
{
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded())
    {
        return std::nullopt;
    }
    auto list = AsIntList(parsed);
    if (!list)
    {
        return std::nullopt;
    }
    return std::set<int>(list->begin(), list->end());
}

// Every problem is named in `problems`: the text as a whole, or one entry, which is then left out.
std::unique_ptr<TripeaksLayoutContainer> Parse(std::string_view json, std::vector<std::string>& problems)
{
    auto container = std::make_unique<TripeaksLayoutContainer>();
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    // The order of these tests matters: operator[] with a key throws on a value such as a list or
    // a number, and on an object without the key it would insert one, so the object and contains
    // tests come first.
    if (root.is_discarded() || !root.is_object() || !root.contains("Layouts") || !root["Layouts"].is_array())
    {
        problems.emplace_back("the layout data is not an object with a \"Layouts\" list; no layouts loaded.");
        return container;
    }
    int index = 0;
    for (const auto& entry : root["Layouts"])
    {
        std::string error;
        auto layout = ReadLayout(entry, error);
        // Only layouts already accepted count as taken: the first valid entry with an id wins, and
        // the id of a skipped entry stays free for a later one.
        if (layout && container->HasLayout(layout->LayoutId))
        {
            error = "its LayoutId " + std::to_string(layout->LayoutId) + " is taken by an earlier layout";
            layout.reset();
        }
        if (!layout)
        {
            problems.push_back("layout entry " + std::to_string(index) + " skipped: " + error + ".");
        }
        else
        {
            container->Layouts.push_back(std::move(*layout));
        }
        // Skipped entries are counted too, from 0, so the number in a message is the entry's place
        // in the JSON list.
        ++index;
    }
    return container;
}

bool ReadText(const std::filesystem::path& file, std::string& text)
{
    std::optional<std::string> read = Platform::AssetFile::ReadAll(file);
    if (!read)
    {
        return false;
    }
    text = std::move(*read);
    return true;
}

} // namespace

// Returns a container even when the file cannot be read, so callers learn of a failure from empty
// Layouts, not from a null pointer.
std::unique_ptr<TripeaksLayoutContainer> TripeaksLayoutContainer::LoadFromFile(const std::filesystem::path& file)
{
    std::string text;
    if (!ReadText(file, text))
    {
        Platform::Debug::LogError(Message("cannot open " + file.string() + "; no layouts loaded."));
        return std::make_unique<TripeaksLayoutContainer>();
    }
    return LoadFromText(text);
}

std::unique_ptr<TripeaksLayoutContainer> TripeaksLayoutContainer::LoadFromText(std::string_view json)
{
    std::vector<std::string> problems;
    auto container = Parse(json, problems);
    for (const std::string& problem : problems)
    {
        Platform::Debug::LogError(Message(problem));
    }
    return container;
}

// Uses the same Parse as the lenient loaders but takes one problem as failure and reports only the
// first. For a file of ten entries with one malformed, LoadFromText gives nine layouts and this
// gives null, so a partly read file is not mistaken for a complete one.
std::unique_ptr<TripeaksLayoutContainer> TripeaksLayoutContainer::ReadWhole(const std::filesystem::path& file,
                                                                            std::string& problem)
{
    std::string text;
    if (!ReadText(file, text))
    {
        problem = "the file cannot be opened";
        return nullptr;
    }
    std::vector<std::string> problems;
    auto container = Parse(text, problems);
    if (!problems.empty())
    {
        problem = problems.front();
        return nullptr;
    }
    if (container->Layouts.empty())
    {
        problem = "it holds no layouts";
        return nullptr;
    }
    return container;
}

std::filesystem::path TripeaksLayoutContainer::ShippedFile()
{
    return Platform::Application::DataPath() / FOLDER / FILE_NAME;
}

std::filesystem::path TripeaksLayoutContainer::SavedFile()
{
    return Platform::Application::PersistentDataPath() / FOLDER / FILE_NAME;
}

// Does not return null, because the fallback is the lenient LoadFromFile, where a malformed entry
// costs only that layout. The container may still be empty, and it comes back with no
// CurrentLayout and no ActiveLayouts; the settings and selection methods fill those in.
std::unique_ptr<TripeaksLayoutContainer> TripeaksLayoutContainer::LoadInPlay()
{
    const std::filesystem::path saved = SavedFile();
    if (Platform::AssetFile::Exists(saved))
    {
        std::string problem;
        if (auto container = ReadWhole(saved, problem))
        {
            Platform::Debug::Log(Message("playing the layouts saved in " + saved.string() + "."));
            return container;
        }
        Platform::Debug::LogError(Message("the saved layouts in " + saved.string() + " do not read (" + problem +
                                          "); the shipped layouts are played."));
    }
    return LoadFromFile(ShippedFile());
}

// Builds the outer text by hand and dumps each slot compactly, which is what puts a slot on one
// line. Each separator is written before its item, so the last item has no comma after it; Parse
// would refuse the text otherwise.
std::string TripeaksLayoutContainer::ToJson() const
{
    std::string text = "{\n  \"Layouts\": [";
    for (std::size_t i = 0; i < Layouts.size(); ++i)
    {
        const auto& layout = Layouts[i];
        text += i == 0 ? "\n" : ",\n";
        text += "    {\n";
        text += "      \"LayoutId\": " + std::to_string(layout.LayoutId) + ",\n";
        text += std::string("      \"IsDefault\": ") + (layout.IsDefault ? "true" : "false") + ",\n";
        text += std::string("      \"IsEnabled\": ") + (layout.IsEnabled ? "true" : "false");
        // The usual picture path is implied by the id; only a different one is stored.
        if (!layout.Preview.empty() && layout.Preview != TripeaksLayoutData::PreviewPath(layout.LayoutId))
        {
            // dump adds the quotes and escapes the path; a quote or backslash copied in raw would
            // break the JSON.
            text += ",\n      \"Preview\": " + OrderedJson(layout.Preview).dump();
        }
        // An absent list writes no key and an empty one writes [], so reading the text back
        // restores the same state.
        if (layout.Infos)
        {
            text += ",\n      \"Infos\": [";
            for (std::size_t s = 0; s < layout.Infos->size(); ++s)
            {
                text += s == 0 ? "\n        " : ",\n        ";
                text += SlotJson((*layout.Infos)[s]).dump();
            }
            text += layout.Infos->empty() ? "]" : "\n      ]";
        }
        text += "\n    }";
    }
    text += Layouts.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

bool TripeaksLayoutContainer::SaveToFile(const std::filesystem::path& file) const
{
    std::string error;
    if (!Platform::AtomicFile::Write(file, ToJson(), &error))
    {
        Platform::Debug::LogError(Message(error + "; the file is left as it was."));
        return false;
    }
    return true;
}

// Settles ActiveLayouts from the preference store. With layouts 1 to 5 and a stored [1, 2, 9], the
// set becomes {1, 2} and the warning counts one ignored id; the store keeps the 9 until
// SaveLayouts next runs. Every path past the empty-Layouts check ends with at least one active id.
void TripeaksLayoutContainer::GetLayoutsSettings()
{
    const std::string key(TRIPEAKS_LAYOUTS);
    if (Layouts.empty())
    {
        // Saving now would wipe the player's choice because the layout data failed to load.
        ActiveLayouts.clear();
        Platform::Debug::LogError(Message("no layouts loaded; the stored active set is left as it is."));
        return;
    }
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        ActiveLayouts.clear();
        for (const auto& layout : Layouts)
        {
            ActiveLayouts.insert(layout.LayoutId);
        }
        SaveLayouts();
        return;
    }
    // The size is tested before the text is fetched, so an oversized value is neither fetched nor
    // parsed here and is handled like unreadable text.
    const std::size_t bytes = Platform::PlayerPrefs::ValueBytes(key);
    auto stored = bytes <= MAX_ACTIVE_LAYOUTS_BYTES ? ParseIdSet(Platform::PlayerPrefs::GetString(key)) : std::nullopt;
    if (!stored)
    {
        ActivateAllLayouts("the stored \"TripeaksLayouts\" is not a JSON array of integers");
        return;
    }
    if (stored->empty())
    {
        ActivateAllLayouts("the stored \"TripeaksLayouts\" set is empty");
        return;
    }
    std::set<int> known;
    for (int id : *stored)
    {
        if (HasLayout(id))
        {
            known.insert(id);
        }
    }
    if (known.empty())
    {
        ActivateAllLayouts("the stored \"TripeaksLayouts\" set names no existing layout");
        return;
    }
    // Both sides are sets, so a repeated id such as [2, 2] is not counted as unknown.
    if (known.size() != stored->size())
    {
        Platform::Debug::LogWarning(Message("ignoring " + std::to_string(stored->size() - known.size()) +
                                            " stored active id(s) that match no layout."));
    }
    ActiveLayouts = std::move(known);
}

// Writes the ids in ascending order, such as [1,2,5], the form ParseIdSet reads. An empty set is
// written as [], which the next GetLayoutsSettings turns into every layout being active.
void TripeaksLayoutContainer::SaveLayouts() const
{
    Platform::PlayerPrefs::SetString(std::string(TRIPEAKS_LAYOUTS), Json(ActiveLayouts).dump());
}

bool TripeaksLayoutContainer::IsActiveLayout(int id) const
{
    return ActiveLayouts.contains(id);
}

// Counts active ids, not loaded layouts, so it is also true when nothing is active.
bool TripeaksLayoutContainer::HasOneOrLessLayout() const
{
    return ActiveLayouts.size() < 2;
}

// Changes the set in memory only, as RemoveLayout does; SaveLayouts has to follow for the choice
// to last. The id is not compared with Layouts, and SetRandomLayout falls back to the first layout
// if it draws an unknown one.
bool TripeaksLayoutContainer::AddLayout(int id)
{
    return ActiveLayouts.insert(id).second;
}

// Lets even the last active id go; HasOneOrLessLayout is the test to make beforehand.
bool TripeaksLayoutContainer::RemoveLayout(int id)
{
    return ActiveLayouts.erase(id) > 0;
}

void TripeaksLayoutContainer::SetDefaultLayout()
{
    // The loop variable must be a reference, since its address is kept in CurrentLayout and the
    // address of a copy would dangle.
    for (auto& layout : Layouts)
    {
        if (layout.IsDefault)
        {
            CurrentLayout = &layout;
            return;
        }
    }
    CurrentLayout = FirstLayoutOrNull("no layout is marked default");
}

void TripeaksLayoutContainer::SetRandomLayout()
{
    if (ActiveLayouts.empty())
    {
        CurrentLayout = FirstLayoutOrNull("no active layout to draw from");
        return;
    }
    const int count = static_cast<int>(ActiveLayouts.size());
    // The clamp keeps the index inside the set even if Range could return its upper bound: with
    // {2, 5, 7} the index stays 0 to 2 and picks 2, 5 or 7. The empty set has already returned, so
    // count - 1 is at least 0, as clamp needs.
    const int index = std::clamp(Platform::Random::Range(0, count), 0, count - 1);
    const int id = *std::next(ActiveLayouts.begin(), index);
    if (auto* layout = LoadLayout(id))
    {
        CurrentLayout = layout;
        return;
    }
    CurrentLayout = FirstLayoutOrNull("the drawn layout id " + std::to_string(id) + " matches no layout");
}

bool TripeaksLayoutContainer::SetCurrentLayout(int id)
{
    if (auto* layout = LoadLayout(id))
    {
        CurrentLayout = layout;
        return true;
    }
    Platform::Debug::LogWarning(
        Message("no layout has id " + std::to_string(id) + "; the layout in play stays as it was."));
    return false;
}

bool TripeaksLayoutContainer::HasLayout(int id) const
{
    return std::any_of(Layouts.begin(), Layouts.end(), [id](const auto& layout) { return layout.LayoutId == id; });
}

// With no layout in play this gives a default-constructed slot and an error line; with one, an
// unknown id gives that layout's own DefaultInfo and logs nothing.
TripeaksCardPositionInfo TripeaksLayoutContainer::GetInfoById(int id) const
{
    if (!CurrentLayout)
    {
        Platform::Debug::LogError(Message("slot lookup with no layout in play."));
        return {};
    }
    return CurrentLayout->GetInfoById(id);
}

TripeaksCardPositionInfo TripeaksLayoutContainer::GetInfoByIndex(int positionIndex) const
{
    if (!CurrentLayout)
    {
        Platform::Debug::LogError(Message("slot lookup with no layout in play."));
        return {};
    }
    return CurrentLayout->GetInfoByindex(positionIndex);
}

// Infos starts as a present, empty list, so slots can be appended at once. Preview stays empty and
// CurrentLayout is not touched; selecting the new layout is a separate step.
TripeaksLayoutData& TripeaksLayoutContainer::CreateNewPuzzle()
{
    const auto count = static_cast<int>(Layouts.size());
    TripeaksLayoutData layout;
    layout.LayoutId = count + 1;
    layout.IsDefault = count == 0;
    layout.IsEnabled = true;
    layout.Infos.emplace();
    Layouts.push_back(std::move(layout));
    return Layouts.back();
}

// Searches the layouts in memory; it reads no file and leaves CurrentLayout alone. The pointer
// leads into Layouts, so edits made through it change the container itself.
TripeaksLayoutData* TripeaksLayoutContainer::LoadLayout(int id)
{
    auto found =
        std::find_if(Layouts.begin(), Layouts.end(), [id](const auto& layout) { return layout.LayoutId == id; });
    return found != Layouts.end() ? &*found : nullptr;
}

// An unknown id does nothing and logs nothing. If the cleared layout is the one in play,
// CurrentLayout stays valid and its lookups then return DefaultInfo.
void TripeaksLayoutContainer::ClearLayoutById(int id)
{
    if (auto* layout = LoadLayout(id))
    {
        layout->Infos.emplace();
    }
}

// Overwrites the stored set as well as the one in memory. GetLayoutsSettings calls it only once
// Layouts is known to be non-empty, so the set saved here is not empty either.
void TripeaksLayoutContainer::ActivateAllLayouts(std::string_view reason)
{
    Platform::Debug::LogError(Message(std::string(reason) + "; every layout is active again."));
    ActiveLayouts.clear();
    for (const auto& layout : Layouts)
    {
        ActiveLayouts.insert(layout.LayoutId);
    }
    SaveLayouts();
}

// `reason` is a clause without closing punctuation, because the outcome is joined to it. A null
// result ends up in CurrentLayout, which is why the slot lookups test that pointer.
TripeaksLayoutData* TripeaksLayoutContainer::FirstLayoutOrNull(std::string_view reason)
{
    if (Layouts.empty())
    {
        Platform::Debug::LogError(Message(std::string(reason) + " and no layouts are loaded; no layout in play."));
        return nullptr;
    }
    Platform::Debug::LogWarning(Message(std::string(reason) + "; using the first layout (id " +
                                        std::to_string(Layouts.front().LayoutId) + ")."));
    return &Layouts.front();
}

} // namespace Kerrowan::Controller
