#include "game/presentation/audio/moving_audio_source.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MOVING_AUDIO_SOURCE_REGISTERED =
    engine::ComponentTypes::Register<MovingAudioSource>("MovingAudioSource");
}  // namespace

void MovingAudioSource::Awake() {
    Source();
}

engine::AudioSource* MovingAudioSource::Source() {
    if (!source) source = GetComponent<engine::AudioSource>();
    return source.get();
}

bool MovingAudioSource::TakeIfIdle() {
    engine::AudioSource* s = Source();
    if (!s) return false;
    if (!s->isPlaying()) return true;
    if (s->pitch > 0.0f || engine::Time::realtimeSinceStartup() < realEndTime_) return false;
    s->Stop();
    return true;
}

void MovingAudioSource::Played(const engine::AudioClip& clip) {
    realEndTime_ = engine::Time::realtimeSinceStartup() + clip.length();
}

}  // namespace game
