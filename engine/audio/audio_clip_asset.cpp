// The audio-clip asset kind: "Name.clip.json" describes a clip by its length in seconds,
// frequency and channels, {"length": 2.4, "frequency": 44100, "channels": 1}, silent unless it
// names a WAV file beside it ("file": "Name.wav", which then gives the length, frequency and
// channels) or carries a recipe to synthesize its samples from ("synth", clip_synth.hpp, mono) the first
// time they are heard.
// A WAV file that can't be read is a problem of the record, and the clip stays silent for the
// record's length.
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_synth.hpp"
#include "engine/audio/wav_file.hpp"

namespace engine {

namespace {
struct ClipDescription {
    double length = 0.0;  // seconds
    int frequency = 44100;
    int channels = 1;
    std::string file;
    std::optional<SynthRecipe> synth;

    void Describe(Fields& f) {
        f("length", length);
        f("frequency", frequency);
        f("channels", channels);
        f("file", file);
        f("synth", synth);
    }
};

std::optional<WavSamples> ReadWavFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "can't be opened";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadWav(bytes, error);
}

std::shared_ptr<Object> LoadClip(AssetLoadContext& load) {
    ClipDescription clip;
    if (!load.ReadFields(clip)) return nullptr;
    if (!clip.file.empty()) {
        const std::filesystem::path path = load.location().file.parent_path() / clip.file;
        std::string error;
        if (std::optional<WavSamples> wav = ReadWavFile(path, error)) {
            return AudioClip::Create(load.address(), std::move(wav->samples), wav->channels, wav->frequency);
        }
        load.Problem("file", path.string() + " " + error + "; the clip is silent");
    }
    bool valid = true;
    if (clip.frequency < 1) {
        load.Problem("frequency", "must be 1 or more");
        valid = false;
    }
    if (clip.channels < 1) {
        load.Problem("channels", "must be 1 or more");
        valid = false;
    }
    double frames = std::round(clip.length * std::max(clip.frequency, 1));
    if (!(frames >= 0.0 && frames <= std::numeric_limits<int>::max())) {
        load.Problem("length", "must be 0 or more seconds and fit in a clip");
        valid = false;
    }
    if (clip.synth && clip.channels != 1) {
        load.Problem("channels", "a synthesized clip is mono");
        valid = false;
    }
    if (!valid) return nullptr;
    if (clip.synth) {
        const int length = static_cast<int>(frames);
        return AudioClip::CreateMade(load.address(), length, clip.frequency,
                                     [recipe = std::move(*clip.synth), length, frequency = clip.frequency] {
                                         return Synthesize(recipe, length, frequency);
                                     });
    }
    return AudioClip::Create(load.address(), static_cast<int>(frames), clip.channels, clip.frequency);
}

[[maybe_unused]] const bool AUDIO_CLIP_KIND_REGISTERED =
    AssetKinds::Register({std::string(AudioClip::ASSET_KIND), ".clip.json", true, &LoadClip});
}  // namespace

}  // namespace engine
