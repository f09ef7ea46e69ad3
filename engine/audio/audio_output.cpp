/*
 * Collects the voices of the registered sources into a snapshot each frame, then moves the sources
 * on in time. EarlyUpdate drives it: TakeSnapshot works out the gains, filters and clip positions,
 * Record renders that snapshot into an open file, Publish passes it to an open device, and Advance
 * comes last. Sources are held as raw pointers, so one has to be removed before it is freed, which
 * AudioSource's destructor does.
 */
#include "engine/audio/audio_output.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
constexpr int RECORD_BLOCK_FRAMES = 1024;

// The tightest filters on the way from the group to the output.
void GroupFilters(const AudioMixerGroup* group, MixVoice& mix) {
    // Starts with the group itself and climbs to the root: a group low-passed at 5000 Hz under a
    // parent at 800 Hz ends up at 800.
    for (; group; group = group->parent()) {
        mix.lowPassCutoff = std::min(mix.lowPassCutoff, group->Get(AudioMixerValue::LowPassCutoff));
        mix.highPassCutoff = std::max(mix.highPassCutoff, group->Get(AudioMixerValue::HighPassCutoff));
    }
}
}  // namespace

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    // The device's thread reads the exchange: it stops first.
    device_.reset();
}

AudioOutput& AudioOutput::Get() {
    return Engine::Current().GetSystem<AudioOutput>();
}

AudioOutput* AudioOutput::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<AudioOutput>() : nullptr;
}

double AudioOutput::dspTime() const {
    return Time::realtimeSinceStartup();
}

Vector3 AudioOutput::listenerPosition() const {
    Camera* camera = Camera::main();
    return camera ? camera->transform()->position() : Vector3(0.0f);
}

bool AudioOutput::RecordTo(const std::filesystem::path& file) {
    std::string error;
    if (!recording_.Open(file, 2, SAMPLE_RATE, error)) {
        Log::Error("Can't write the sound to " + file.string() + ": " + error);
        return false;
    }
    // A new recording starts with a new mixer and both counters at zero, as Record measures its
    // progress from this call.
    recorder_.emplace(SAMPLE_RATE);
    recordedSeconds_ = 0.0;
    recordedFrames_ = 0;
    block_.resize(2 * RECORD_BLOCK_FRAMES);
    return true;
}

bool AudioOutput::OpenDevice() {
    if (device_) return true;
    std::string error;
    device_ = AudioDevice::Open(exchange_, SAMPLE_RATE, error);
    if (!device_) {
        Log::Info("No sound card: " + error);
        return false;
    }
    return true;
}

void AudioOutput::Add(AudioSource* source) {
    // A second Add changes nothing; a source listed twice would be mixed and advanced twice each
    // frame.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioOutput::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioOutput::TakeSnapshot(VoiceSnapshot& snapshot) const {
    snapshot.voices.clear();
    Camera* camera = Camera::main();
    const Vector3 listener = listenerPosition();
    const Vector3 right = camera ? camera->transform()->right() : Vector3(1.0f, 0.0f, 0.0f);
    for (const AudioSource* source : sources_) {
        // The same test as in AudioSource::Advance, so a source left out here also stands still.
        if (source->paused_ || source->pitch <= 0.0f) continue;
        const Vector3 at = source->transform()->position();
        const float blend = std::clamp(source->spatialBlend, 0.0f, 1.0f);
        // The blend weighs the roll-off: with a distance gain of 0.2 and a blend of 0.5 the factor
        // is 0.6.
        float gain = std::clamp(source->volume, 0.0f, 1.0f) *
                     math::Lerp(1.0f, source->DistanceGain(math::Distance(listener, at)), blend);
        MixVoice shape;
        if (const AudioMixerGroup* group = source->outputAudioMixerGroup.get()) {
            gain *= group->gain();
            GroupFilters(group, shape);
        }
        // A silent source leaves the snapshot but is still advanced, so it comes back at the right
        // place in its clip.
        if (gain <= 0.0f) continue;
        const StereoGains pan = Pan(listener, right, at, blend);
        const auto add = [&](const AudioSource::Voice& voice, bool loops) {
            const AudioClip& clip = *voice.clip;
            if (clip.data().empty()) return;
            VoiceSnapshot::Voice& out = snapshot.voices.emplace_back();
            out.id = voice.id;
            out.clip = voice.clip;
            out.mix = shape;
            out.mix.samples = clip.data();
            out.mix.channels = clip.channels();
            // Position counts clip frames and rate is clip frames per output frame: 0.5 s into a
            // 22050 Hz clip is position 11025, and at pitch 1 the rate is 0.5.
            out.mix.position = voice.time * clip.frequency();
            out.mix.rate = static_cast<double>(source->pitch) * clip.frequency() / SAMPLE_RATE;
            out.mix.loop = loops;
            out.mix.gainLeft = gain * voice.volumeScale * pan.left;
            out.mix.gainRight = gain * voice.volumeScale * pan.right;
        };
        if (source->main_) add(*source->main_, source->loop);
        for (const AudioSource::Voice& voice : source->oneShots_) add(voice, false);
    }
}

void AudioOutput::Record(const VoiceSnapshot& snapshot, double seconds) {
    recorder_->Follow(snapshot);
    recordedSeconds_ += seconds;
    // Rounds the running total, not each step, so fractions aren't lost: at 1/144 s a step is
    // 306.25 frames, and four steps give 1225 where rounding each would give 1224.
    const long target = std::lround(recordedSeconds_ * SAMPLE_RATE);
    while (recordedFrames_ < target) {
        // A long step is split to fit the block: 2205 frames go out as 1024, 1024 and 157.
        const int frames = static_cast<int>(std::min<long>(target - recordedFrames_, RECORD_BLOCK_FRAMES));
        recorder_->Render(block_, frames);
        recording_.Append(std::span<const float>(block_).first(static_cast<std::size_t>(2 * frames)));
        recordedFrames_ += frames;
    }
}

void AudioOutput::EarlyUpdate() {
    const double seconds = Time::unscaledDeltaTime();
    if (recording_.isOpen() || device_) {
        VoiceSnapshot& snapshot = exchange_.back();
        TakeSnapshot(snapshot);
        if (recording_.isOpen()) Record(snapshot, seconds);
        if (device_) exchange_.Publish();
    }
    // Advancing after the snapshot lets a newly started voice be heard from time 0 instead of one
    // step in.
    for (AudioSource* source : sources_) source->Advance(seconds);
}

}  // namespace engine
