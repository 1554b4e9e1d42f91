#include "app/ScriptRunner.h"

#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/StateDump.h"
#include "game/WinCelebration.h"
#include "hints/HintManager.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "services/OstrelDataManager.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
    {
        // Pile names of numbered kinds are two words ("Column 3"); they travel as one argument.
        const bool numberedKind =
            !words.empty() && (words.back() == "Foundation" || words.back() == "Column" || words.back() == "FreeCell");
        if (numberedKind && !word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
        {
            words.back() += " " + word;
            continue;
        }
        words.push_back(word);
    }
    return words;
}

bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

struct KeyPress
{
    Platform::KeyCode Key = Platform::KeyCode::None;
    Platform::KeyModifiers Held = Platform::KeyModifiers::None;
};

// "Z", "Escape", "Ctrl+Z", "Alt+Enter": a key's name, after the modifiers held with it, in any letter case.
KeyPress KeyFromName(const std::string& name)
{
    static const std::map<std::string, Platform::KeyCode> keys{
        {"a", Platform::KeyCode::A},          {"escape", Platform::KeyCode::Escape},
        {"esc", Platform::KeyCode::Escape},   {"return", Platform::KeyCode::Return},
        {"enter", Platform::KeyCode::Return}, {"backspace", Platform::KeyCode::Backspace},
        {"space", Platform::KeyCode::Space},  {"f11", Platform::KeyCode::F11},
        {"z", Platform::KeyCode::Z},          {"h", Platform::KeyCode::H},
        {"n", Platform::KeyCode::N},          {"p", Platform::KeyCode::P}};
    static const std::map<std::string, Platform::KeyModifiers> modifiers{{"ctrl", Platform::KeyModifiers::Ctrl},
                                                                         {"alt", Platform::KeyModifiers::Alt}};
    std::string lower;
    for (char c : name)
    {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    KeyPress press;
    const std::size_t plus = lower.find('+');
    if (plus != std::string::npos)
    {
        auto held = modifiers.find(lower.substr(0, plus));
        if (held == modifiers.end())
        {
            return {};
        }
        press.Held = held->second;
        lower = lower.substr(plus + 1);
    }
    auto it = keys.find(lower);
    if (it == keys.end())
    {
        return {};
    }
    press.Key = it->second;
    return press;
}

// Where a finger touches a card: the middle of its visible strip when cards lie on it, else its centre.
Platform::Vector2 TouchPoint(const Kerrowan::Controller::Card& card)
{
    const auto corners = card.Owner()->Transform().GetWorldCorners();
    const Platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const auto* deck = card.Deck();
    if (deck == nullptr || deck->GetTopCard() == &card ||
        deck->Type != Kerrowan::Model::Enum::DeckType::DECK_TYPE_BOTTOM)
    {
        return centre;
    }
    const float top = corners[1].y;
    return {centre.x, top - 12};
}

// A scripted run sees the answers of its requests: wait (in real time, up to a limit) until every transfer has
// ended, then one frame hands them all to the game at once, so the frame they arrive in does not depend on the
// server's speed. An answer may send the next request; that one is waited for as well.
void WaitForRequests(Platform::HeadlessDriver& driver)
{
    constexpr auto LIMIT = std::chrono::seconds(10);
    const auto deadline = std::chrono::steady_clock::now() + LIMIT;
    while (Platform::Services::RequestsInFlight() > 0)
    {
        while (Platform::Services::RequestsTransferring() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (Platform::Services::RequestsTransferring() > 0)
        {
            Platform::Debug::LogWarning("SCRIPT: requests still in flight after 10 s; going on");
            return;
        }
        driver.Frames(1);
    }
}

// Work in the background (the solver's looks and searches) is waited for as requests are: until the worker is idle,
// then one frame hands its answers to the game. An answer may start more work; that is waited for too.
void WaitForOutside(Platform::HeadlessDriver& driver)
{
    constexpr auto LIMIT = std::chrono::seconds(60);
    const auto deadline = std::chrono::steady_clock::now() + LIMIT;
    WaitForRequests(driver);
    while (Platform::BackgroundWork::Pending() > 0 || Platform::MainThreadQueue::HasPending())
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Platform::BackgroundWork::WaitIdle(left))
        {
            Platform::Debug::LogWarning("SCRIPT: work in the background still running after 60 s; going on");
            return;
        }
        driver.Frames(1);
        WaitForRequests(driver);
    }
}

// A win's celebration plays to its end, so what a script waits for after the winning move is the win's window.
void WaitForCelebration(Platform::HeadlessDriver& driver)
{
    const Platform::GameObject* object = Platform::GameObject::Find("WinCelebration");
    const auto* celebration =
        object != nullptr ? object->GetComponent<Kerrowan::Controller::WinCelebration>() : nullptr;
    constexpr int MOST_FRAMES = static_cast<int>(Kerrowan::Controller::WinCelebration::SECONDS * 60) + 10;
    for (int frame = 0; celebration != nullptr && celebration->IsPlaying() && frame < MOST_FRAMES; ++frame)
    {
        driver.Frames(1);
    }
}

Platform::Vector2 DropAnchor(const Kerrowan::Controller::Deck& deck)
{
    if (const auto* top = deck.GetTopCard())
    {
        return top->Owner()->Transform().Position().XY();
    }
    return deck.Owner()->Transform().Position().XY();
}

// A finger picks the card up where it shows and lets it go with the card over the target pile's place for it.
void DragCardOnto(Platform::HeadlessDriver& driver, const Kerrowan::Controller::Card& card,
                  const Kerrowan::Controller::Deck& target)
{
    const Platform::Vector2 from = TouchPoint(card);
    const Platform::Vector2 offset = DropAnchor(target) - card.Owner()->Transform().Position().XY();
    driver.DragCarrying(from, from + offset);
}
} // namespace

int ScriptRunner::RunFile(const std::filesystem::path& script)
{
    std::ifstream file(script);
    if (!file)
    {
        Platform::Debug::LogError("cannot read the script '" + script.string() + "'");
        return 1;
    }
    return Run(file, script.string());
}

int ScriptRunner::Run(std::istream& commands, const std::string& sourceName)
{
    std::string line;
    int number = 0;
    while (std::getline(commands, line))
    {
        ++number;
        std::string error;
        if (!Execute(line, &error))
        {
            Platform::Debug::LogError(sourceName + ":" + std::to_string(number) + ": " + error);
            return 1;
        }
        if (Platform::Application::IsQuitRequested())
        {
            break;
        }
    }
    return 0;
}

int ScriptRunner::RunOptions(AppRunner& runner)
{
    const AppOptions options = runner.Options();
    if (!options.Script.empty())
    {
        if (const int code = ScriptRunner(runner).RunFile(options.Script); code != 0)
        {
            return code;
        }
    }
    if (!options.Dump.empty() && !WriteDump(options.Dump))
    {
        Platform::Debug::LogError("cannot write the dump '" + options.Dump.string() + "'");
        return 1;
    }
    return 0;
}

bool ScriptRunner::WriteDump(const std::filesystem::path& file)
{
    std::ofstream out(file);
    if (!out)
    {
        return false;
    }
    out << StateDump::Capture().dump(2) << "\n";
    return static_cast<bool>(out);
}

namespace
{

// One command being run: its words (the name first) and where it says why it could not run.
struct CommandCall
{
    AppRunner& Runner;
    Platform::HeadlessDriver& Driver;
    const std::vector<std::string>& Words;
    std::string* Error;
};

// A command of the script: its name, the count of its arguments (ANY: the handler checks them and says what it
// needs) and what it does; false when it could not.
struct ScriptCommand
{
    std::string_view Name;
    int Arguments;
    bool (*Run)(CommandCall& call);
};

constexpr int ANY = -1;

// Numbers of the script, checked before they become frame counts: past these a run would not end in a lifetime
// (and past an int's range the conversion itself would be undefined).
constexpr double MAX_WAIT_SECONDS = 1000000;
constexpr double MAX_FRAMES = 100000000;
constexpr double MAX_TOUCHES = 10;
constexpr double MAX_PLAYED_HINTS = 100000; // far more moves than any game takes

// The command's one number: finite, from 0 to `limit`, and whole unless `fraction` (NaN fails every comparison).
bool CountArgument(CommandCall& call, double limit, bool fraction, double& value)
{
    if (call.Words.size() != 2 || !ParseNumber(call.Words[1], value) || !(value >= 0 && value <= limit) ||
        (!fraction && value != std::trunc(value)))
    {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%.0f", limit);
        *call.Error =
            "'" + call.Words[0] + "' needs a " + (fraction ? "number" : "whole number") + " from 0 to " + bound;
        return false;
    }
    return true;
}

Kerrowan::Controller::Card* CardArgument(CommandCall& call)
{
    auto* logic = StateDump::FindCardLogic();
    auto* card = logic != nullptr ? StateDump::FindCard(*logic, call.Words[1], call.Words[2]) : nullptr;
    if (card == nullptr)
    {
        *call.Error = "no card " + call.Words[2] + " in pile '" + call.Words[1] + "'";
    }
    return card;
}

bool Wait(CommandCall& call)
{
    double seconds = 0;
    if (!CountArgument(call, MAX_WAIT_SECONDS, true, seconds))
    {
        return false;
    }
    call.Driver.Wait(static_cast<float>(seconds));
    WaitForOutside(call.Driver);
    WaitForCelebration(call.Driver);
    return true;
}

bool Frames(CommandCall& call)
{
    double frames = 0;
    if (!CountArgument(call, MAX_FRAMES, false, frames))
    {
        return false;
    }
    call.Driver.Frames(static_cast<int>(frames));
    return true;
}

bool Touches(CommandCall& call)
{
    double touches = 0;
    if (!CountArgument(call, MAX_TOUCHES, false, touches))
    {
        return false;
    }
    call.Driver.Touches(static_cast<int>(touches));
    return true;
}

// The words after the command's name, joined by single spaces: a name with spaces ("Card 12"), a typed text.
std::string Rest(const CommandCall& call)
{
    std::string rest;
    for (std::size_t i = 1; i < call.Words.size(); ++i)
    {
        rest += (i > 1 ? " " : "") + call.Words[i];
    }
    return rest;
}

bool Tap(CommandCall& call)
{
    const std::string name = Rest(call);
    if (name.empty())
    {
        *call.Error = "'tap' needs the name of an object";
        return false;
    }
    if (!call.Driver.Tap(name))
    {
        *call.Error = "no active object named '" + name + "'";
        return false;
    }
    return true;
}

bool Type(CommandCall& call)
{
    const std::string text = Rest(call);
    if (text.empty())
    {
        *call.Error = "'type' needs the text to type";
        return false;
    }
    call.Driver.Type(text);
    return true;
}

bool TapCard(CommandCall& call)
{
    const Kerrowan::Controller::Card* card = CardArgument(call);
    if (card == nullptr)
    {
        return false;
    }
    call.Driver.TapAt(TouchPoint(*card));
    return true;
}

bool Drag(CommandCall& call)
{
    const Kerrowan::Controller::Card* card = CardArgument(call);
    if (card == nullptr)
    {
        return false;
    }
    auto* target = StateDump::FindPile(*StateDump::FindCardLogic(), call.Words[3]);
    if (target == nullptr)
    {
        *call.Error = "no pile named '" + call.Words[3] + "'";
        return false;
    }
    DragCardOnto(call.Driver, *card, *target);
    return true;
}

// The window takes a new size, as a player dragging its edge or turning the phone would; the game goes on.
bool Resize(CommandCall& call)
{
    int width = 0;
    int height = 0;
    if (!CommandLine::ParseSize(call.Words[1], width, height))
    {
        *call.Error = "'resize' needs WIDTHxHEIGHT, each side " + std::to_string(CommandLine::MIN_SIDE) + " to " +
                      std::to_string(CommandLine::MAX_SIDE) + " pixels";
        return false;
    }
    call.Driver.Resize(width, height);
    return true;
}

bool Key(CommandCall& call)
{
    const KeyPress press = call.Words.size() == 2 ? KeyFromName(call.Words[1]) : KeyPress{};
    if (press.Key == Platform::KeyCode::None)
    {
        *call.Error =
            "'key' needs one of A, Escape, Enter (Return), Space, Backspace, F11, Z, H, N, P, each may follow "
            "Ctrl+ or Alt+";
        return false;
    }
    call.Driver.Key(press.Key, press.Held);
    return true;
}

// A finger on the stock's top card, or on the empty stock; false when the table has no stock.
bool TapStock(Platform::HeadlessDriver& driver, const Kerrowan::Controller::CardLogic& logic)
{
    Kerrowan::Controller::Deck* stock = logic.PackDeck.Get();
    if (stock == nullptr)
    {
        return false;
    }
    const Kerrowan::Controller::Card* top = stock->GetTopCard();
    driver.TapAt(top != nullptr ? TouchPoint(*top) : stock->Owner()->Transform().Position().XY());
    return true;
}

// One hint as a player takes it: press the hint button, watch the card fly, then make that move (drag the card
// there, or tap the stock). Ends early, and well, once the game is won.
bool PlayOneHint(CommandCall& call, bool& won)
{
    WaitForOutside(call.Driver);
    Kerrowan::Controller::CardLogic* logic = StateDump::FindCardLogic();
    auto* hints = logic != nullptr ? dynamic_cast<Kerrowan::Controller::HintManager*>(logic->HintManagerComponent.Get())
                                   : nullptr;
    if (hints == nullptr)
    {
        *call.Error = "no game with hints on the screen";
        return false;
    }
    won = !logic->IsGameStarted();
    if (won)
    {
        return true;
    }
    if (hints->Hints.empty() && hints->IsStockHint())
    {
        // No card moves: the hint pulses the stock, and the stock is tapped.
        if (!call.Driver.Tap("HintButton"))
        {
            *call.Error = "no active object named 'HintButton'";
            return false;
        }
        call.Driver.Frames(static_cast<int>(Kerrowan::Controller::HintManager::STOCK_PULSE_SECONDS * 60) + 2);
        TapStock(call.Driver, *logic);
        call.Driver.Frames(2);
        return true;
    }
    if (hints->Hints.empty())
    {
        *call.Error = "no hint to play";
        return false;
    }
    const auto index =
        static_cast<std::size_t>(std::clamp(hints->CurrentHintIndex, 0, static_cast<int>(hints->Hints.size()) - 1));
    const Kerrowan::Controller::HintElement shown = hints->Hints[index];
    if (!call.Driver.Tap("HintButton"))
    {
        *call.Error = "no active object named 'HintButton'";
        return false;
    }
    constexpr int MOST_FLIGHT_FRAMES = 600;
    for (int frame = 0; hints->IsHintProcess && frame < MOST_FLIGHT_FRAMES; ++frame)
    {
        call.Driver.Frames(1);
    }
    if (shown.StockTap)
    {
        if (!TapStock(call.Driver, *logic))
        {
            *call.Error = "the hint taps a stock the table does not have";
            return false;
        }
    }
    else if (shown.HintCard != nullptr && shown.DestinationDeck != nullptr)
    {
        DragCardOnto(call.Driver, *shown.HintCard, *shown.DestinationDeck);
    }
    call.Driver.Frames(2);
    return true;
}

bool PlayHint(CommandCall& call)
{
    double times = 1;
    if (call.Words.size() > 2 || (call.Words.size() == 2 && !CountArgument(call, MAX_PLAYED_HINTS, false, times)))
    {
        *call.Error = "'playhint' takes how many hints to play, or nothing for one";
        return false;
    }
    for (int i = 0; i < static_cast<int>(times); ++i)
    {
        bool won = false;
        if (!PlayOneHint(call, won))
        {
            return false;
        }
        if (won)
        {
            break;
        }
    }
    return true;
}

bool Restart(CommandCall& call)
{
    if (call.Runner.Restart() != 0)
    {
        *call.Error = "the game did not start again";
        return false;
    }
    call.Runner.Driver()->Frames(1);
    return true;
}

bool Report(CommandCall& call)
{
    // A counter report through the app's reporting client (made here when the run has none yet).
    OstrelDataManager* reporting = OstrelDataManager::instance.Get();
    if (reporting == nullptr)
    {
        reporting = OstrelDataManager::Create();
    }
    reporting->UpdateCounter(
        call.Words[1], [](const std::optional<std::string>& answer)
        { Platform::Debug::Log(answer ? "SCRIPT: the report was answered" : "SCRIPT: the report failed"); });
    return true;
}

bool Written(CommandCall& call, bool written)
{
    if (!written)
    {
        *call.Error = "cannot write '" + call.Words[1] + "'";
    }
    return written;
}

const ScriptCommand COMMANDS[] = {
    {"wait", ANY, Wait},
    {"frames", ANY, Frames},
    {"touches", ANY, Touches},
    {"tap", ANY, Tap},
    {"type", ANY, Type},
    {"tapcard", 2, TapCard},
    {"drag", 3, Drag},
    {"key", ANY, Key},
    {"resize", 1, Resize},
    {"playhint", ANY, PlayHint},
    {"pause", 0,
     [](CommandCall& call)
     {
         call.Driver.Pause();
         return true;
     }},
    {"resume", 0,
     [](CommandCall& call)
     {
         call.Driver.Resume();
         return true;
     }},
    {"blur", 0,
     [](CommandCall& call)
     {
         call.Driver.Blur();
         return true;
     }},
    {"focus", 0,
     [](CommandCall& call)
     {
         call.Driver.Focus();
         return true;
     }},
    {"restart", 0, Restart},
    {"report", 1, Report},
    {"dump", 1, [](CommandCall& call) { return Written(call, ScriptRunner::WriteDump(call.Words[1])); }},
    {"screenshot", 1, [](CommandCall& call) { return Written(call, call.Driver.Screenshot(call.Words[1])); }},
};

} // namespace

bool ScriptRunner::Execute(const std::string& line, std::string* error)
{
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#')
    {
        return true;
    }
    Platform::HeadlessDriver* driver = _runner.Driver();
    if (driver == nullptr)
    {
        *error = "the game is not running";
        return false;
    }
    const std::string& name = words[0];
    for (const ScriptCommand& command : COMMANDS)
    {
        if (command.Name != name)
        {
            continue;
        }
        if (command.Arguments != ANY && words.size() != static_cast<std::size_t>(command.Arguments) + 1)
        {
            *error = "'" + name + "' takes " + std::to_string(command.Arguments) + " argument(s)";
            return false;
        }
        CommandCall call{_runner, *driver, words, error};
        return command.Run(call);
    }
    *error = "unknown command '" + name + "'";
    return false;
}
