#pragma once

// What the automation interface knows of FreeCell: the number of free cells in play ("freeCells") and the kind of
// deal ("difficulty": 0 random, 1 easy).
class FreecellStateDump
{
public:
    // Adds the FreeCell rule reporter to StateDump's list; a second call adds nothing.
    static void Register();
};
