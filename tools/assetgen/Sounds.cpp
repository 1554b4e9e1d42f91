/*
 * Synthesizes the sound effects from filtered noise, sine bells and a brass-like tone, and hands
 * them to the asset writer as WAV data. Each effect fills a float buffer sample by sample at
 * whatever level is handy, then Finish fades the ends and scales the peak to a common level. The
 * noise comes from one generator state shared by the whole SoundSynth, so the order in which
 * effects are built influences their exact samples.
 */
#include "Sounds.h"

#include "AssetWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double RATE = AssetWriter::SAMPLE_RATE;
constexpr double PEAK = 0.708; // -3 dBFS

// Fractions of a sample are cut off, so a buffer is never longer than the time asked for.
std::size_t Samples(double seconds)
{
    return static_cast<std::size_t>(seconds * RATE);
}

// Chamberlin state-variable filter; cutoff may change every sample.
class Filter
{
public:
    // A smaller damping value gives a stronger resonance around the cutoff.
    explicit Filter(double damping) : _damping(damping) {}

    // Advances the filter by one sample, so it must be called once per sample in order. Low, Band
    // and High then describe that sample. The state carries over, so each independent sound needs
    // its own Filter.
    void Step(double input, double cutoff)
    {
        // This structure becomes unstable when f is large; the upper clamp holds f to 2 * sin(pi /
        // 7), about 0.87.
        const double f = 2.0 * std::sin(M_PI * std::clamp(cutoff, 20.0, RATE / 7.0) / RATE);
        _low += f * _band;
        const double high = input - _low - _damping * _band;
        _band += f * high;
        High = high;
    }

    double Low() const { return _low; }
    double Band() const { return _band; }
    double High = 0.0;

private:
    double _damping;
    double _low = 0.0;
    double _band = 0.0;
};

// The fades come first, so the peak is measured on what will really be heard. As every effect ends
// here, amplitudes inside one effect matter only relative to each other.
void Finish(std::vector<float>& samples, double fadeInMs = 3.0, double fadeOutMs = 8.0)
{
    // A fade is limited to the buffer length, and a length of zero skips its loop and with it the
    // division.
    const std::size_t in = std::min(samples.size(), Samples(fadeInMs / 1000.0));
    const std::size_t out = std::min(samples.size(), Samples(fadeOutMs / 1000.0));
    for (std::size_t i = 0; i < in; ++i)
    {
        // The first sample is multiplied by 0, as is the last one below, so playback starts and
        // stops without a click.
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i)
    {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
    float peak = 0.0f;
    for (const float s : samples)
    {
        peak = std::max(peak, std::fabs(s));
    }
    // A silent buffer has no peak to scale by and stays as it is.
    if (peak > 0.0f)
    {
        const auto gain = static_cast<float>(PEAK / peak);
        for (float& s : samples)
        {
            s *= gain;
        }
    }
}

// Attack then exponential decay.
double Pluck(double t, double attack, double decay)
{
    if (t < 0.0)
    {
        return 0.0;
    }
    if (t < attack)
    {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

void AddBell(std::vector<float>& out, double start, double freq, double amp, double decay)
{
    const std::size_t first = Samples(start);
    for (std::size_t i = first; i < out.size(); ++i)
    {
        const double t = (i - first) / RATE;
        const double env = Pluck(t, 0.004, decay);
        const double w = 2.0 * M_PI * freq * t;
        const double v = std::sin(w) + 0.32 * std::sin(2.0 * w) * std::exp(-t / (decay * 0.6)) +
                         0.12 * std::sin(3.0 * w) * std::exp(-t / (decay * 0.4)) +
                         0.05 * std::sin(4.2 * w) * std::exp(-t / (decay * 0.25));
        out[i] += static_cast<float>(amp * env * v);
    }
}

void AddBrass(std::vector<float>& out, double start, double length, double freq, double amp)
{
    const std::size_t first = Samples(start);
    // Notes that would run past the buffer are cut at its end.
    const std::size_t last = std::min(out.size(), first + Samples(length));
    for (std::size_t i = first; i < last; ++i)
    {
        const double t = (i - first) / RATE;
        const double env =
            std::min(1.0, t / 0.025) * std::exp(-t / (length * 0.6)) * std::min(1.0, (length - t) / 0.04);
        const double vibrato = 1.0 + 0.004 * std::sin(2.0 * M_PI * 5.5 * t) * std::min(1.0, t / 0.2);
        const double brightness = 0.55 + 0.45 * std::exp(-t / 0.15);
        double v = 0.0;
        for (int n = 1; n <= 6; ++n)
        {
            // Harmonics fade as brightness falls from 1.0 towards 0.55: the sixth starts at 1/6 of
            // the base tone and sinks to about 0.05/6.
            v += std::sin(2.0 * M_PI * freq * n * vibrato * t) * std::pow(brightness, n - 1) / n;
        }
        out[i] += static_cast<float>(amp * env * v);
    }
}

// Twelve steps double the frequency; 3 gives 440 * 2^(3/12) = 523.25 Hz, which is C5.
double NoteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

} // namespace

// Returns a value from -1 up to but not including 1, and advances _state. The state must not be
// zero, since the shifts would then keep it zero forever.
double SoundSynth::Noise()
{
    // xorshift64*: fixed seed, so every build writes the same bytes.
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    const std::uint64_t v = _state * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fit a double exactly; dividing by 2^52 gives 0 to just under 2 before the
    // shift by -1.
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

// Reordering the noise-based effects, or changing how much noise one draws, alters the samples of
// those built after it.
void SoundSynth::WriteAll(AssetWriter& writer)
{
    writer.WriteWav("Sounds/ButtonClick.wav", ButtonClick());
    writer.WriteWav("Sounds/Error.wav", Error());
    writer.WriteWav("Sounds/Move.wav", Move());
    writer.WriteWav("Sounds/MoveToWaste.wav", MoveToWaste());
    writer.WriteWav("Sounds/MoveToPack.wav", MoveToPack());
    writer.WriteWav("Sounds/MoveToAce.wav", MoveToAce());
    writer.WriteWav("Sounds/Win.wav", Win());
    writer.WriteWav("Sounds/Hint.wav", Hint());
    writer.WriteWav("Sounds/WindowOpen.wav", WindowSwish(true));
    writer.WriteWav("Sounds/WindowClose.wav", WindowSwish(false));
    for (int i = 0; i < 6; ++i)
    {
        // The six clips match the six entries of STEPS in AceStep.
        writer.WriteWav("Sounds/MoveToAce_" + std::to_string(i) + ".wav", AceStep(i));
    }
}

std::vector<float> SoundSynth::ButtonClick()
{
    std::vector<float> out(Samples(0.045));
    Filter filter(0.6);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        filter.Step(Noise(), 6000.0);
        const double tone = std::sin(2.0 * M_PI * 1750.0 * t) * std::exp(-t / 0.007);
        const double snap = filter.High * std::exp(-t / 0.0025);
        out[i] = static_cast<float>(tone * 0.8 + snap * 0.5);
    }
    Finish(out, 1.5, 6.0);
    return out;
}

std::vector<float> SoundSynth::Error()
{
    std::vector<float> out(Samples(0.32));
    Filter filter(0.9);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        double gate = 0.0;
        // Two 0.14 second bursts starting at 0 and 0.15, leaving a 10 ms gap between them.
        for (const double start : {0.0, 0.15})
        {
            const double u = t - start;
            if (u >= 0.0 && u < 0.14)
            {
                gate += std::min(1.0, u / 0.008) * std::min(1.0, (0.14 - u) / 0.04);
            }
        }
        double v = 0.0;
        for (int n = 1; n <= 8; ++n)
        {
            // Two tones 3.5 Hz apart drift in and out of phase, which makes the buzz rough; the
            // low-pass below softens the harmonics.
            v += (std::sin(2.0 * M_PI * 110.0 * n * t) + std::sin(2.0 * M_PI * 113.5 * n * t)) / n;
        }
        filter.Step(v * gate, 480.0);
        out[i] = static_cast<float>(filter.Low());
    }
    Finish(out);
    return out;
}

std::vector<float> SoundSynth::Move()
{
    std::vector<float> out(Samples(0.17));
    Filter slide(1.1);
    Filter tap(0.8);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        const double n = Noise();
        // The cutoff glides from 3000 Hz at the start to about 1260 Hz at the end. Both filters
        // get the same noise sample.
        slide.Step(n, 2300.0 * std::exp(-t / 0.12) + 700.0);
        tap.Step(n, 900.0);
        const double body = slide.Band() * Pluck(t, 0.012, 0.045);
        // The knock starts at 85 ms and peaks 2 ms later, when the slide has mostly faded.
        const double knock = tap.Low() * Pluck(t - 0.085, 0.002, 0.014) * 1.6;
        out[i] = static_cast<float>(body + knock);
    }
    Finish(out);
    return out;
}

std::vector<float> SoundSynth::MoveToWaste()
{
    std::vector<float> out(Samples(0.1));
    Filter filter(0.9);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        // Falls from 3800 Hz to 2200 Hz over the 0.1 seconds.
        filter.Step(Noise(), 3800.0 - 16000.0 * t);
        out[i] = static_cast<float>(filter.Band() * Pluck(t, 0.003, 0.02));
    }
    Finish(out, 1.5, 8.0);
    return out;
}

std::vector<float> SoundSynth::MoveToPack()
{
    std::vector<float> out(Samples(0.44));
    struct Grain
    {
        double Start;
        double Cutoff;
        double Amp;
    };
    std::vector<Grain> grains;
    // Eleven short grains start 30 ms apart plus up to 12 ms of jitter, so the last begins by
    // 0.324 s and has time to decay. Cutoffs range from 1500 to 3300 Hz.
    for (int g = 0; g < 11; ++g)
    {
        const double jitter = (Noise() + 1.0) * 0.5;
        grains.push_back(
            {0.012 + g * 0.03 + jitter * 0.012, 1500.0 + (Noise() + 1.0) * 900.0, 0.55 + (Noise() + 1.0) * 0.22});
    }
    std::vector<Filter> filters(grains.size(), Filter(1.0));
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        double v = 0.0;
        for (std::size_t g = 0; g < grains.size(); ++g)
        {
            // Every filter runs on every sample, even before its grain starts, and draws its own
            // noise so the grains do not sound alike.
            filters[g].Step(Noise(), grains[g].Cutoff);
            v += filters[g].Band() * grains[g].Amp * Pluck(t - grains[g].Start, 0.004, 0.018);
        }
        out[i] = static_cast<float>(v * (1.0 - 0.5 * t / 0.44));
    }
    Finish(out);
    return out;
}

std::vector<float> SoundSynth::MoveToAce()
{
    std::vector<float> out = Move();
    // Lengthens the 0.17 second slide with silence so the bell has room to ring.
    out.resize(Samples(0.42), 0.0f);
    for (float& s : out)
    {
        // Move has already been normalized, so this brings its peak to about 0.39, leaving the
        // bell audible above it.
        s *= 0.55f;
    }
    AddBell(out, 0.05, NoteFrequency(22), 0.32, 0.11); // G6
    Finish(out);
    return out;
}

std::vector<float> SoundSynth::AceStep(int index)
{
    static const int STEPS[6] = {3, 5, 7, 8, 10, 12}; // C D E F G A above C6
    // Indexes outside 0 to 5 use the nearest end of the table.
    const int step = STEPS[std::clamp(index, 0, 5)];
    std::vector<float> out(Samples(0.42));
    // The first entry gives 3 + 12 = 15, which is C6. The quieter bell an octave higher adds a
    // short sparkle to the strike.
    AddBell(out, 0.0, NoteFrequency(step + 12), 1.0, 0.11);
    AddBell(out, 0.0, NoteFrequency(step + 24), 0.18, 0.06);
    Finish(out, 2.0, 20.0);
    return out;
}

std::vector<float> SoundSynth::Win()
{
    std::vector<float> out(Samples(1.75));
    // C5 E5 G5 rising into a held C major chord, with a sprinkle of bells on top.
    AddBrass(out, 0.00, 0.16, NoteFrequency(3), 0.5);
    // Notes start 0.13 apart but last 0.16, so each overlaps the next by 30 ms.
    AddBrass(out, 0.13, 0.16, NoteFrequency(7), 0.5);
    AddBrass(out, 0.26, 0.16, NoteFrequency(10), 0.5);
    for (const int note : {3, 7, 10, 15})
    {
        // The chord ends at 1.70 s, inside the 1.75 second buffer.
        AddBrass(out, 0.40, 1.3, NoteFrequency(note), 0.32);
    }
    const int sparkle[] = {27, 31, 34, 39, 34, 39};
    for (int i = 0; i < 6; ++i)
    {
        AddBell(out, 0.45 + i * 0.1, NoteFrequency(sparkle[i]), 0.18, 0.18);
    }
    Finish(out, 3.0, 60.0);
    return out;
}

std::vector<float> SoundSynth::Hint()
{
    std::vector<float> out(Samples(0.48));
    AddBell(out, 0.0, NoteFrequency(19), 0.6, 0.14);  // E6
    AddBell(out, 0.09, NoteFrequency(26), 0.5, 0.16); // B6
    Finish(out, 3.0, 30.0);
    return out;
}

std::vector<float> SoundSynth::WindowSwish(bool opening)
{
    constexpr double LENGTH = 0.3;
    std::vector<float> out(Samples(LENGTH));
    Filter filter(0.7);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = i / RATE;
        const double u = t / LENGTH;
        const double sweep = opening ? u : 1.0 - u;
        // Sweeps over a factor of ten, from 350 to 3500 Hz when opening and back down when
        // closing.
        const double cutoff = 350.0 * std::pow(10.0, sweep * 1.0);
        filter.Step(Noise(), cutoff);
        // The inner power shifts the loudest point: about 0.13 s when opening and 0.17 s when
        // closing. u stays below 1, so the sine is not negative and the fractional power is
        // defined.
        const double env = std::pow(std::sin(M_PI * std::pow(u, opening ? 0.8 : 1.25)), 1.6);
        out[i] = static_cast<float>(filter.Band() * env);
    }
    Finish(out);
    return out;
}

} // namespace Kerrowan::AssetGen
