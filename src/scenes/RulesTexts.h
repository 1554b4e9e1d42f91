#pragma once

#include <string>
#include <vector>

namespace Kerrowan
{

// The words a game scene shows about its own game: the rules window and the first-play tutorial.
struct GameTexts
{
    std::string RulesTitle;
    std::string Rules;                      // paragraphs separated by blank lines
    std::vector<std::string> TutorialSteps; // a few short steps, shown numbered
};

class RulesTexts
{
public:
    static GameTexts Klondike();
    static GameTexts Spider();
    static GameTexts FreeCell();
    static GameTexts TriPeaks();
};

} // namespace Kerrowan
