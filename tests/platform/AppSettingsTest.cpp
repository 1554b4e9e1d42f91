/*
 * Writes small settings files into a temporary folder, loads them and checks both the resulting
 * values and the problems that were logged. AppSettings::Load changes the settings that Current
 * and ResolvePath use, and Debug keeps its own list of problems, so both are shared between tests
 * and are reset around each one. A bad value or key costs only itself and the load still succeeds,
 * while a file that cannot be used as a whole makes Load return false with the defaults in place.
 * TakeRecentProblems empties the list it returns, so each call reports only what was logged since
 * the one before.
 */
#include "platform/storage/AppSettings.h"
#include "platform/storage/Debug.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using Platform::AppSettings;
using Platform::Debug;

namespace
{

class AppSettingsTest : public ::testing::Test
{
protected:
    // Throws away problems logged before the test, since the tests compare exact counts.
    void SetUp() override { Debug::TakeRecentProblems(); }
    // Loading a file that does not exist puts the shared settings back to their defaults, so no
    // test inherits the values of another.
    void TearDown() override { AppSettings::Load(_folder / "absent.json"); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned and loaded. Binary mode keeps line ends as given, which the PEM
    // comparison relies on.
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::path file = _folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    TempFolder _folder;
};

// Counts lines, not occurrences: a line that holds the text twice counts once.
int LinesContaining(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Checks a sample of fields from each section. The numbers are compared exactly, so a changed
// default in the settings has to be changed here too.
void ExpectDefaults(const AppSettings& settings)
{
    EXPECT_EQ(settings.ads.sdkKey, "");
    EXPECT_EQ(settings.ads.test.initSeconds, 0.5);
    EXPECT_EQ(settings.ads.test.fillRate, 1.0);
    EXPECT_EQ(settings.ads.test.revenue, 0.002);
    EXPECT_EQ(settings.ads.test.country, "US");
    EXPECT_EQ(settings.ads.test.adSeconds, 5);
    EXPECT_EQ(settings.reporting.apiBaseUrl, "");
    EXPECT_EQ(settings.reporting.apiToken, "");
    EXPECT_EQ(settings.companion.userId, "");
    EXPECT_EQ(settings.remoteConfig.source, "");
}

const char* PEM =
    "-----BEGIN PUBLIC KEY-----\nMIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA\n-----END PUBLIC KEY-----\n";

} // namespace

TEST_F(AppSettingsTest, MissingFileGivesDefaults)
{
    // Without the Required argument a missing file is a normal case: the load succeeds and logs
    // nothing.
    EXPECT_TRUE(AppSettings::Load(_folder / "settings.json"));
    ExpectDefaults(AppSettings::Current());
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST_F(AppSettingsTest, GivenKeysAreReadAndAbsentKeysKeepTheirDefaults)
{
    const auto file = Write("settings.json", R"({
        "ads": { "sdkKey": "sdk-1", "test": { "fillRate": 0.25, "country": "DE", "adSeconds": 3 } },
        "reporting": { "apiBaseUrl": "https://api.example.test", "apiToken": "tok" },
        "companion": { "userId": "u-7", "refCode": "R" },
        "remoteConfig": { "source": "remote.json" }
    })");
    ASSERT_TRUE(AppSettings::Load(file));
    const AppSettings& settings = AppSettings::Current();
    EXPECT_EQ(settings.ads.sdkKey, "sdk-1");
    EXPECT_EQ(settings.ads.test.fillRate, 0.25);
    EXPECT_EQ(settings.ads.test.country, "DE");
    EXPECT_EQ(settings.ads.test.adSeconds, 3);
    // This key is absent from a section that is present, so defaults are kept key by key, not
    // section by section.
    EXPECT_EQ(settings.ads.test.loadSeconds, 1.0);
    EXPECT_EQ(settings.ads.bannerUnitId, "");
    EXPECT_EQ(settings.reporting.apiBaseUrl, "https://api.example.test");
    EXPECT_EQ(settings.reporting.apiToken, "tok");
    EXPECT_EQ(settings.reporting.adsInfoUrl, "");
    EXPECT_EQ(settings.companion.userId, "u-7");
    EXPECT_EQ(settings.companion.refCode, "R");
    EXPECT_EQ(settings.remoteConfig.source, "remote.json");
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST_F(AppSettingsTest, UnknownKeysAreWarnedOnceEachAndIgnored)
{
    const auto file = Write("settings.json", R"({
        "ads": { "sdkKey": "k", "colour": "red", "test": { "speed": 2 } },
        "extras": { "a": 1 }
    })");
    ASSERT_TRUE(AppSettings::Load(file));
    EXPECT_EQ(AppSettings::Current().ads.sdkKey, "k");
    const auto problems = Debug::TakeRecentProblems();
    // One line each for a key in a section, a key in a nested section and a whole section. The
    // total of three also shows that the key inside 'extras' gets no line of its own.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(LinesContaining(problems, "'ads.colour'"), 1);
    EXPECT_EQ(LinesContaining(problems, "'ads.test.speed'"), 1);
    EXPECT_EQ(LinesContaining(problems, "'extras'"), 1);
}

TEST_F(AppSettingsTest, WrongTypesKeepTheDefaultAndNeverLogTheValue)
{
    // Three mismatches: a number where text belongs, text where a number belongs, and text where a
    // whole section belongs. Each leaves the defaults in place without failing the load.
    const auto file = Write("settings.json", R"({
        "ads": { "sdkKey": 31337, "test": { "fillRate": "SECRET-RATE" } },
        "reporting": "SECRET-SECTION"
    })");
    ASSERT_TRUE(AppSettings::Load(file));
    ExpectDefaults(AppSettings::Current());
    const auto problems = Debug::TakeRecentProblems();
    EXPECT_EQ(LinesContaining(problems, "'ads.sdkKey'"), 1);
    EXPECT_EQ(LinesContaining(problems, "'ads.test.fillRate'"), 1);
    EXPECT_EQ(LinesContaining(problems, "'reporting'"), 1);
    // The log may name the key but not repeat what was in it, because a misplaced value could be a
    // token or a key. Both text and number values are looked for.
    EXPECT_EQ(LinesContaining(problems, "SECRET"), 0);
    EXPECT_EQ(LinesContaining(problems, "31337"), 0);
}

TEST_F(AppSettingsTest, NumbersOutOfTheirRangeKeepTheDefault)
{
    // Four values lie outside their ranges and bring one problem each. The last two, 3600 and 0,
    // are accepted, so those limits belong to the range.
    const auto file = Write("settings.json", R"({
        "ads": { "test": { "fillRate": 1.5, "initSeconds": 1e300, "adSeconds": -1, "revenue": 1e12,
                           "loadSeconds": 3600, "displayFailureRate": 0 } }
    })");
    ASSERT_TRUE(AppSettings::Load(file));
    const AppSettings& settings = AppSettings::Current();
    EXPECT_EQ(settings.ads.test.fillRate, 1.0);
    EXPECT_EQ(settings.ads.test.initSeconds, 0.5);
    EXPECT_EQ(settings.ads.test.adSeconds, 5);
    EXPECT_EQ(settings.ads.test.revenue, 0.002);
    EXPECT_EQ(settings.ads.test.loadSeconds, 3600) << "at the bound";
    EXPECT_EQ(settings.ads.test.displayFailureRate, 0);
    const auto problems = Debug::TakeRecentProblems();
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(LinesContaining(problems, "'ads.test.initSeconds' in"), 1);
    // This is how C++ streams print 1e300 by default, so the check would notice the number being
    // written to the log.
    EXPECT_EQ(LinesContaining(problems, "1e+300"), 0) << "values are never logged";
}

TEST_F(AppSettingsTest, AFolderOrAMissingFileThatWasAskedForIsOneErrorNamingIt)
{
    // Required tells Load that the caller insists on the file, which turns a missing one from a
    // normal case into an error.
    struct Case
    {
        std::filesystem::path File;
        bool Required;
        const char* Reason;
    };
    std::filesystem::create_directories(_folder / "folder.json");
    // A folder is refused with or without Required; the absent file is listed only with it, since
    // without it the load succeeds.
    for (const Case& c :
         {Case{_folder / "folder.json", false, "is a folder"}, Case{_folder / "folder.json", true, "is a folder"},
          Case{_folder / "absent.json", true, "does not exist"}})
    {
        EXPECT_FALSE(AppSettings::Load(c.File, c.Required)) << c.File;
        ExpectDefaults(AppSettings::Current());
        const auto problems = Debug::TakeRecentProblems();
        ASSERT_EQ(problems.size(), 1u) << c.File;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the line begins with the prefix.
        EXPECT_EQ(problems[0].rfind("error: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.File.string()), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.Reason), std::string::npos) << problems[0];
    }
}

TEST_F(AppSettingsTest, TextThatIsNotAJsonObjectIsRejectedNamingTheFile)
{
    // An object that is cut off, valid JSON that is an array, and an empty file. The first holds a
    // token, so a parser message that quoted its input would be caught by the SECRET check below.
    for (const char* text : {R"({ "reporting": { "apiToken": "SECRET-TOKEN" )", "[1, 2]", ""})
    {
        const auto file = Write("broken.json", text);
        EXPECT_FALSE(AppSettings::Load(file)) << text;
        ExpectDefaults(AppSettings::Current());
        const auto problems = Debug::TakeRecentProblems();
        // An assert, because the lines below index the first problem.
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0].rfind("error: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find("SECRET"), std::string::npos) << problems[0];
    }
}

TEST_F(AppSettingsTest, PemKeysAreInlineOrReadFromAFileBesideTheSettings)
{
    Write("client.pem", PEM);
    // A leading @ names a file to read, and anything else is the key itself. The doubled backslash
    // puts the two characters \n into the file, which JSON needs for a line break inside a string;
    // the parser turns them into a real one.
    const auto file = Write("settings.json", std::string(R"({ "reporting": {
        "clientPublicKey": "@client.pem", "serverPublicKey": )") +
                                                 "\"" + "-----BEGIN PUBLIC KEY-----\\nAAAA\\n" + "\" } }");
    ASSERT_TRUE(AppSettings::Load(file));
    // The key equals the file's text including its last line break, so nothing is trimmed.
    EXPECT_EQ(AppSettings::Current().reporting.clientPublicKey, PEM);
    EXPECT_EQ(AppSettings::Current().reporting.serverPublicKey, "-----BEGIN PUBLIC KEY-----\nAAAA\n");
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST_F(AppSettingsTest, PemKeyNamesThatAreNoPlainFileAreRefusedWithoutReadingThem)
{
    // The first is a device that never reaches an end, so reading it whole would not finish; the
    // second is a folder. The kind of file therefore has to be checked before any reading.
    for (const char* named : {"@/dev/zero", "@keys"})
    {
        SCOPED_TRACE(named);
        std::filesystem::create_directories(_folder / "keys");
        const auto file =
            Write("settings.json", std::string(R"({ "reporting": { "clientPublicKey": ")") + named + R"(" } })");
        // A refused key file does not fail the load: the key stays at its default and one problem
        // is logged.
        ASSERT_TRUE(AppSettings::Load(file));
        EXPECT_EQ(AppSettings::Current().reporting.clientPublicKey, "");
        const auto problems = Debug::TakeRecentProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("not a file"), std::string::npos) << problems[0];
    }
}

TEST_F(AppSettingsTest, MissingPemFileIsAnErrorAndLeavesTheKeyEmpty)
{
    // As with other single bad values the load itself succeeds, so the logged line is what tells
    // of it. It has to name both the file and the setting that asked for it.
    const auto file = Write("settings.json", R"({ "reporting": { "serverPublicKey": "@keys/none.pem" } })");
    ASSERT_TRUE(AppSettings::Load(file));
    EXPECT_EQ(AppSettings::Current().reporting.serverPublicKey, "");
    const auto problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("none.pem"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("'reporting.serverPublicKey'"), std::string::npos) << problems[0];
}

TEST_F(AppSettingsTest, FilesNamedInTheSettingsAreFoundBesideThem)
{
    // ResolvePath works from the folder of the last loaded file, so a load has to come first. Only
    // a relative name is joined to that folder; an absolute path, a web address and an empty name
    // come back unchanged.
    ASSERT_TRUE(AppSettings::Load(Write("settings.json", "{}")));
    EXPECT_EQ(AppSettings::ResolvePath("ca.pem"), (_folder / "ca.pem").string());
    EXPECT_EQ(AppSettings::ResolvePath("/etc/ca.pem"), "/etc/ca.pem");
    EXPECT_EQ(AppSettings::ResolvePath("https://config.example.test/v1"), "https://config.example.test/v1");
    EXPECT_EQ(AppSettings::ResolvePath(""), "");
}
