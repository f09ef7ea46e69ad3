#pragma once
// A pawn's movement sounds and the source its feet play on.
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class SoundData;

class PawnAudio final : public engine::Component {
  public:
    struct PawnSounds {
        engine::AssetRef<SoundData> footstepsBody;  // the player's running steps, on feet
        engine::AssetRef<SoundData> footstepsLite;
        engine::AssetRef<SoundData> landLite;  // the start of a slide, on feet
        engine::AssetRef<SoundData> landHeavy;
        engine::AssetRef<SoundData> jump;
        engine::AssetRef<SoundData> dodge;

        void Describe(engine::Fields& f);
    };

    PawnSounds sounds;
    engine::Ref<engine::AudioSource> feet;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
