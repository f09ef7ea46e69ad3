// The audio-clip asset kind: "Name.clip.json" describes a silent clip by its length in
// seconds, frequency and channels, {"length": 2.4, "frequency": 44100, "channels": 1}.
#include <cmath>
#include <limits>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/audio/audio_clip.hpp"

namespace engine {

namespace {
struct ClipDescription {
    double length = 0.0;  // seconds
    int frequency = 44100;
    int channels = 1;

    void Describe(Fields& f) {
        f("length", length);
        f("frequency", frequency);
        f("channels", channels);
    }
};

std::shared_ptr<Object> LoadClip(AssetLoadContext& load) {
    ClipDescription clip;
    if (!load.ReadFields(clip)) return nullptr;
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
    if (!valid) return nullptr;
    return AudioClip::Create(load.address(), static_cast<int>(frames), clip.channels, clip.frequency);
}

[[maybe_unused]] const bool AUDIO_CLIP_KIND_REGISTERED =
    AssetKinds::Register({std::string(AudioClip::ASSET_KIND), ".clip.json", true, &LoadClip});
}  // namespace

}  // namespace engine
