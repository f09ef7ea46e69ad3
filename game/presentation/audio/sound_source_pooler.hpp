#pragma once
// The fixed pool of one-shot sources: every MovingAudioSource below the pooler's object,
// collected once at creation in hierarchy order. Sounds take the first idle source in that
// order, so the first sources are reused first and playing allocates nothing.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class MovingAudioSource;

class SoundSourcePooler final : public SceneService<SoundSourcePooler> {
  public:
    // One-shots a pooled source may hold at once without allocating.
    static constexpr std::size_t RESERVED_VOICES = 2;

    std::vector<engine::Ref<MovingAudioSource>> sourcePool;
    int idDistribute = 0;

    const std::vector<engine::Ref<MovingAudioSource>>& SourcePool() const { return sourcePool; }

    // Takes I, then collects the pool.
    void Awake() override;
};

}  // namespace game
