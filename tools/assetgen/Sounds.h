#pragma once

#include <cstdint>
#include <vector>

namespace Kerrowan::AssetGen
{

class AssetWriter;

// Synthesises the game's sound effects from seeded noise and a few sine partials.
class SoundSynth
{
public:
    void WriteAll(AssetWriter& writer);

    std::vector<float> ButtonClick();
    std::vector<float> Error();
    std::vector<float> Move();
    std::vector<float> MoveToWaste();
    std::vector<float> MoveToPack();
    std::vector<float> MoveToAce();
    std::vector<float> Win();
    std::vector<float> Hint();
    std::vector<float> WindowSwish(bool opening);
    // Step `index` (0..5) of the rising notes played as a foundation fills.
    std::vector<float> AceStep(int index);

private:
    double Noise();

    std::uint64_t _state = 0x9E3779B97F4A7C15ull;
};

} // namespace Kerrowan::AssetGen
