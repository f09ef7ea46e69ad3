#pragma once
// The adaptive loop player: short loops in three layers started on a bar clock driven by the
// audio output's sample clock, each layer's loops picked by a mood derived from the tension
// of play. Attacks, damage and destruction raise the tension; every bar lowers it.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class SoundData;

class MusicHandler final : public engine::Component {
  public:
    static constexpr float MAX_TENSION = 9.0f;  // raises stop here until the tension decays

    enum class ModSelect { Mod1 = 0, Mod2 = 1, Mod3 = 2 };

    struct MusicClips {
        engine::AssetRef<SoundData> idleLoops;
        engine::AssetRef<SoundData> actionLoops;
        engine::AssetRef<SoundData> intesityLoops;

        void Describe(engine::Fields& f);
    };

    struct MusicOutputs {
        engine::Ref<engine::AudioSource> baseOut;
        engine::Ref<engine::AudioSource> motionOut;
        engine::Ref<engine::AudioSource> combatOut;

        void Describe(engine::Fields& f);
    };

    double bpm = 100.0;
    int signatureLo = 1;  // divisor of the four-beat bar
    MusicClips baseLoops, motionLoops, combatLoops;
    MusicOutputs outs;
    double nextTick = 0.0;  // sample count of the next bar start
    double sampleRate = 0.0;
    int flip = 0;     // two-bar phase of the motion layer
    int extSign = 0;  // four-bar phase of the combat layer
    bool musicPlaying = false;
    std::vector<engine::Ref<engine::AudioSource>> outsList;
    ModSelect currentMood = ModSelect::Mod1;
    const SoundData* nextBase = nullptr;
    const SoundData* nextMotion = nullptr;
    const SoundData* nextCombat = nullptr;
    bool resolveTension = true;
    float tension = 0.0f;
    float tensionStep = 1.4f;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Starts the bar clock; the first bar starts at the next frame.
    void StartMusic();
    void BumpTension(float value);
    void HardStop();
    // Plays the next bar: the base layer every bar, motion every second, combat every fourth.
    void MusicCycle();
    void SetMod(ModSelect sel);
    void Mod(int modId) { SetMod(static_cast<ModSelect>(modId)); }
    void ScheduleStop();
    void ResetNexts();
    void TensionReset();
    void TensionResolver(bool condition);
    // The mood of the present tension: tension / 3 rounded, halves to even.
    float TensionMaths() const;
    // Samples per four-beat bar.
    double BarLength() const;

  private:
    void AdvancePhases();
    void Decay();
    double Now() const;
};

}  // namespace game
