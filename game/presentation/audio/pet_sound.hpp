#pragma once
// The pet's cries and chatter. One counter is shared by both, so every second call of either
// sounds.
#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"

namespace game {

class SoundData;

class PetSound final : public engine::Component {
  public:
    engine::AssetRef<SoundData> sad;
    engine::AssetRef<SoundData> speak;
    int petSoundCounter = 0;

    void Describe(engine::Fields& f) override;

    void PetCry();
    void PetSpeak();
    void PetKidnapped();
};

}  // namespace game
