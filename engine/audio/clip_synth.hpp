#pragma once
// Sound made from a recipe when a clip loads: notes of simple waves or noise, each with a
// pitch glide, an attack, an exponential decay, a release and a low-pass, summed into mono
// samples. Authored in a clip record (audio_clip_asset.cpp) as
//   "synth": {"seed": 3, "notes": [{"wave": 4, "start": 0, "duration": 0.2, "from": 800,
//             "to": 120, "volume": 0.8, "attack": 0.002, "decay": 0.05, "release": 0.02,
//             "lowPass": 3000}]}
#include <cstdint>
#include <vector>

namespace engine {

class Fields;

enum class SynthWave { Sine = 0, Square = 1, Saw = 2, Triangle = 3, Noise = 4 };

struct SynthNote {
    SynthWave wave = SynthWave::Sine;
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    float from = 440.0f;    // hertz at the start (noise: ignored)
    float to = 0.0f;        // hertz at the end, gliding exponentially; 0 keeps `from`
    float volume = 0.5f;
    float attack = 0.005f;  // seconds to full volume
    float decay = 0.0f;     // seconds for the volume to fall to a third; 0 holds it
    float release = 0.02f;  // seconds of fade before the note's end
    float lowPass = 0.0f;   // cutoff in hertz; 0 is open

    void Describe(Fields& f);
};

struct SynthRecipe {
    std::uint32_t seed = 1;
    std::vector<SynthNote> notes;

    void Describe(Fields& f);
};

// `frames` mono samples at the frequency, clamped to -1..1; notes beyond the end are cut.
std::vector<float> Synthesize(const SynthRecipe& recipe, int frames, int frequency);

}  // namespace engine
