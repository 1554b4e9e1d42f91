/*
 * Plays scenes through the scenario fixture on a disk that can be switched to full, and checks the
 * strip that warns about failed saves. One test sets the fault before the launch, the other in the
 * middle of play. Both then pause and resume to provoke more saves and count the log lines,
 * because a lasting fault must be reported once and not at each attempt.
 */
#include "app/SaveProblemNotice.h"
#include "platform/FailingDiskVfs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/ScenarioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

class SaveProblemNoticeTest : public ScenarioTest
{
protected:
    static bool StripShown()
    {
        // A strip that does not exist counts as not shown, the same as one that is inactive.
        Platform::GameObject* strip = Platform::GameObject::Find("SaveProblemNotice/Strip");
        return strip != nullptr && strip->ActiveInHierarchy();
    }

    static std::string StripText()
    {
        Platform::GameObject* text = Platform::GameObject::Find("SaveProblemNotice/Strip/Text");
        auto* label = text != nullptr ? text->GetComponent<Platform::Text>() : nullptr;
        return label != nullptr ? label->GetText() : std::string();
    }

    static int LinesSaying(const nlohmann::json& dump, const std::string& words)
    {
        // Counts matching lines, so words repeated within one line count once.
        return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(),
                                              [&](const nlohmann::json& line)
                                              { return line.get<std::string>().find(words) != std::string::npos; }));
    }

    FailingDiskVfs disk; // outlives the run, which TearDown stops
};

TEST_F(SaveProblemNoticeTest, AFullDiskAtTheStartIsSaidOnScreenOnceAndTheGameGoesOn)
{
    disk.Current = FailingDiskVfs::Fault::Full;
    Launch("Klondike", false);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(StripText(), SaveProblemNotice::TEXT);
    // The first second plus the full display time carries the run past the moment the strip should
    // go.
    Run("wait 1\npause\nresume\nwait " + std::to_string(SaveProblemNotice::SHOWN_SECONDS));
    EXPECT_FALSE(StripShown()) << "the strip goes after a few seconds";
    EXPECT_EQ(LinesSaying(Dump(), "progress cannot be saved"), 1);
}

TEST_F(SaveProblemNoticeTest, ADiskThatFillsDuringPlayIsSaidWhenASaveFails)
{
    Launch("Klondike");
    EXPECT_FALSE(StripShown());
    Dump(); // the log so far
    disk.Current = FailingDiskVfs::Fault::Full;
    // The second pause and resume meets the same full disk and must add no second line.
    Run("pause\nresume\nwait 2\npause\nresume");
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(LinesSaying(Dump(), "progress cannot be saved"), 1);
}

} // namespace
