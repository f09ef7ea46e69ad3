#pragma once
// The fixed pool of one-shot sources: every MovingAudioSource below the pooler's object,
// collected once at creation in hierarchy order. Sounds take the first idle source in that
// order, so the first sources are reused first and playing allocates nothing.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class MovingAudioSource;

class SoundSourcePooler final : public engine::Component {
  public:
    // One-shots a pooled source may hold at once without allocating.
    static constexpr std::size_t RESERVED_VOICES = 2;

    static SoundSourcePooler* I;

    std::vector<engine::Ref<MovingAudioSource>> sourcePool;
    int idDistribute = 0;

    const std::vector<engine::Ref<MovingAudioSource>>& SourcePool() const { return sourcePool; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
