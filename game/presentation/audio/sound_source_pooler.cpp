#include "game/presentation/audio/sound_source_pooler.hpp"

#include "engine/content/component_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SOUND_SOURCE_POOLER_REGISTERED =
    engine::ComponentTypes::Register<SoundSourcePooler>("SoundSourcePooler");
}  // namespace

void SoundSourcePooler::Awake() {
    if (!TakeInstance()) return;
    for (MovingAudioSource* pooled : gameObject()->GetComponentsInChildren<MovingAudioSource>(true)) {
        pooled->movingAudioSourceId = ++idDistribute;
        if (engine::AudioSource* source = pooled->Source()) source->ReserveOneShots(RESERVED_VOICES);
        sourcePool.emplace_back(pooled);
    }
}

}  // namespace game
