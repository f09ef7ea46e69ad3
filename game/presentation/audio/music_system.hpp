#pragma once
// The music director. It fades the long music sources and two filters of the master mixer
// to the mix of the screen that opens, opens the combat mix on the gameplay screen, runs the
// adaptive loop player, and owns two facts other sound code reads: whether gameplay sounds
// may play and the present audio state.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/services/game_screen_type.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/presentation/audio/music_data.hpp"
#include "game/presentation/audio/music_dynamics.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

class MusicHandler;
class SoundData;
class VehicleAudio;

class MusicSystem final : public SceneService<MusicSystem> {
  public:
    static constexpr float COMBAT_MIX_OPEN = 0.0f;
    static constexpr float COMBAT_MIX_CLOSED = -80.0f;
    static constexpr float FIRST_SHOT_TENSION = 3.0f;

    struct MusicSystemSettings {
        float fadeTime = 1.0f;
        // Exposed parameters of the sound hub's master mixer.
        std::string combatMix;
        std::string loPassFilter;
        std::string hiPassFilter;

        void Describe(engine::Fields& f);
    };

    struct CeremonyClips {
        engine::AssetRef<SoundData> levelComplete;
        engine::AssetRef<SoundData> gameOver;
        engine::AssetRef<SoundData> rewardPopUp;

        void Describe(engine::Fields& f);
    };

    struct MusicSources {
        engine::Ref<engine::AudioSource> main, gameplay, victory, boss, ceremonies, ambient;

        void Describe(engine::Fields& f);
    };

    struct MusicDatas {
        engine::AssetRef<MusicData> environment1;

        void Describe(engine::Fields& f);
    };

    enum class CeremonyType { Fail = 0, Success = 1, Reward = 2 };

    engine::Ref<MusicHandler> musicHandler;
    MusicSystemSettings settings;
    CeremonyClips ceremonies;
    MusicSources musicOuts;
    MusicDatas themes;
    SoundManager::AudioStates currentAudioState = SoundManager::AudioStates::MainMenu;
    bool canHit = false;
    bool triggerWin = true;
    std::vector<engine::Ref<VehicleAudio>> vehAudio;
    bool shotsFired = false;

    const MusicSystemSettings& Settings() const { return settings; }
    const MusicData* currentMusicData() const { return currentMusicData_; }
    const ::game::MusicDynamics* currentMusicDynamics() const { return currentMusicDynamics_; }
    bool fading() const { return fadeRoutine_.IsRunning(); }

    void Describe(engine::Fields& f) override;
    // Takes I, then sets the first environment's theme up.
    void Awake() override;
    void Start() override;

    void MusicSystemUpdate(GameScreenType type);
    void ShotsFired(float amt);
    void VictorySound() { Ceremony(CeremonyType::Success); }
    void Ceremony(CeremonyType type);
    void BossFight(bool tog);
    void MusicDynamics(const MusicData* data, SoundManager::AudioStates states);
    void Ambient(bool playMusic);
    // A pause request pauses a playing source and leaves a paused one paused; otherwise the
    // source is resumed.
    static void PauseIfPlaying(engine::AudioSource* source, bool pause);
    static void StopIfPlaying(engine::AudioSource* source);
    void ClearVehAudioList() { vehAudio.clear(); }
    void PauseVehAudioList(bool val);

  private:
    // Makes the theme current and gives its playlist to the ambient and victory sources.
    void MusicSystemSetup(const MusicData* data);
    void SetCombatMix(float decibels) const;
    void RestartFades();
    engine::Sequence VolumeFadeSequence(::game::MusicDynamics mix, engine::AnimationCurve ramp,
                                        float fadeTime);
    engine::Sequence MixerFadeSequence(::game::MusicDynamics mix, engine::AnimationCurve ramp,
                                       float fadeTime);

    const MusicData* currentMusicData_ = nullptr;
    const ::game::MusicDynamics* currentMusicDynamics_ = nullptr;
    engine::SequenceHandle fadeRoutine_;
    engine::SequenceHandle mixerFadeRoutine_;
};

}  // namespace game
