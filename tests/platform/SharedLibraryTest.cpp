/*
 * Loads real shared libraries by a list of candidate names and looks up functions in them,
 * checking the problem text on failure. It needs Linux with the SDL2 runtime installed.
 */
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

using Platform::SharedLibrary;

TEST(SharedLibraryTest, OpensTheFirstNameThereIsAndFindsItsFunctions)
{
    SharedLibrary library;
    std::string problem;
    // The first name does not exist, so success proves that Open moves on to the next. ASSERT
    // stops here because the lookups need an open library.
    ASSERT_TRUE(library.Open("SDL", {"libsolitaire-no-such-library.so", "libSDL2-2.0.so.0"}, problem)) << problem;
    const char* (*name)() = nullptr;
    void (*missing)() = nullptr;
    EXPECT_TRUE(library.Find("SDL_GetPlatform", name, problem));
    EXPECT_EQ(std::string(name()), "Linux");
    EXPECT_FALSE(library.Find("SDL_NoSuchFunction", missing, problem));
    EXPECT_EQ(problem, "SDL has no SDL_NoSuchFunction");
}

TEST(SharedLibraryTest, SaysWhyNoNameOpens)
{
    SharedLibrary library;
    std::string problem;
    EXPECT_FALSE(library.Open("the mixer", {"libsolitaire-no-such-library.so"}, problem));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(problem.rfind("the mixer cannot be loaded: ", 0), 0u) << problem;
    EXPECT_NE(problem.find("libsolitaire-no-such-library.so"), std::string::npos) << problem;
}
