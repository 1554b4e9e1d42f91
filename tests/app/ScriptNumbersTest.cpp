/*
 * Feeds single script lines to the runner and checks that bad numbers are refused with a message
 * naming the allowed range, while the limits and ordinary values run.
 */
#include "scenes/ScenarioFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class ScriptNumbersTest : public ScenarioTest
{
};

TEST_F(ScriptNumbersTest, NumbersOutsideTheirRangeAreRefusedBeforeTheyBecomeFrames)
{
    Launch("Klondike");
    ScriptRunner script(*_runner);
    // Besides values out of range, the list holds a missing argument and a surplus one, which must
    // give the same range message.
    const char* refused[] = {"frames 1e300", "frames -1", "frames 2.5", "frames 100000001", "wait nan", "wait inf",
                             "wait -0.5",    "wait 1e7",  "touches 11", "touches nan",      "frames",   "wait 1 2"};
    for (const char* line : refused)
    {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(script.Execute(line, &error));
        EXPECT_NE(error.find(" from 0 to "), std::string::npos) << error;
    }
    // Zero is the lower limit and is accepted; seconds may be fractions, frames may not.
    for (const char* line : {"frames 0", "frames 3", "wait 0", "wait 0.25", "touches 2"})
    {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_TRUE(script.Execute(line, &error)) << error;
    }
}

} // namespace
