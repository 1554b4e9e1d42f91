#pragma once

#include <filesystem>
#include <istream>
#include <string>

class AppRunner;

// Runs the automation script of the headless driver, one command per line:
//   wait S | frames N | tap NAME | tapcard PILE INDEX | drag PILE INDEX TARGET | touches N | key K | type TEXT
//   playhint [N] | pause | resume | blur | focus | restart | dump FILE | screenshot FILE | report ACTION
// NAME may hold spaces ("tap Card 3"); `type` types TEXT into the focused text field. `playhint` takes the hint
// shown N times (once by default), making each move as a player would, and stops once the game is won.
// `wait` also waits (up to 10 s of real time) for the answers of the requests in flight, and (up to 60 s) for the
// work in the background. `report` sends a counter report named ACTION through the reporting client.
// Blank lines and lines starting with # are skipped. A bad command stops the script with a message naming its line.
class ScriptRunner
{
public:
    explicit ScriptRunner(AppRunner& runner) : _runner(runner) {}

    // 0 when every command ran; 1 with a message on stderr otherwise.
    int RunFile(const std::filesystem::path& script);
    int Run(std::istream& commands, const std::string& sourceName = "script");
    // One command; false (with the reason in *error) when it cannot run.
    bool Execute(const std::string& line, std::string* error);

    static bool WriteDump(const std::filesystem::path& file);
    // What the app runs for --script and --dump: the script first, then the dump of the final state.
    static int RunOptions(AppRunner& runner);

private:
    AppRunner& _runner;
};
