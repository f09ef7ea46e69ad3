/*
 * Renders a recipe into mono samples. Synthesize gives each note its own noise seed, AddNote adds
 * the note's filtered and enveloped wave onto the shared buffer, and WaveAt supplies the raw
 * samples. The result depends only on the recipe, the frame count and the frequency.
 */
#include "engine/audio/clip_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
float WaveAt(SynthWave wave, double phase, std::uint32_t& noise) {
    // Phase counts whole cycles, so only its fraction picks the point on the wave.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case SynthWave::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case SynthWave::Saw:
            return static_cast<float>(2.0 * cycle - 1.0);
        case SynthWave::Triangle:
            return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
        case SynthWave::Noise:
            // A xorshift step: a state of zero would stay zero for good, which is why the caller
            // passes an odd number.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

void AddNote(const SynthNote& note, std::uint32_t noise, std::vector<float>& out, int frequency) {
    const double rate = frequency;
    // A negative start is moved to frame 0 with the note's full length kept.
    const long first = std::max(0L, std::lround(note.start * rate));
    const long length = std::lround(std::max(0.0f, note.duration) * rate);
    const long last = std::min(static_cast<long>(out.size()), first + length);
    // Kept at 1 Hz or more, as the glide divides by it.
    const double from = std::max(note.from, 1.0f);
    const double to = note.to > 0.0f ? note.to : from;
    // The weight of a one-pole low-pass: near 0 it follows the wave slowly, at 1 it passes it
    // unchanged.
    const float smoothing =
        note.lowPass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * note.lowPass / frequency)
                            : 1.0f;
    // An exponential glide: the same ratio every sample.
    const double glide = length > 0 ? std::pow(to / from, 1.0 / static_cast<double>(length)) : 1.0;
    // From 800 to 200 Hz over two samples the ratio is 0.5, giving 800, then 400, with 200 reached
    // as the note ends.
    double hertz = from;
    const double fall = note.decay > 0.0f ? std::exp(-1.0 / (note.decay * rate)) : 1.0;
    double decayed = 1.0;
    double phase = 0.0;
    float filtered = 0.0f;
    for (long i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        // Adding up the phase keeps the wave continuous while the pitch glides.
        phase += hertz / rate;
        hertz *= glide;
        float sample = WaveAt(note.wave, phase, noise);
        filtered += smoothing * (sample - filtered);
        float envelope = note.volume;
        if (note.attack > 0.0f) envelope *= static_cast<float>(std::min(1.0, t / note.attack));
        envelope *= static_cast<float>(decayed);
        decayed *= fall;
        const double left = note.duration - t;
        // With a duration of 0.2 and a release of 0.02 the fade starts at 0.18 s and is at half by
        // 0.19 s.
        if (note.release > 0.0f && left < note.release) envelope *= static_cast<float>(left / note.release);
        out[static_cast<std::size_t>(i)] += filtered * envelope;
    }
}
}  // namespace

void SynthNote::Describe(Fields& f) {
    f("wave", wave);
    f("start", start);
    f("duration", duration);
    f("from", from);
    f("to", to);
    f("volume", volume);
    f("attack", attack);
    f("decay", decay);
    f("release", release);
    f("lowPass", lowPass);
}

void SynthRecipe::Describe(Fields& f) {
    f("seed", seed);
    f("notes", notes);
}

std::vector<float> Synthesize(const SynthRecipe& recipe, int frames, int frequency) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    if (frequency < 1) return out;
    std::uint32_t seed = recipe.seed == 0 ? 1 : recipe.seed;
    for (const SynthNote& note : recipe.notes) {
        // Each note its own noise, so that adding a note leaves the others as they were.
        seed = seed * 1664525u + 1013904223u;
        AddNote(note, seed | 1u, out, frequency);
    }
    // Clamped once all notes are summed: peaks of 0.8 and 0.8 are cut to 1, while 0.8 and -0.5
    // still make 0.3.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
