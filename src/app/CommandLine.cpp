/*
 * Turns argv into AppOptions in two stages: CLI11 first reads the raw values, mostly into locals,
 * then Parse checks them in turn and copies them over, stopping at the first problem. Headless,
 * Frames, Verbose and Network are bound straight to the options, and other fields are filled
 * between checks, so after a refusal the options may be half changed and are of use only when
 * Parse returns nothing. The size and safe-area parsers accept plain digits with nothing around
 * them. ParseSize also serves the script command that resizes the window.
 */
#include "app/CommandLine.h"

#include "game/DealSettings.h"
#include "platform/storage/Debug.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef SOLITAIRE_VERSION
#define SOLITAIRE_VERSION "0.0.0"
#endif

namespace
{

constexpr int USAGE_ERROR = 2;
// Looked up in the scene list like a typed name, so --dev is refused as an unknown scene when the
// list lacks it.
constexpr const char* DEVELOPER_MENU = "DevMenu";

// Hands back the exit code so that a check can report and leave in one return statement.
int Refuse(const std::string& message)
{
    Platform::Debug::LogError(message);
    return USAGE_ERROR;
}

// `last` stands before the final name only: A, B, C with " or " gives "A, B or C". One name stands
// alone, and no names give an empty string.
std::string Join(const std::vector<std::string>& names, const std::string& last)
{
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
        {
            joined += i + 1 == names.size() ? last : ", ";
        }
        joined += names[i];
    }
    return joined;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Sizes are compared first because this form of std::equal reads b for the whole length of a
    // without checking its end.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // std::tolower is undefined for negative values,
                                                  // which a plain char can hold for non-ASCII letters;
                                                  // hence the cast.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Takes the whole range or nothing: "1280" passes, while "99", "16385" and "12a" fail. `side` may
// already hold the number when the range check fails.
bool ParseSide(const char* first, const char* last, int& side)
{
    // The emptiness test has to come first, since `*first` must not be read in an empty range.
    if (first == last || !std::isdigit(static_cast<unsigned char>(*first)))
    {
        return false;
    }
    // from_chars stops at `last` and needs no terminator, so a width can be read in place inside
    // "1280x720". A number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(first, last, side);
    return error == std::errc() && end == last && side >= CommandLine::MIN_SIDE && side <= CommandLine::MAX_SIDE;
}

// Empty when the script can be read; else why not.
std::string ScriptProblem(const std::filesystem::path& script)
{
    // With an error_code the query doesn't throw; a path that can't be looked up counts as no
    // folder and is left to the open below. Folders are sorted out first because on some systems
    // opening one for reading succeeds.
    std::error_code error;
    if (std::filesystem::is_directory(script, error))
    {
        return "the script '" + script.string() + "' is a folder, not a file";
    }
    std::ifstream in(script);
    if (!in)
    {
        return "cannot read the script '" + script.string() + "': " + std::generic_category().message(errno);
    }
    return {};
}

} // namespace

bool CommandLine::ParseSize(const std::string& text, int& width, int& height)
{
    // Only a lowercase x separates the sides, and the first one counts: in "100x200x300" the
    // height part is "200x300", which ParseSide refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    const char* begin = text.data();
    // The width is written before the height is looked at, so "1280x50" returns false with both
    // outputs changed.
    return ParseSide(begin, begin + x, width) && ParseSide(begin + x + 1, begin + text.size(), height);
}

bool CommandLine::ParseSafeArea(const std::string& text, SafeAreaInsets& insets)
{
    // Collected here first, so `insets` stays untouched unless all four numbers are good.
    int values[4] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i)
    {
        // The first three numbers must end at a comma, the fourth at the end of the text. In
        // "1,2,3,4,5" the fourth field is "4,5", so parsing stops early and the text is refused.
        const char* stop = i < 3 ? std::find(at, end, ',') : end;
        if (stop == end && i < 3)
        {
            return false;
        }
        // from_chars would take a minus sign, and only the upper bound is tested below, so this
        // check is what keeps negative insets out.
        if (at == stop || !std::isdigit(static_cast<unsigned char>(*at)))
        {
            return false;
        }
        const auto [parsed, error] = std::from_chars(at, stop, values[i]);
        if (error != std::errc() || parsed != stop || values[i] > MAX_SIDE)
        {
            return false;
        }
        at = stop == end ? end : stop + 1;
    }
    // Values go in by position, in the text's order: top, bottom, left, right.
    insets = {values[0], values[1], values[2], values[3]};
    return true;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, const std::vector<std::string>& scenes,
                                      AppOptions& options)
{
    CLI::App app{"Solitaire: Klondike, Spider, FreeCell and TriPeaks", "solitaire"};
    app.set_version_flag("--version", std::string("solitaire ") + SOLITAIRE_VERSION);
    app.footer("Exit codes: 0 done; 1 a headless run failed (a script command, a screenshot or a dump);\n"
               "2 the game cannot start (options, settings file, assets, data folder, no display).");

    // Scene and size start from the caller's options before registration, because
    // capture_default_str copies the value held at that moment into the help text.
    std::string scene = options.Scene;
    std::string size = std::to_string(options.Width) + "x" + std::to_string(options.Height);
    std::string dataDir;
    std::string settings;
    std::string screenshot;
    std::string script;
    std::string dump;
    unsigned seed = 0;
    std::string deal;
    std::string safeArea;
    // The option pointers belong to `app`; they are kept where later code must know whether an
    // option was given, which its value alone can't tell.
    CLI::Option* sceneOption =
        app.add_option("--scene", scene, "Scene to start in, in any letter case: " + Join(scenes, " or "))
            ->capture_default_str();
    bool developerMenu = false;
    app.add_flag("--dev", developerMenu, "Start in the developer menu, which opens every scene (--scene DevMenu)");
    CLI::Option* sizeOption = app.add_option("--size", size,
                                             "Window or canvas size in pixels, WIDTHxHEIGHT, each side " +
                                                 std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE))
                                  ->capture_default_str();
    app.add_option("--data-dir", dataDir, "User data folder (preferences, saved games, log)");
    app.add_option("--settings", settings, "Settings file (JSON); it must exist when named");
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    CLI::Option* dealOption = app.add_option(
        "--deal", deal, "Deal number the first game scene deals (1 to 2147483647; FreeCell: the classic deals)");
    app.add_flag("--headless", options.Headless, "Run without a window");
    CLI::Option* framesOption =
        app.add_option("--frames", options.Frames, "Headless: frames to run after the scene loaded")
            ->check(CLI::NonNegativeNumber)
            ->capture_default_str();
    CLI::Option* screenshotOption = app.add_option("--screenshot", screenshot, "Headless: write the last frame as PNG");
    CLI::Option* scriptOption = app.add_option("--script", script, "Headless: run the commands of this file");
    CLI::Option* dumpOption = app.add_option("--dump", dump, "Headless: write the state as JSON at the end");
    app.add_flag("--verbose", options.Verbose, "Show the log's information lines on stderr, not only in the log file");
    app.add_option("--network", options.Network, "Network state: auto (the machine's), online or offline")
        ->check(CLI::IsMember({"auto", "online", "offline"}))
        ->capture_default_str();
    CLI::Option* safeAreaOption = app.add_option(
        "--safe-area", safeArea,
        "Pixels cut off the screen's edges, TOP,BOTTOM,LEFT,RIGHT: simulates a phone's notch and system bars");

    // Help and version requests arrive as exceptions derived from ParseError, so they must be
    // caught before it, or they would end as usage errors.
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& help)
    {
        return app.exit(help);
    }
    catch (const CLI::CallForVersion& version)
    {
        return app.exit(version);
    }
    catch (const CLI::ParseError& error)
    {
        // Refuse replaces CLI11's own error codes with the one the footer promises.
        return Refuse(std::string(error.what()) + " (see --help)");
    }

    if (!options.Headless)
    {
        std::vector<std::string> headlessOnly;
        // Collects every misplaced option for one message, such as "--frames and --dump work only
        // with --headless".
        for (const CLI::Option* option : {framesOption, screenshotOption, scriptOption, dumpOption})
        {
            if (option->count() > 0)
            {
                headlessOnly.push_back(option->get_name());
            }
        }
        if (!headlessOnly.empty())
        {
            return Refuse(Join(headlessOnly, " and ") + (headlessOnly.size() == 1 ? " works" : " work") +
                          " only with --headless");
        }
    }
    options.SizeGiven = sizeOption->count() > 0;
    // The default size passes through here too, so the caller's Width and Height must be within
    // range even without --size.
    if (!ParseSize(size, options.Width, options.Height))
    {
        return Refuse("--size must be WIDTHxHEIGHT with each side from " + std::to_string(MIN_SIDE) + " to " +
                      std::to_string(MAX_SIDE) + " pixels, not '" + size + "'");
    }
    if (developerMenu)
    {
        if (sceneOption->count() > 0)
        {
            return Refuse("--dev starts in the developer menu and cannot go with --scene");
        }
        scene = DEVELOPER_MENU;
    }
    const auto known = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const std::string& name) { return SameIgnoringCase(name, scene); });
    if (known == scenes.end())
    {
        return Refuse("unknown scene '" + scene + "' (known: " + Join(scenes, ", ") + ")");
    }
    // Stores the list's spelling rather than the typed one, so later exact comparisons of the name
    // hold.
    options.Scene = *known;
    if (safeAreaOption->count() > 0)
    {
        SafeAreaInsets insets;
        if (!ParseSafeArea(safeArea, insets))
        {
            return Refuse("--safe-area must be TOP,BOTTOM,LEFT,RIGHT, four whole numbers of pixels from 0 to " +
                          std::to_string(MAX_SIDE) + ", not '" + safeArea + "'");
        }
        options.SafeArea = insets;
    }
    if (!script.empty())
    {
        // The script is only opened and closed here; ScriptRunner opens it again to run it.
        if (const std::string problem = ScriptProblem(script); !problem.empty())
        {
            return Refuse(problem);
        }
    }
    // These are assigned even when not given, so an omitted option leaves an empty path, which
    // ScriptRunner takes as no script or no dump.
    options.DataDir = dataDir;
    options.SettingsFile = settings;
    options.Screenshot = screenshot;
    options.Script = script;
    options.Dump = dump;
    // Seed 0 can be asked for, so the count, not the value, decides whether a seed was given.
    if (seedOption->count() > 0)
    {
        options.Seed = seed;
    }
    if (dealOption->count() > 0)
    {
        // Read as text so that the refusal can quote exactly what was typed.
        options.Deal = Kerrowan::Controller::DealSettings::ParseDealNumber(deal);
        if (!options.Deal)
        {
            return Refuse("--deal takes a deal number from 1 to 2147483647, not '" + deal + "'");
        }
    }
    return std::nullopt;
}
