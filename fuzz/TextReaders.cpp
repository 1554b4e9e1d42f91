// Readers that take one text: each must give a value or a refusal for any text, never crash, leak or trip a
// sanitizer, and what it gives must survive its own writer. One target per entry (FUZZ_READER names it).

#include "FuzzSupport.h"
#include "game/StatisticsRecord.h"
#include "services/AdsConfiguration.h"
#include "undo/SavedGameCheck.h"
#include "undo/SavedGameSerializer.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{

using namespace Kerrowan::Controller;

// Text that reads as Data must come back equal from its own writer, and a second writing must
// match the first exactly. The answer of SavedGameCheck is dropped: it only has to get through any
// state the reader lets in.
template <class Data> void ReadSavedGameAs(std::string_view text, const TableShape& shape)
{
    std::optional<Data> read = SavedGameSerializer::DeserializeAs<Data>(text);
    if (!read)
    {
        return;
    }
    // Both comparisons start from this text, not from the input, so an input that spells the same
    // values another way is no failure.
    const std::string written = SavedGameSerializer::Serialize(*read);
    const std::optional<Data> again = SavedGameSerializer::DeserializeAs<Data>(written);
    FUZZ_REQUIRE(again && *again == *read);
    FUZZ_REQUIRE(SavedGameSerializer::Serialize(*again) == written);
    SavedGameCheck::Problem(*read, shape);
}

// The text does not say which game it belongs to, so it is tried as each kind in turn; a refusal
// by one does not stop the rest.
void SavedGameText(std::string_view text)
{
    ReadSavedGameAs<KlondikeUndoData>(text, {52, 13, 4});
    ReadSavedGameAs<SpiderUndoData>(text, {104, 19, 2});
    ReadSavedGameAs<FreecellUndoData>(text, {52, 16, 4});
    ReadSavedGameAs<TripeaksUndoData>(text, {52, 3, 4});
    ReadSavedGameAs<UndoData>(text, {52, 13, 4});
}

// The record's text up to the first line break; each byte after it raises one event, the next eight its value.
void StatisticsRecordWithEvents(std::string_view input)
{
    // Without a line break the whole input is the record, and it is only parsed.
    const std::size_t split = input.find('\n');
    std::optional<StatisticsRecord> record = StatisticsRecord::Parse(input.substr(0, split));
    if (!record || split == std::string_view::npos)
    {
        return;
    }
    std::string_view events = input.substr(split + 1);
    while (!events.empty())
    {
        const unsigned char event = static_cast<unsigned char>(events.front());
        events.remove_prefix(1);
        // Fewer than eight bytes left give the value 0 and stay in the input as further events.
        // Twelve bytes make four events: the first takes one byte and eight for its value, the
        // last three take one byte each.
        int64_t value = 0;
        if (events.size() >= sizeof value)
        {
            std::memcpy(&value, events.data(), sizeof value);
            events.remove_prefix(sizeof value);
        }
        // The byte is unsigned, so the remainder is 0 to 9: 13 counts a won game, 255 adds a
        // score. A negative remainder would fall to the default.
        switch (event % 10)
        {
        case 0:
            record->CountSecond();
            break;
        case 1:
            record->CountMove();
            break;
        case 2:
            record->CountPlayedGame();
            break;
        case 3:
            record->CountWonGame();
            break;
        case 4:
            record->AddPlayedGamesTime(value);
            break;
        case 5:
            record->AddScore(value);
            break;
        case 6:
            record->UpdateAverageTime();
            break;
        case 7:
            record->UpdateAverageScore();
            break;
        case 8:
            record->OfferBestTime(value);
            break;
        default:
            record->OfferBestMoves(value);
            break;
        }
        // Checked after each event, not once at the end, so a failure points at the event just
        // applied.
        const std::optional<StatisticsRecord> stored = StatisticsRecord::Parse(record->Format());
        FUZZ_REQUIRE(stored && *stored == *record);
    }
}

// The result is used without a null test: LoadFromText has to give a container for any text,
// unlike ReadWhole below.
void LayoutFile(std::string_view text)
{
    const std::string written = TripeaksLayoutContainer::LoadFromText(text)->ToJson();
    FUZZ_REQUIRE(written.find("null") == std::string::npos);
    FUZZ_REQUIRE(TripeaksLayoutContainer::LoadFromText(written)->ToJson() == written);
}

// The layout editor's saved container: played only when it reads whole, and then what it writes reads whole again.
void SavedLayouts(std::string_view text)
{
    const std::filesystem::path file = FuzzSupport::Folder() / "saved-layouts.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::string problem;
    const auto read = TripeaksLayoutContainer::ReadWhole(file, problem);
    if (!read)
    {
        FUZZ_REQUIRE(!problem.empty());
        return;
    }
    // Kept before the save, which replaces the input in the same file; the second read therefore
    // sees only the writer's own text.
    const std::string written = read->ToJson();
    FUZZ_REQUIRE(read->SaveToFile(file));
    const auto again = TripeaksLayoutContainer::ReadWhole(file, problem);
    FUZZ_REQUIRE(again && again->ToJson() == written);
}

void AdSetup(std::string_view text)
{
    if (const std::optional<AdsConfiguration> read = AdsConfiguration::FromJson(std::string(text)))
    {
        FUZZ_REQUIRE(!std::isnan(read->interstitialDelayDuration));
    }
}

struct Reader
{
    std::string_view Name;
    void (*Read)(std::string_view text);
};

const Reader READERS[] = {
    {"saved_game_text", SavedGameText},
    {"statistics_record", StatisticsRecordWithEvents},
    {"layout_file", LayoutFile},
    {"saved_layouts", SavedLayouts},
    {"ad_setup", AdSetup},
};

// An unknown name stops the run at the first input, so a misspelt target cannot pass while reading
// nothing.
const Reader& ThisReader()
{
    for (const Reader& reader : READERS)
    {
        if (reader.Name == FUZZ_READER)
        {
            return reader;
        }
    }
    std::fprintf(stderr, "no reader named %s in TextReaders.cpp\n", FUZZ_READER);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::Debug::Init(FuzzSupport::Folder() / "logs", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Looked up once, on the first input; the reference stays good because the table is static.
    static const Reader& reader = ThisReader();
    reader.Read(FuzzSupport::Text(data, size));
    FuzzSupport::ForgetProblems();
    return 0;
}
