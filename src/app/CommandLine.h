#pragma once

#include "app/AppRunner.h"

#include <optional>
#include <string>
#include <vector>

// The program's options: read, checked against each other and against the files they name, and turned into
// AppOptions. Every refusal is one line on stderr and exit code 2, before anything starts.
class CommandLine
{
public:
    // Nothing when the program should run with `options`; else the exit code to stop with (0 after --help or
    // --version). `scenes` are the scene names the program knows; --scene takes them in any letter case.
    static std::optional<int> Parse(int argc, const char* const* argv, const std::vector<std::string>& scenes,
                                    AppOptions& options);

    // "WIDTHxHEIGHT" with both sides from MIN_SIDE to MAX_SIDE pixels.
    static bool ParseSize(const std::string& text, int& width, int& height);
    // "TOP,BOTTOM,LEFT,RIGHT": four whole numbers of pixels, 0 to MAX_SIDE each.
    static bool ParseSafeArea(const std::string& text, SafeAreaInsets& insets);
    static constexpr int MIN_SIDE = 100;
    static constexpr int MAX_SIDE = 16384;
};
