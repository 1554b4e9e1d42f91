#pragma once

// What the automation interface knows of TriPeaks: the layout in play ("layoutId") and each card's slot, so a
// script can name a layout card as "#ID".
class TripeaksStateDump
{
public:
    // Adds the TriPeaks rule reporter and slot reader to StateDump's lists; a second call adds nothing.
    static void Register();
};
