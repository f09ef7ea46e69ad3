#include "game/presentation/audio/sound_manager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SOUND_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<SoundManager>("SoundManager");
[[maybe_unused]] const bool OPERATIONS = engine::Operations::Register<SoundManager>(
    "SoundManager", {
                        {"BlockerEvent", &SoundManager::BlockerEvent},
                        {"ExplosionLevelEvent", &SoundManager::ExplosionLevelEvent},
                        {"WoodenDoorLevelEvent", &SoundManager::WoodenDoorLevelEvent},
                        {"BossEnter", &SoundManager::BossEnter},
                        {"BossSpawnerEvent", &SoundManager::BossSpawnerEvent},
                    });

constexpr bool TIME_SCALED = true;

engine::Camera* GameCamera() {
    if (CameraSystem::I && CameraSystem::I->Camera()) return CameraSystem::I->Camera();
    return engine::Camera::main();
}
}  // namespace

void SoundManager::GameSounds::Describe(engine::Fields& f) {
    f("mysteryBox", mysteryBox);
    f("chestCoins", chestCoins);
    f("chestCoinFly", chestCoinFly);
    f("buttons", buttons);
    f("shopButtons", shopButtons);
    f("buyItem", buyItem);
    f("levelCompleteStats", levelCompleteStats);
    f("slwMo", slwMo);
    f("LootBox", LootBox);
    f("rewardOffer", rewardOffer);
    f("gearCollect", gearCollect);
    f("PickUpEffect", PickUpEffect);
    f("headShotClassic", headShotClassic);
    f("announcerShot", announcerShot);
    f("announcerShot2", announcerShot2);
    f("juiceHs", juiceHs);
    f("cracked", cracked);
    f("sniper", sniper);
    f("pyro", pyro);
    f("shieldHit", shieldHit);
    f("takeDamage", takeDamage);
    f("enemyTakeDamage", enemyTakeDamage);
    f("ziplineLoop", ziplineLoop);
    f("zipConnect", zipConnect);
}

void SoundManager::TurretSounds::Describe(engine::Fields& f) {
    f("humanoidBossLand", humanoidBossLand);
    f("jammedWeaponSounds", jammedWeaponSounds);
    f("turretHit", turretHit);
    f("turretActivate", turretActivate);
    f("turretSleep", turretSleep);
    f("turretReloading", turretReloading);
    f("turretReloadingFinish", turretReloadingFinish);
    f("turretDeath", turretDeath);
}

void SoundManager::EnvironmentSounds::Describe(engine::Fields& f) {
    f("ricochetBase", ricochetBase);
    f("bossSpawner", bossSpawner);
    f("explosion", explosion);
    f("doorOpen", doorOpen);
    f("blocker", blocker);
    f("heliFall", heliFall);
    f("eventSource", eventSource);
}

void SoundManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("settings", settings);
    f("itemSource", itemSource);
    f("weaponLoops", weaponLoops);
    f("sounds", sounds);
    f("turretSounds", turretSounds);
    f("worldSounds", worldSounds);
    f("coinsCooldown", coinsCooldown);
    f("shopTickCooldown", shopTickCooldown);
    f("surfaceImpactCooldown", surfaceImpactCooldown);
    f("ricochetCooldown", ricochetCooldown);
    f("explosionCooldown", explosionCooldown);
    f("headShotCooldown", headShotCooldown);
    f("playerdamageCooldown", playerdamageCooldown);
}

void SoundManager::Awake() {
    if (TakeInstance()) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void SoundManager::Pooled(const Record& record, int id) {
    if (id < 0) {
        Sound::PlaySound(record.get(), gameObject(), TIME_SCALED);
    } else {
        Sound::PlaySound(record.get(), gameObject(), id, TIME_SCALED);
    }
}

void SoundManager::ButtonClick(ButtonType type) {
    Pooled(sounds.buttons, SelectButtonSound(type, sounds.buttons.get()));
}

void SoundManager::ShopButtonClick(int id) {
    Pooled(sounds.shopButtons, id);
}

void SoundManager::ButItem() {
    Pooled(sounds.buyItem);
}

void SoundManager::LevelCompleteStatSound(int id) {
    Pooled(sounds.levelCompleteStats, id);
}

void SoundManager::GearCollected() {
    Pooled(sounds.gearCollect);
}

void SoundManager::BossSpawnerEvent() {
    Pooled(worldSounds.bossSpawner);
}

void SoundManager::BossEnter(engine::SceneObject* at) {
    Sound::PlaySound(turretSounds.humanoidBossLand.get(), at, TIME_SCALED);
}

void SoundManager::BlockerEvent(engine::SceneObject* at) {
    Sound::PlaySound(worldSounds.blocker.get(), at, TIME_SCALED);
}

void SoundManager::ExplosionLevelEvent(engine::SceneObject* at) {
    Sound::PlaySound(worldSounds.explosion.get(), at, TIME_SCALED);
}

void SoundManager::WoodenDoorLevelEvent(engine::SceneObject* at) {
    if (!at || !at->activeInHierarchy() || Save::settingsData().soundMuted) return;
    Sound::PlaySound(worldSounds.doorOpen.get(), at, TIME_SCALED);
}

void SoundManager::LootBoxOpen(engine::SceneObject* at, int id) {
    Sound::PlaySound(sounds.LootBox.get(), at, id, TIME_SCALED);
}

void SoundManager::MysteryBoxStartSound(int id) {
    Sound::PlaySound(itemSource.get(), sounds.mysteryBox.get(), id);
}

void SoundManager::RewardScreenPop(int id) {
    Sound::PlaySound(itemSource.get(), sounds.rewardOffer.get(), id);
}

void SoundManager::PickUpEffectSound(PickUpEffect type) {
    Sound::PlaySound(itemSource.get(), sounds.PickUpEffect.get(), static_cast<int>(type));
}

void SoundManager::ChestGameCoin() {
    Sound::PlaySound(itemSource.get(), sounds.chestCoins.get());
}

void SoundManager::ChestCoinFly() {
    if (!coinsCooldown.Allows()) return;
    Sound::PlaySound(itemSource.get(), sounds.chestCoinFly.get());
    coinsCooldown.Restart();
}

void SoundManager::HeadShot(HeadShotSelect select) {
    const Record* record = nullptr;
    switch (select) {
        case HeadShotSelect::HeadShot1:
            record = &sounds.headShotClassic;
            break;
        case HeadShotSelect::Announcer:
            record = &sounds.announcerShot;
            break;
        case HeadShotSelect::Announcer2:
            record = &sounds.announcerShot2;
            break;
        case HeadShotSelect::Juice:
            record = &sounds.juiceHs;
            break;
        case HeadShotSelect::Cracked:
            record = &sounds.cracked;
            break;
        case HeadShotSelect::Sniper:
            record = &sounds.sniper;
            break;
        case HeadShotSelect::Pyro:
            record = &sounds.pyro;
            break;
        case HeadShotSelect::Off:
            break;
    }
    if (record) Sound::PlaySound(itemSource.get(), record->get());
}

void SoundManager::SloMoSound() {
    Sound::PlaySound(worldSounds.eventSource.get(), sounds.slwMo.get());
}

void SoundManager::ZipLineSound(bool play) {
    if (play) {
        if (engine::AudioSource* loop = sounds.ziplineLoop.get()) loop->Play();
        Pooled(sounds.zipConnect, 0);
    } else {
        ForceStopZiplineSound();
        Pooled(sounds.zipConnect, 1);
    }
}

void SoundManager::ForceStopZiplineSound() {
    if (engine::AudioSource* loop = sounds.ziplineLoop.get()) loop->Stop();
}

void SoundManager::EventSound(const SoundData* sound, engine::SceneObject* target, int id) {
    SetEventSource(worldSounds.eventSource.get(), sound, target, id);
}

void SoundManager::SetEventSource(engine::AudioSource* source, const SoundData* data,
                                  engine::SceneObject* target, int id) {
    if (!data) {
        engine::Log::Info("_ _ SoundManager Says: _ _ AnimatedMovement in has no SoundData");
        return;
    }
    if (!source) return;
    source->Stop();
    source->transform()->SetPosition(Sound::GetSoundLocation(target));
    source->volume = data->sourceData.volume;
    source->pitch = data->sourceData.pitch;
    source->outputAudioMixerGroup = data->sourceData.output;
    if (id < 0 || id >= static_cast<int>(data->clips.size())) return;
    source->clip = data->clips[static_cast<std::size_t>(id)];
    source->Play();
}

int SoundManager::SelectButtonSound(ButtonType type, const SoundData* buttons) {
    int index = static_cast<int>(type);
    return buttons && index < static_cast<int>(buttons->clips.size()) ? index : 0;
}

bool SoundManager::WithinEarshot(const engine::SceneObject* target, float distance) {
    return target && WithinEarshot(target->transform()->position(), distance);
}

bool SoundManager::WithinEarshot(const engine::Vector3& point, float distance) {
    engine::Camera* camera = GameCamera();
    return camera && engine::math::Distance(camera->transform()->position(), point) < distance;
}

}  // namespace game
