/*
 * Runs a program as a child process and collects how it ended and what it printed. Launch builds
 * the environment and argument list, forks, and sends the child's stdout and stderr to two files
 * in the work folder; Wait polls for the end, reaps the child and reads those files back into an
 * Outcome. The pid and the ended flag are the state these steps share: a pid above zero with the
 * flag unset means a child that still has to be reaped. The static runs do the whole sequence on a
 * local object.
 */
#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

GameProcess::GameProcess(std::vector<std::string> arguments, std::filesystem::path workFolder,
                         std::map<std::string, std::string> environment)
    : _arguments(std::move(arguments)), _workFolder(std::move(workFolder)), _environment(std::move(environment))
{
}

// A child nobody waited for is killed and then reaped, so neither a running process nor a zombie
// outlives the object.
GameProcess::~GameProcess()
{
    if (_pid > 0 && !_ended)
    {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
}

void GameProcess::Start(const std::filesystem::path& program)
{
    Launch("", program);
}

void GameProcess::StartBuilt(const std::filesystem::path& program)
{
    Launch(SOLITAIRE_GAME_LAUNCHER, program);
}

void GameProcess::Launch(const std::string& launcher, const std::filesystem::path& program)
{
    std::filesystem::create_directories(_workFolder);
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        // Split at the first equals sign only, as values may hold more of them: A=b=c is stored as
        // A with the value b=c.
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
        {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : _environment)
    {
        if (value.empty())
        {
            variables.erase(name);
        }
        else
        {
            variables[name] = value;
        }
    }
    // Everything the child needs is built before fork: only async-signal-safe calls happen after it.
    std::vector<std::string> environmentText;
    for (const auto& [name, value] : variables)
    {
        environmentText.push_back(name + "=" + value);
    }
    // The pointers are taken once environmentText is complete: a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& text : environmentText)
    {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string launcherText = launcher;
    std::string programText = program.string();
    std::vector<char*> argv;
    if (!launcherText.empty())
    {
        // With a launcher, it becomes argv[0], the file execve runs, and the program is its first
        // argument.
        argv.push_back(launcherText.data());
    }
    argv.push_back(programText.data());
    for (std::string& argument : _arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string out = (_workFolder / "stdout.txt").string();
    const std::string err = (_workFolder / "stderr.txt").string();
    const std::string folder = _workFolder.string();

    // A failed fork leaves -1 here; HasEnded then answers true and Wait returns a default Outcome.
    _pid = ::fork();
    if (_pid == 0)
    {
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The files are opened before chdir, so a relative work folder still resolves from the
        // parent's directory. A failure here, or of execve, shows up as exit code 127.
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, STDOUT_FILENO) < 0 || ::dup2(errFile, STDERR_FILENO) < 0 ||
            ::chdir(folder.c_str()) != 0)
        {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

void GameProcess::SendSignal(int signal) const
{
    if (_pid > 0 && !_ended)
    {
        ::kill(_pid, signal);
    }
}

// A call that finds the child ended also reaps it, so the status is kept in _endStatus for Wait.
bool GameProcess::HasEnded()
{
    if (_pid <= 0 || _ended)
    {
        return true;
    }
    _ended = ::waitpid(_pid, &_endStatus, WNOHANG) == _pid;
    return _ended;
}

GameProcess::Outcome GameProcess::Wait(std::chrono::seconds limit)
{
    Outcome outcome;
    if (_pid <= 0)
    {
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // If HasEnded already reaped the child, its stored status is used and the loop is skipped: a
    // second waitpid would find no such child.
    int status = _endStatus;
    while (!_ended && ::waitpid(_pid, &status, WNOHANG) == 0)
    {
        // Checked between sleeps of 20 ms, so the limit can be overrun by about that much. A child
        // killed here normally reports SIGKILL with ExitCode left at -1.
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The pid may be reused by the system once the child is reaped, so it is forgotten: SendSignal
    // and the destructor then do nothing, and a second Wait gives a default Outcome.
    _pid = -1;
    _ended = false;
    if (WIFEXITED(status))
    {
        outcome.ExitCode = WEXITSTATUS(status);
    }
    else if (WIFSIGNALED(status))
    {
        outcome.Signal = WTERMSIG(status);
    }
    outcome.Out = ReadFile(_workFolder / "stdout.txt");
    outcome.Err = ReadFile(_workFolder / "stderr.txt");
    return outcome;
}

GameProcess::Outcome GameProcess::Run(const std::filesystem::path& program, std::vector<std::string> arguments,
                                      const std::filesystem::path& workFolder,
                                      std::map<std::string, std::string> environment)
{
    return RunWith("", program, std::move(arguments), workFolder, std::move(environment));
}

GameProcess::Outcome GameProcess::RunBuilt(const std::filesystem::path& program, std::vector<std::string> arguments,
                                           const std::filesystem::path& workFolder,
                                           std::map<std::string, std::string> environment)
{
    return RunWith(SOLITAIRE_GAME_LAUNCHER, program, std::move(arguments), workFolder, std::move(environment));
}

GameProcess::Outcome GameProcess::RunWith(const std::string& launcher, const std::filesystem::path& program,
                                          std::vector<std::string> arguments, const std::filesystem::path& workFolder,
                                          std::map<std::string, std::string> environment)
{
    GameProcess process(std::move(arguments), workFolder, std::move(environment));
    process.Launch(launcher, program);
    return process.Wait();
}
