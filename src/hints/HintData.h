#pragma once

#include "hints/HintType.h"

namespace Kerrowan::Controller
{

class Card;

// One hint request; made per request and not kept.
class HintData
{
public:
    HintData(float hintTime, Model::Enum::HintType type, Controller::Card* card, bool hintButtonPressed)
        : HintTime(hintTime), Type(type), Card(card), HintButtonPressed(hintButtonPressed)
    {
    }

    float HintTime = 0; // flight duration in seconds
    Model::Enum::HintType Type = Model::Enum::HintType::Hint;
    Controller::Card* Card = nullptr; // the tapped card for CardClick, else null
    bool HintButtonPressed = false;   // only the hint button plays the hint sound
};

} // namespace Kerrowan::Controller
