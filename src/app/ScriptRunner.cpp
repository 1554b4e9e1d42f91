#include "app/ScriptRunner.h"

#include "app/AppRunner.h"
#include "app/StateDump.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "services/OstrelDataManager.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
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

Platform::KeyCode KeyFromName(const std::string& name)
{
    static const std::map<std::string, Platform::KeyCode> keys{{"A", Platform::KeyCode::A},
                                                               {"a", Platform::KeyCode::A},
                                                               {"Escape", Platform::KeyCode::Escape},
                                                               {"Return", Platform::KeyCode::Return},
                                                               {"Backspace", Platform::KeyCode::Backspace},
                                                               {"Z", Platform::KeyCode::Z},
                                                               {"H", Platform::KeyCode::H},
                                                               {"N", Platform::KeyCode::N}};
    auto it = keys.find(name);
    return it == keys.end() ? Platform::KeyCode::None : it->second;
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

Platform::Vector2 DropAnchor(const Kerrowan::Controller::Deck& deck)
{
    if (const auto* top = deck.GetTopCard())
    {
        return top->Owner()->Transform().Position().XY();
    }
    return deck.Owner()->Transform().Position().XY();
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
    const std::string& command = words[0];
    auto need = [&](size_t count)
    {
        if (words.size() != count + 1)
        {
            *error = "'" + command + "' takes " + std::to_string(count) + " argument(s)";
            return false;
        }
        return true;
    };
    double number = 0;

    if (command == "wait" || command == "frames" || command == "touches")
    {
        if (!need(1) || !ParseNumber(words[1], number) || number < 0)
        {
            *error = "'" + command + "' needs a number that is not negative";
            return false;
        }
        if (command == "wait")
        {
            driver->Wait(static_cast<float>(number));
            WaitForRequests(*driver);
        }
        else if (command == "frames")
        {
            driver->Frames(static_cast<int>(number));
        }
        else
        {
            driver->Touches(static_cast<int>(number));
        }
        return true;
    }
    if (command == "tap")
    {
        if (!need(1))
        {
            return false;
        }
        if (!driver->Tap(words[1]))
        {
            *error = "no active object named '" + words[1] + "'";
            return false;
        }
        return true;
    }
    if (command == "tapcard" || command == "drag")
    {
        if (!need(command == "tapcard" ? 2 : 3))
        {
            return false;
        }
        auto* logic = StateDump::FindCardLogic();
        auto* card = logic != nullptr ? StateDump::FindCard(*logic, words[1], words[2]) : nullptr;
        if (card == nullptr)
        {
            *error = "no card " + words[2] + " in pile '" + words[1] + "'";
            return false;
        }
        const Platform::Vector2 from = TouchPoint(*card);
        if (command == "tapcard")
        {
            driver->TapAt(from);
            return true;
        }
        auto* target = StateDump::FindPile(*logic, words[3]);
        if (target == nullptr)
        {
            *error = "no pile named '" + words[3] + "'";
            return false;
        }
        const Platform::Vector2 offset = DropAnchor(*target) - card->Owner()->Transform().Position().XY();
        driver->Drag(from, from + offset);
        return true;
    }
    if (command == "key")
    {
        const Platform::KeyCode key = words.size() == 2 ? KeyFromName(words[1]) : Platform::KeyCode::None;
        if (key == Platform::KeyCode::None)
        {
            *error = "'key' needs one of A, Escape, Return, Backspace, Z, H, N";
            return false;
        }
        driver->Key(key);
        return true;
    }
    if (command == "pause" || command == "resume" || command == "blur" || command == "focus")
    {
        if (!need(0))
        {
            return false;
        }
        if (command == "pause")
        {
            driver->Pause();
        }
        else if (command == "resume")
        {
            driver->Resume();
        }
        else if (command == "blur")
        {
            driver->Blur();
        }
        else
        {
            driver->Focus();
        }
        return true;
    }
    if (command == "restart")
    {
        if (!need(0))
        {
            return false;
        }
        if (_runner.Restart() != 0)
        {
            *error = "the game did not start again";
            return false;
        }
        _runner.Driver()->Frames(1);
        return true;
    }
    if (command == "report")
    {
        if (!need(1))
        {
            return false;
        }
        // A counter report through the app's reporting client (made here when the run has none yet).
        OstrelDataManager* reporting = OstrelDataManager::instance.Get();
        if (reporting == nullptr)
        {
            reporting = OstrelDataManager::Create();
        }
        reporting->UpdateCounter(
            words[1], [](const std::optional<std::string>& answer)
            { Platform::Debug::Log(answer ? "SCRIPT: the report was answered" : "SCRIPT: the report failed"); });
        return true;
    }
    if (command == "dump" || command == "screenshot")
    {
        if (!need(1))
        {
            return false;
        }
        const bool written = command == "dump" ? WriteDump(words[1]) : driver->Screenshot(words[1]);
        if (!written)
        {
            *error = "cannot write '" + words[1] + "'";
        }
        return written;
    }
    *error = "unknown command '" + command + "'";
    return false;
}
