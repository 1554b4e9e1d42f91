#pragma once

#include "variants/tripeaks/TripeaksTableSize.h"

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The TriPeaks table: the layout area, the waste and the stock below it, with the shared frame and windows and the
// layouts window reached from the new-game window.
class TripeaksScene
{
public:
    static constexpr float CARD_WIDTH = Model::Config::TripeaksTableSize::CARD_WIDTH;
    static constexpr float CARD_HEIGHT = Model::Config::TripeaksTableSize::CARD_HEIGHT;
    static constexpr float LAYOUT_WIDTH = Model::Config::TripeaksTableSize::LAYOUT_WIDTH;
    static constexpr float LAYOUT_HEIGHT = Model::Config::TripeaksTableSize::LAYOUT_HEIGHT;

    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
