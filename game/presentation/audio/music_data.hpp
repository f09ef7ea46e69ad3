#pragma once
// The music of an environment: the fade ramp, the mix of each audio state and the clips of
// the long music sources.
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/record.hpp"
#include "engine/core/animation_curve.hpp"
#include "game/presentation/audio/music_dynamics.hpp"

namespace game {

class MusicData final : public engine::Record {
  public:
    struct MusicPLaylist {
        std::shared_ptr<engine::AudioClip> mainMenu;
        std::shared_ptr<engine::AudioClip> gameplay;
        std::shared_ptr<engine::AudioClip> ambient;
        std::shared_ptr<engine::AudioClip> levelComplete;

        void Describe(engine::Fields& f);
    };

    engine::AnimationCurve fadeRamp;
    MusicDynamics mainMenu, gameplay, paused, gameOver, levelComplete, shop, bossFight;
    MusicPLaylist playlist;

    MusicData();
    void Describe(engine::Fields& f) override;

    // The selector mappings; any other value gives 0.
    static float SetVolume(MusicDynamics::VolumeSelecter selected, const MusicDynamics& mix);
    static float SetAmbient(MusicDynamics::VolumeSelecter selected, const MusicDynamics& mix);
    static float SetLoPassFilter(MusicDynamics::FilterVal selected, const MusicDynamics& mix);
    static float SetHiPassFilter(MusicDynamics::FilterVal selected, const MusicDynamics& mix);
};

}  // namespace game
