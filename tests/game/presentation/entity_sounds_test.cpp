// The sounds that things in the world carry: weapons, vehicles, the mecha boss and the pet.
#include "audio_fixture.hpp"
#include "engine/core/time.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/core/save/save.hpp"
#include "game/presentation/audio/mecha_sound.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/pet_sound.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/vehicle_audio.hpp"

namespace {

using Record = game::SoundManager::Record;

class EntitySoundsTest : public testing_support::AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        music_ = Create("Music")->AddComponent<game::MusicSystem>();
    }
    game::MusicSystem* music_ = nullptr;
};

TEST_F(EntitySoundsTest, EquippingOneWeaponKindSilencesTheOtherAndDrawsOnlyInGameplay) {
    game::WeaponAudio& weapons = manager_->weaponLoops;
    engine::AudioSource* melee = MakeSource("Melee");
    engine::AudioSource* ranged = MakeSource("Ranged");
    weapons.meleeWeaponSource = melee;
    weapons.rangedWeaponSource = ranged;
    auto loop = MakeSound("Hum", 1, 10.0f);
    auto draw = MakeSound("Draw", 1, 0.5f);
    weapons.EquipWeapon(true, false, loop.get(), draw.get());
    EXPECT_TRUE(melee->isPlaying());
    EXPECT_EQ(melee->voiceCount(), 1) << "no draw outside gameplay";

    music_->canHit = true;
    weapons.EquipWeapon(true, true, loop.get(), nullptr);
    EXPECT_FALSE(melee->isPlaying());
    EXPECT_EQ(ranged->clip, loop->clips[0]);
    EXPECT_EQ(ranged->voiceCount(), 1) << "no draw record and no default";
    weapons.defaultRangedDraw = Record(draw);
    weapons.EquipWeapon(true, true, loop.get(), nullptr);
    EXPECT_EQ(ranged->voiceCount(), 2);
}

TEST_F(EntitySoundsTest, AVehicleEngineFollowsTheMuteSettingAndLeavesTheListAtDeath) {
    engine::SceneObject* car = Create("Car");
    auto* vehicle = car->AddComponent<game::VehicleAudio>();
    engine::AudioSource* engineSource = MakeSource("Engine");
    vehicle->engine = engineSource;
    ASSERT_EQ(music_->vehAudio.size(), 1u);
    game::Save::settingsData().soundMuted = true;
    EXPECT_EQ(game::VehicleAudio::VolumeOverrider(), 0.0f);
    game::Save::settingsData().soundMuted = false;
    EXPECT_EQ(game::VehicleAudio::VolumeOverrider(), 0.6f);

    manager_->worldSounds.heliFall = Record(MakeSound("Fall", 1));
    vehicle->VehicleDeath();
    EXPECT_TRUE(music_->vehAudio.empty());
    EXPECT_FALSE(engineSource->enabled());
    EXPECT_EQ(Busy(), 1);
}

TEST_F(EntitySoundsTest, AGunFadeReachesItsTargetInGameTimeAndANewFadeEndsTheOld) {
    auto* mecha = Create("Mecha")->AddComponent<game::MechaSound>();
    engine::AudioSource* gun = MakeSource("Gun");
    auto gunLoop = MakeSound("GunLoop", 1, 10.0f);
    gun->clip = gunLoop->clips.front();
    gun->volume = 0.4f;
    mecha->gunSource = gun;
    mecha->MechaShootFade();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(gun->volume, 0.4f, 0.05f);
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(gun->volume, 1.0f);

    mecha->MechaShootFadeOut();
    Frames(6);
    mecha->MechaShootFade();  // the fade-out must not finish and stop the gun
    Frames(30);
    EXPECT_FLOAT_EQ(gun->volume, 1.0f);
    EXPECT_TRUE(gun->isPlaying());
}

TEST_F(EntitySoundsTest, ThePetsCriesAndChatterShareOneCounter) {
    auto* pet = Create("Pet")->AddComponent<game::PetSound>();
    pet->sad = Record(MakeSound("Sad", 1, 10.0f));
    pet->speak = Record(MakeSound("Speak", 1, 10.0f));
    pet->PetCry();
    pet->PetCry();
    pet->PetCry();
    EXPECT_EQ(Busy(), 2);
    pet->PetSpeak();
    EXPECT_EQ(Busy(), 2) << "the cry before it took its turn";
    pet->PetSpeak();
    EXPECT_EQ(Busy(), 3);
}

}  // namespace

namespace {

TEST_F(EntitySoundsTest, ASurfaceImpactSoundsOnlyNearTheCameraInGameplayWithSoundOn) {
    game::SurfaceData metal;
    metal.impactSound = Record(MakeSound("Impact", 1));
    game::Sound::PlaySurfaceImpact(metal, engine::Vector3(0, 0, 5));
    EXPECT_EQ(Busy(), 0) << "gameplay sounds are not allowed yet";
    music_->canHit = true;
    game::Sound::PlaySurfaceImpact(metal, engine::Vector3(0, 0, 26));
    game::Save::settingsData().soundMuted = true;
    game::Sound::PlaySurfaceImpact(metal, engine::Vector3(0, 0, 5));
    EXPECT_EQ(Busy(), 0);
    game::Save::settingsData().soundMuted = false;
    game::Sound::PlaySurfaceImpact(metal, engine::Vector3(0, 0, 5));
    EXPECT_EQ(Busy(), 1);
}

}  // namespace
