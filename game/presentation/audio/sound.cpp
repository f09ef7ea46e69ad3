#include "game/presentation/audio/sound.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/core/save/save.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"

namespace game {

namespace {

bool Debugging() {
    return SoundManager::I && SoundManager::I->settings.debugSoundSystem;
}

const engine::AudioClip* ClipAt(const SoundData& sound, int id) {
    if (id < 0 || id >= static_cast<int>(sound.clips.size())) return nullptr;
    return sound.clips[static_cast<std::size_t>(id)].get();
}

int RandomClip(const SoundData& sound) {
    return engine::Random::Range(0, static_cast<int>(sound.clips.size()));
}

MovingAudioSource* TakeIdle(const std::vector<engine::Ref<MovingAudioSource>>& list) {
    for (const auto& pooled : list) {
        if (pooled && pooled->TakeIfIdle()) return pooled.get();
    }
    return nullptr;
}

void PlayOn(engine::AudioSource& source, const SoundData& sound, int id) {
    const engine::AudioClip* clip = ClipAt(sound, id);
    if (clip) source.PlayOneShot(sound.clips[static_cast<std::size_t>(id)]);
}

// The pooled play, once the record is known to exist. A play that would stand still (pitch
// 0, as at time scale 0) is skipped: it would hold its source forever.
template <class Where>
void PlayPooled(const SoundData& sound, const Where& at, int id, bool indexed, bool timeScaled) {
    float pitch = sound.sourceData.pitch * (timeScaled ? engine::Time::timeScale() : 1.0f);
    if (pitch <= 0.0f) return;
    const auto* pool = SoundSourcePooler::I ? &SoundSourcePooler::I->sourcePool : nullptr;
    MovingAudioSource* pooled = pool ? TakeIdle(*pool) : nullptr;
    engine::AudioSource* source = pooled ? pooled->Source() : nullptr;
    if (!source) {
        engine::Log::Error(Sound::NO_FREE_SOURCE);
        return;
    }
    Sound::SetSourceParams(*source, sound.sourceData, pitch, at);
    if (!indexed) {
        if (sound.clips.empty()) return;
        id = RandomClip(sound);
    } else if (id > static_cast<int>(sound.clips.size()) - 1) {
        if (Debugging()) engine::Log::Error(sound.name() + " tried to play a clip with an invalid index");
        return;
    }
    const engine::AudioClip* clip = ClipAt(sound, id);
    if (!clip) return;
    PlayOn(*source, sound, id);
    pooled->Played(*clip);
}

void MissingOn(const engine::SceneObject* at) {
    if (!Debugging()) return;
    engine::Log::Error(at ? at->name() + " has no SoundData assigned"
                          : std::string("has no SoundData assigned"));
}

}  // namespace

void Sound::PlaySound(engine::AudioSource* source, const SoundData* sound) {
    if (!source) {
        engine::Log::Error(NO_FREE_SOURCE);
        return;
    }
    if (!sound || sound->clips.empty()) return;
    PlaySound(source, sound, RandomClip(*sound));
}

void Sound::PlaySound(engine::AudioSource* source, const SoundData* sound, int id) {
    if (!source) {
        engine::Log::Error(NO_FREE_SOURCE);
        return;
    }
    if (!sound) return;
    SetSourceParams(*source, sound->sourceData);
    PlayOn(*source, *sound, id);
}

void Sound::PlaySound(const SoundData* sound, const engine::SceneObject* at, bool timeScaled) {
    if (!sound) return MissingOn(at);
    PlayPooled(*sound, at, 0, false, timeScaled);
}

void Sound::PlaySound(const SoundData* sound, const engine::Vector3& at, bool timeScaled) {
    if (!sound) {
        if (Debugging()) engine::Log::Error("has no SoundData assigned");
        return;
    }
    PlayPooled(*sound, at, 0, false, timeScaled);
}

void Sound::PlaySound(const SoundData* sound, const engine::SceneObject* at, int id, bool timeScaled) {
    if (!sound) return MissingOn(at);
    PlayPooled(*sound, at, id, true, timeScaled);
}

void Sound::PlaySurfaceImpact(const SurfaceData& surface, const engine::Vector3& hitPoint) {
    if (Save::settingsData().soundMuted || !SoundManager::WithinEarshot(hitPoint, SURFACE_IMPACT_EARSHOT))
        return;
    if (!MusicSystem::I || !MusicSystem::I->canHit) return;
    PlaySound(surface.impactSound.get(), hitPoint, true);
}

void Sound::SetSourceParams(engine::AudioSource& source, const AudioSourceData& data) {
    source.volume = data.volume;
    source.pitch = data.pitch;
    source.outputAudioMixerGroup = data.output;
    source.dopplerLevel = 0.0f;
}

void Sound::SetSourceParams(engine::AudioSource& source, const AudioSourceData& data, float pitch,
                            const engine::Vector3& position) {
    SetSourceParams(source, data);
    source.pitch = pitch;
    source.spatialBlend = data.isLocal ? 1.0f : 0.0f;
    source.transform()->SetPosition(position);
    source.rolloffMode = data.mode;
    source.minDistance = data.minDistance;
    source.maxDistance = data.maxDistance;
    source.spread = data.spread;
}

void Sound::SetSourceParams(engine::AudioSource& source, const AudioSourceData& data, float pitch,
                            const engine::SceneObject* at) {
    SetSourceParams(source, data, pitch, GetSoundLocation(at));
}

engine::AudioSource* Sound::GetNextSource(const std::vector<engine::Ref<MovingAudioSource>>& list) {
    MovingAudioSource* pooled = TakeIdle(list);
    return pooled ? pooled->Source() : nullptr;
}

engine::AudioSource* Sound::GetNextSource(const std::vector<engine::Ref<MovingAudioSource>>& list, int& id) {
    MovingAudioSource* pooled = TakeIdle(list);
    id = pooled ? pooled->movingAudioSourceId : 0;
    if (!pooled) engine::Log::Error(NO_FREE_SOURCE_FOUND);
    return pooled ? pooled->Source() : nullptr;
}

engine::Vector3 Sound::GetSoundLocation(const engine::SceneObject* at) {
    return at ? at->transform()->position() : engine::Vector3(0.0f);
}

}  // namespace game
