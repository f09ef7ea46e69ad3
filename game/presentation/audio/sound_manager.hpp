#pragma once
// The sound hub: the game's shared sound records, a few dedicated sources, the cooldown
// records that thin repeated sounds and the mixer settings, with one operation per game
// event. The first instance lives for the whole process; a later one removes its object.
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/presentation/audio/cooldown_timer.hpp"
#include "game/presentation/audio/sound_manager_settings.hpp"
#include "game/presentation/audio/weapon_audio.hpp"

namespace game {

class SoundManager final : public SceneService<SoundManager> {
  public:
    using Record = engine::AssetRef<SoundData>;

    enum class ButtonType { Default = 0, Settings = 1, Back = 2, Select = 3 };
    enum class HeadShotSelect {
        Off = 0,
        HeadShot1 = 1,
        Announcer = 3,
        Announcer2 = 4,
        Juice = 5,
        Cracked = 6,
        Sniper = 7,
        Pyro = 8
    };
    enum class PickUpEffect { Heal = 0, Ammo = 1, Currency = 2 };
    enum class AudioStates {
        MainMenu = 0,
        Gameplay = 1,
        GameOver = 2,
        LevelComplete = 3,
        Pause = 4,
        Shop = 5,
        BossLevel = 6
    };

    struct GameSounds {
        Record mysteryBox, chestCoins, chestCoinFly, buttons, shopButtons, buyItem, levelCompleteStats, slwMo,
            LootBox, rewardOffer, gearCollect, PickUpEffect, headShotClassic, announcerShot, announcerShot2,
            juiceHs, cracked, sniper, pyro, shieldHit, takeDamage, enemyTakeDamage;
        engine::Ref<engine::AudioSource> ziplineLoop;  // looping
        Record zipConnect;                             // clip 0 attach, 1 release

        void Describe(engine::Fields& f);
    };

    struct TurretSounds {
        Record humanoidBossLand, jammedWeaponSounds, turretHit, turretActivate, turretSleep, turretReloading,
            turretReloadingFinish, turretDeath;

        void Describe(engine::Fields& f);
    };

    struct EnvironmentSounds {
        Record ricochetBase, bossSpawner, explosion, doorOpen, blocker, heliFall;
        engine::Ref<engine::AudioSource> eventSource;  // scripted event sounds

        void Describe(engine::Fields& f);
    };

    SoundManagerSettings settings;
    engine::Ref<engine::AudioSource> itemSource;
    WeaponAudio weaponLoops;
    GameSounds sounds;
    TurretSounds turretSounds;
    EnvironmentSounds worldSounds;
    CooldownTimer coinsCooldown, shopTickCooldown, surfaceImpactCooldown, ricochetCooldown, explosionCooldown,
        headShotCooldown, playerdamageCooldown;

    void Describe(engine::Fields& f) override;
    // Takes I, and keeps its object across scene loads.
    void Awake() override;

    void ButtonClick(ButtonType type);
    void ShopButtonClick(int id);
    void ButItem();
    void LevelCompleteStatSound(int id);
    void GearCollected();
    void BossSpawnerEvent();
    void BossEnter(engine::SceneObject* at);
    void BlockerEvent(engine::SceneObject* at);
    void ExplosionLevelEvent(engine::SceneObject* at);
    // Only for an object active in the scene, and not while sound is muted.
    void WoodenDoorLevelEvent(engine::SceneObject* at);
    void LootBoxOpen(engine::SceneObject* at, int id);
    void MysteryBoxStartSound(int id);
    void RewardScreenPop(int id);
    void PickUpEffectSound(PickUpEffect type);
    void ChestGameCoin();
    // Thinned by coinsCooldown.
    void ChestCoinFly();
    void HeadShot(HeadShotSelect select);
    void SloMoSound();
    void ZipLineSound(bool play);
    void ForceStopZiplineSound();
    void EventSound(const SoundData* sound, engine::SceneObject* target, int id);
    // A replacing play on the source (a new event sound cuts the last one off), at the target.
    void SetEventSource(engine::AudioSource* source, const SoundData* data, engine::SceneObject* target,
                        int id);

    // The type's clip when the record has one for it, else clip 0.
    static int SelectButtonSound(ButtonType type, const SoundData* buttons);
    // Nearer than the distance to the game camera; false without a camera.
    static bool WithinEarshot(const engine::SceneObject* target, float distance);
    static bool WithinEarshot(const engine::Vector3& point, float distance);

  private:
    void Pooled(const Record& record, int id = -1);
};

}  // namespace game
