/*
 * Supplies the title, rules and tutorial steps for each of the four games as a freshly built
 * GameTexts. The rules are written as adjacent string literals that form one text, with a blank
 * line between paragraphs, and the shared keyboard paragraph from Keys is added at the end. The
 * scores, counts and choices named here are only words: they have to be kept in step by hand with
 * the code that plays the games.
 */
#include "scenes/RulesTexts.h"

namespace Kerrowan
{

namespace
{

// The keyboard's shortcuts, the same in every game; the stock's line only where there is a stock.
std::string Keys(bool stock)
{
    // The leading blank line makes this a paragraph of its own. Starting from a std::string is
    // what lets the pieces be joined with +, which two plain literals do not allow. Without a
    // stock the text runs straight from "N starts a new game; " to "F11", so the punctuation holds
    // either way.
    return std::string("\n\nKeys: Esc closes a window or asks to leave; Ctrl+Z or Backspace undoes; H shows a hint; "
                       "N starts a new game; ") +
           (stock ? "Space or Enter deals from the stock; " : "") + "F11 or Alt+Enter switches full screen.";
}

} // namespace

// Adjacent literals merge before + is applied, so Keys(true) lands after the whole rules text and
// not just after its last line. A comma slipped in between two of the literals would split the
// text into separate members.
GameTexts RulesTexts::Klondike()
{
    return {"KLONDIKE RULES",
            "Goal: move all 52 cards to the four foundations, one pile per suit, from Ace up to King.\n\n"
            "Columns: build down in alternating colours, for example a red 9 on a black 10. You can move a "
            "face-up card together with the cards on it. Only a King can go into an empty column. A face-down "
            "card turns over when it is uncovered.\n\n"
            "Stock: tap it to turn one card (Draw 1) or three cards (Draw 3) onto the waste. The top card of "
            "the waste can be played. When the stock is empty, tap it to turn the waste over and go again.\n\n"
            "Score: 10 points for each card put on a foundation; 30 points are lost every 30 seconds. A win "
            "adds a bonus that is bigger the faster you finish." +
                Keys(true),
            {"Build four foundations, one per suit, from Ace up to King.",
             "In the columns, stack cards down in alternating colours: a red 9 on a black 10.",
             "Tap the stock to turn cards onto the waste.", "Drag a card, or just tap it to send it where it fits."}};
}

// The numbers follow the Spider scene: its 104 cards make 104 / 13 = 8 runs, one for each of its
// eight foundations, and the one, two or four suits are the three toggles of its new-game window.
GameTexts RulesTexts::Spider()
{
    return {"SPIDER RULES",
            "Goal: clear the table by building eight runs from King down to Ace in one suit. A finished run "
            "leaves the table by itself.\n\n"
            "Columns: any card can go on a card one rank higher, whatever its suit. Only a run of one suit "
            "can be moved together. Any card or run can go into an empty column. A face-down card turns over "
            "when it is uncovered.\n\n"
            "Stock: tap it to deal one new card onto every column. This works only when no column is empty.\n\n"
            "Suits: play with one, two or four suits; choose in the New Game window.\n\n"
            "Score: 10 points for each move and for each finished run; 30 points are lost every 30 seconds." +
                Keys(true),
            {"Build runs from King down to Ace in one suit: a full run leaves the table.",
             "Put any card on a card one rank higher; only runs of one suit move together.",
             "Tap the stock to deal a new card onto every column.",
             "Drag a card, or just tap it to send it where it fits."}};
}

// Passes false to Keys because this game has no stock: the rules have no stock paragraph, and the
// line about Space or Enter would promise a key with nothing to deal.
GameTexts RulesTexts::FreeCell()
{
    return {"FREECELL RULES",
            "Goal: move all 52 cards to the four foundations, one pile per suit, from Ace up to King. Every "
            "card is dealt face up, so almost every game can be won.\n\n"
            "Columns: build down in alternating colours, for example a red 9 on a black 10. Any card can go "
            "into an empty column.\n\n"
            "Free cells: each holds one card while you make room. Play with one, two or four cells; choose in "
            "the New Game window.\n\n"
            "Moving runs: you can move several cards at once when there is room to move them one by one "
            "through the empty free cells and columns.\n\n"
            "Score: 10 points for each card put on a foundation; 30 points are lost every 30 seconds." +
                Keys(false),
            {"Build four foundations, one per suit, from Ace up to King.",
             "In the columns, stack cards down in alternating colours.", "Park a card in a free cell to make room.",
             "Drag a card, or just tap it to send it where it fits."}};
}

// Two rules differ from the other games' texts and should not be copied across: ranks wrap round,
// so both a Queen and an Ace fit on a King, and the stock is gone through once, while Klondike's
// is turned over again. The last tutorial step explains the stock, where the other three games end
// on dragging and tapping.
GameTexts RulesTexts::TriPeaks()
{
    return {"TRIPEAKS RULES",
            "Goal: clear every card from the peaks.\n\n"
            "Play: move an uncovered card onto the waste when it is one rank above or below the top card of "
            "the waste, in any suit. King and Ace count as neighbours, so a Queen or an Ace goes on a King. "
            "A card turns face up once every card covering it is gone.\n\n"
            "Stock: when no card fits, tap the stock to turn its next card onto the waste. The stock is not "
            "dealt again, so plan long chains.\n\n"
            "Layouts: switch table layouts on and off in the Layouts window; each new deal picks one of them.\n\n"
            "Score: 10 points for each card moved to the waste; 30 points are lost every 30 seconds." +
                Keys(true),
            {"Clear the peaks by moving uncovered cards onto the waste.",
             "A card fits when it is one rank above or below the waste's top card.",
             "King and Ace are neighbours. Any suit will do.", "No card fits? Tap the stock for a new waste card."}};
}

} // namespace Kerrowan
