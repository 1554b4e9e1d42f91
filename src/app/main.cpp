/*
 * Registers the game and editor scenes, parses the options and hands control to the runner, whose
 * result is the exit code. Registration comes first because the parser is given the scene names.
 */
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "editor/EditorScenes.h"
#include "platform/core/SceneManager.h"
#include "scenes/SceneRegistry.h"

int main(int argc, char** argv)
{
    Kerrowan::RegisterAllScenes();
    Kerrowan::RegisterEditorScenes();
    AppOptions options;
    if (const auto code = CommandLine::Parse(argc, argv, Platform::SceneManager::SceneNames(), options))
    {
        return *code;
    }
    AppRunner runner(std::move(options));
    runner.ScriptHook = [](AppRunner& self, Platform::HeadlessDriver&) { return ScriptRunner::RunOptions(self); };
    return runner.Run();
}
