#pragma once
// Plays one clip of a sound record, either on a given source or on the first idle source of
// the pool, placed in the world. Every play is a one-shot: other voices of the source go on.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

class MovingAudioSource;
class SoundData;
class SurfaceData;
struct AudioSourceData;

class Sound {
  public:
    static constexpr const char* NO_FREE_SOURCE = "No free audio source found";
    static constexpr const char* NO_FREE_SOURCE_FOUND = "No Free Source Found.";
    static constexpr float SURFACE_IMPACT_EARSHOT = 25.0f;

    // On the given source: a random clip, or clips[id]. Position and spatial settings stay.
    static void PlaySound(engine::AudioSource* source, const SoundData* sound);
    static void PlaySound(engine::AudioSource* source, const SoundData* sound, int id);
    // On the first idle pooled source, at the object (the origin without one) or the point.
    static void PlaySound(const SoundData* sound, const engine::SceneObject* at, bool timeScaled);
    static void PlaySound(const SoundData* sound, const engine::Vector3& at, bool timeScaled);
    static void PlaySound(const SoundData* sound, const engine::SceneObject* at, int id, bool timeScaled);
    // The surface's impact sound at the hit point: only while sound is on, the point is within
    // SURFACE_IMPACT_EARSHOT of the game camera and gameplay sounds are allowed.
    static void PlaySurfaceImpact(const SurfaceData& surface, const engine::Vector3& hitPoint);

    // Volume, pitch (never time-scaled), output, no Doppler.
    static void SetSourceParams(engine::AudioSource& source, const AudioSourceData& data);
    // The same, plus the pitch given and the spatial settings, at the position.
    static void SetSourceParams(engine::AudioSource& source, const AudioSourceData& data, float pitch,
                                const engine::Vector3& position);
    static void SetSourceParams(engine::AudioSource& source, const AudioSourceData& data, float pitch,
                                const engine::SceneObject* at);
    // The first idle source of the list, in its order; null when every one is busy.
    static engine::AudioSource* GetNextSource(const std::vector<engine::Ref<MovingAudioSource>>& list);
    // The same with the source's pool number (0 when none is idle, which is logged).
    static engine::AudioSource* GetNextSource(const std::vector<engine::Ref<MovingAudioSource>>& list,
                                              int& id);
    static engine::Vector3 GetSoundLocation(const engine::SceneObject* at);
};

}  // namespace game
