#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/combat/gear/equipped_melee_weapon.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/hit_particles/pawn_effects.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;
using game::DamageLocationType;
using game::DamageType;
using game::EmotionType;

constexpr float STUN = 1.0f;  // the record's stun lock duration
const char* const MISSION_KEYS[] = {"headshots", "shielded", "ranged", "melee"};

enum class Held { Nothing, PreventingShield, PlainShield, RangedWeapon };

enum class Particles { Basic, Headshot, Hitmark };

// A humanoid enemy with a skin whose rig has an IK group, a face (each expression drives its
// own blend shape) and hit particles, a combat part, the game manager that runs death
// sequences, and the four missions these hits count.
class EnemyHealthTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        enemyHealth_ = true;
        healthData_.stunLockDuration = STUN;
        Floor();
        Create("Game")->AddComponent<game::GameManager>();
        missions = Create("Missions")->AddComponent<game::MissionManager>();
        for (const char* key : MISSION_KEYS) {
            auto mission = std::make_shared<game::MissionData>();
            mission->key = key;
            missions->RegisterMission(mission);
            records.push_back(mission);
        }
        engine::SceneObject* skinTemplate = MakeSkinTemplate("Skin");
        auto* rig = skinTemplate->GetComponent<game::PawnRig>();
        rig->ikGroup = skinTemplate->AddComponent<game::PawnIKGroup>();
        engine::SceneObject* faceObject = Create("Face", skinTemplate->transform());
        auto* face = faceObject->AddComponent<game::PawnFaceController>();
        face->faceRenderer = faceObject->AddComponent<engine::SkinnedMeshRenderer>();
        for (std::size_t i = 0; i < face->faces.size(); ++i)
            face->faces[i].blendShape = {static_cast<int>(i), 100.0f};
        rig->face = face;
        engine::SceneObject* effectsObject = Create("Effects", skinTemplate->transform());
        auto* effects = effectsObject->AddComponent<game::PawnEffects>();
        const auto particles = [&](const char* name) {
            auto* system = Create(name, effectsObject->transform())->AddComponent<engine::ParticleSystem>();
            system->emission.enabled = false;
            return system;
        };
        effects->basicHit = particles("Basic");
        effects->headshot = particles("Headshot");
        effects->hitmarkEffect = particles("Hitmark");
        rig->effects = effects;
        skin = SkinRecord(skinTemplate);
    }

    Humanoid Enemy(Held held = Held::Nothing) {
        Humanoid h = MakeHumanoid("Enemy", Vector3(0.0f), false);
        combat = h.pawn->gameObject()->AddComponent<game::PawnCombatSystem>();
        h.pawn->gameObject()->SetActive(true);
        h.health->SetupData(&healthData_);
        h.graphics->SetSkin(skin.get());
        if (held != Held::Nothing) Hold(h, held);
        return h;
    }
    void Hold(Humanoid& h, Held held) {
        std::shared_ptr<game::GearData> record;
        if (held == Held::RangedWeapon) {
            record = std::make_shared<game::RangedWeaponData>();
        } else {
            auto shield = std::make_shared<game::ShieldData>();
            shield->preventStunLock = held == Held::PreventingShield;
            record = shield;
        }
        gear.push_back(record);
        auto* instance = Create("Gear", h.pawn->transform())->AddComponent<game::EquippedGear>();
        h.inventory->rightHandGear.data = record.get();
        h.inventory->rightHandGear.equippedInstance = instance;
        h.inventory->rightHandGear.isEquipped = true;
    }
    static game::PawnRig* RigOf(const Humanoid& h) {
        game::HumanoidSkin* humanoidSkin = h.graphics->skin.get();
        if (!humanoidSkin) throw std::runtime_error("no skin");
        game::PawnRig* rig = humanoidSkin->rig.get();
        if (!rig) throw std::runtime_error("no rig");
        return rig;
    }
    // The expression whose blend shape is fully on; Neutral's shape counts as Neutral, and
    // none fully on gives -1.
    static int Shown(const Humanoid& h) {
        game::PawnFaceController* face = RigOf(h)->face.get();
        if (!face) throw std::runtime_error("no face");
        const engine::SkinnedMeshRenderer& mesh = *face->faceRenderer.get();
        for (const auto& entry : face->faces) {
            if (mesh.GetBlendShapeWeight(entry.blendShape.index) > 99.0f) return static_cast<int>(entry.type);
        }
        return -1;
    }
    static int Emitted(const Humanoid& h, Particles kind) {
        game::PawnEffects* effects = RigOf(h)->effects.get();
        if (!effects) throw std::runtime_error("no effects");
        const engine::Ref<engine::ParticleSystem>& system = kind == Particles::Basic ? effects->basicHit
                                                            : kind == Particles::Headshot
                                                                ? effects->headshot
                                                                : effects->hitmarkEffect;
        return system->particleCount();
    }
    int Progress(const char* key) const {
        for (const auto& record : records) {
            if (record->key == key) return record->progress;
        }
        return -1;
    }
    // A shot's hit carries its projectile's record.
    static game::HitParams Hit(float damage, DamageType type = DamageType::Projectile,
                               game::ProjectileData* projectile = nullptr) {
        game::HitParams hit(Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(0, 1, -5), Vector3(0, 0, 1),
                            engine::math::Identity, damage, nullptr, nullptr, nullptr, type);
        hit.projectileData = projectile;
        return hit;
    }
    // Whether the physics part is still stunned after the given time.
    bool StunnedAfter(game::PawnPhysics* physics, float seconds) {
        Frames(static_cast<int>(seconds / 0.02f), 0.02f);
        return physics->locker.locked();
    }

    game::MissionManager* missions = nullptr;
    std::vector<std::shared_ptr<game::MissionData>> records;
    std::vector<std::shared_ptr<game::GearData>> gear;
    std::shared_ptr<game::HumanoidSkinData> skin;
    game::PawnCombatSystem* combat = nullptr;
};

struct ReactionCase {
    const char* name;
    DamageLocationType location;
    float stunFactor;
};

class ReactionTest : public EnemyHealthTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, StunsForTheLocationsShareOfTheStunLock) {
    const ReactionCase& c = GetParam();
    Humanoid h = Enemy();
    h.health->TakeDamage(Hit(10), c.location);
    game::PawnIKGroup* ik = RigOf(h)->ikGroup.get();
    ASSERT_NE(ik, nullptr);
    EXPECT_EQ(ik->bodyLook.positionWeight, 0.0f);  // the body aim drops at once
    EXPECT_TRUE(StunnedAfter(h.physics, STUN * c.stunFactor - 0.05f));
    EXPECT_FALSE(StunnedAfter(h.physics, 0.1f));
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(ik->bodyLook.positionWeight, 1.0f);  // restored once the stun is over
}

INSTANTIATE_TEST_SUITE_P(Table, ReactionTest,
                         ::testing::Values(ReactionCase{"Legs", DamageLocationType::Legs, 1.5f},
                                           ReactionCase{"Head", DamageLocationType::Head, 1.5f},
                                           ReactionCase{"Body", DamageLocationType::Body, 1.75f},
                                           ReactionCase{"Generic", DamageLocationType::Generic, 1.75f}),
                         [](const ::testing::TestParamInfo<ReactionCase>& param) {
                             return std::string(param.param.name);
                         });

struct StunCase {
    const char* name;
    Held held;
    bool attacking;
    bool canStunLock;
    bool stunned;
};

class StunLockTest : public EnemyHealthTest, public ::testing::WithParamInterface<StunCase> {};

TEST_P(StunLockTest, StunsUnlessAttackingShieldedOrUnstunnable) {
    const StunCase& c = GetParam();
    healthData_.canStunLock = c.canStunLock;
    Humanoid h = Enemy(c.held);
    combat->attacking = c.attacking;
    combat->bufferingMeleeAttack = true;
    h.health->TakeDamage(Hit(10), DamageLocationType::Body);
    EXPECT_EQ(h.physics->locker.locked(), c.stunned);
    EXPECT_EQ(combat->attacking, c.attacking);            // an attack goes on; a stun interrupts nothing else
    EXPECT_EQ(combat->bufferingMeleeAttack, !c.stunned);  // a stun drops the buffered attack
    EXPECT_EQ(h.health->health, 90.0f);                   // the hit lands either way
}

INSTANTIATE_TEST_SUITE_P(
    Table, StunLockTest,
    ::testing::Values(StunCase{"Plain", Held::Nothing, false, true, true},
                      StunCase{"Attacking", Held::Nothing, true, true, false},
                      StunCase{"PreventingShield", Held::PreventingShield, false, true, false},
                      StunCase{"PlainShield", Held::PlainShield, false, true, true},
                      StunCase{"Unstunnable", Held::Nothing, false, false, false}),
    [](const ::testing::TestParamInfo<StunCase>& param) { return std::string(param.param.name); });

TEST_F(EnemyHealthTest, TheKillingHitsStunNeverTurnsTheRagdollsAimBackOn) {
    Humanoid h = Enemy();
    game::PawnIKGroup* ik = RigOf(h)->ikGroup.get();
    ASSERT_NE(ik, nullptr);
    h.health->TakeDamage(Hit(500, DamageType::Explosion), DamageLocationType::Body);
    EXPECT_FALSE(h.health->isAlive);
    EXPECT_EQ(ik->bodyLook.positionWeight, 0.0f);
    Frames(static_cast<int>(STUN * 1.75f / 0.02f) + 10, 0.02f);
    EXPECT_EQ(ik->bodyLook.positionWeight, 0.0f);
}

struct KillCase {
    const char* name;
    Held held;
    DamageLocationType location;
    bool projectile;
    bool canDecapitate;
    const char* killMission;
    bool headshot;
    bool headOff;
};

class KillMissionTest : public EnemyHealthTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMissionTest, CountsTheKillByGearAndTheHeadshotAndEmitsTheHitParticles) {
    const KillCase& c = GetParam();
    Humanoid h = Enemy(c.held);
    auto record = std::make_shared<game::ProjectileData>();
    record->canDecapitate = c.canDecapitate;
    game::ProjectileData* shot = c.projectile ? record.get() : nullptr;
    h.health->TakeDamage(Hit(10, DamageType::Projectile, shot), c.location);  // not yet a kill
    EXPECT_EQ(Progress("headshots"), 0);
    h.health->TakeDamage(Hit(500, DamageType::Projectile, shot), c.location);
    for (const char* key : {"shielded", "ranged", "melee"}) {
        EXPECT_EQ(Progress(key), std::string(key) == c.killMission ? 1 : 0) << key;
    }
    EXPECT_EQ(Progress("headshots"), c.headshot ? 1 : 0);
    game::PawnBone* head = RigOf(h)->headBone.get();
    ASSERT_NE(head, nullptr);
    const Vector3 headScale = head->transform()->localScale();
    EXPECT_EQ(headScale == Vector3(0.0f), c.headOff);
    // A killing headshot emits no basic particle; the head coming off emits its own. Every
    // particle of a shot carries a hit mark.
    const int basic = c.headshot ? 1 : 2;
    const int headshot = c.headOff ? 1 : 0;
    EXPECT_EQ(Emitted(h, Particles::Basic), basic);
    EXPECT_EQ(Emitted(h, Particles::Headshot), headshot);
    EXPECT_EQ(Emitted(h, Particles::Hitmark), basic + headshot);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KillMissionTest,
    ::testing::Values(
        KillCase{"BodyShot", Held::Nothing, DamageLocationType::Body, true, true, "melee", false, false},
        KillCase{"Decapitating", Held::Nothing, DamageLocationType::Head, true, true, "melee", true, true},
        KillCase{"HeadshotKeepingTheHead", Held::Nothing, DamageLocationType::Head, true, false, "melee",
                 true, false},
        KillCase{"HeadshotWithoutProjectile", Held::Nothing, DamageLocationType::Head, false, true, "melee",
                 true, false},
        KillCase{"Shielded", Held::PlainShield, DamageLocationType::Body, true, true, "shielded", false,
                 false},
        KillCase{"Ranged", Held::RangedWeapon, DamageLocationType::Legs, true, true, "ranged", false, false}),
    [](const ::testing::TestParamInfo<KillCase>& param) { return std::string(param.param.name); });

struct FaceCase {
    const char* name;
    std::vector<float> hits;  // at once, one after the other
    int afterHalfASecond;
    int afterOnePointFour;
};

class FaceTest : public EnemyHealthTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceTest, TheFaceShowsTheHit) {
    const FaceCase& c = GetParam();
    Humanoid h = Enemy();
    for (float damage : c.hits)
        h.health->TakeDamage(Hit(damage, DamageType::Explosion), DamageLocationType::Body);
    Frames(25, 0.02f);
    EXPECT_EQ(Shown(h), c.afterHalfASecond);
    Frames(45, 0.02f);
    EXPECT_EQ(Shown(h), c.afterOnePointFour);
}

constexpr int PAIN = static_cast<int>(EmotionType::Pain);
constexpr int FEAR = static_cast<int>(EmotionType::Fear);
constexpr int DEAD = static_cast<int>(EmotionType::Dead);

INSTANTIATE_TEST_SUITE_P(
    Table, FaceTest,
    ::testing::Values(FaceCase{"AboveThePainThresholdPainForAWhile", {10}, PAIN, PAIN},
                      FaceCase{"AtThePainThresholdPainThenFear", {60}, PAIN, FEAR},
                      FaceCase{"DeadAtOnce", {500}, DEAD, DEAD},
                      FaceCase{"DeadStaysThoughThePainThenFearHadBegun", {60, 500}, DEAD, DEAD}),
    [](const ::testing::TestParamInfo<FaceCase>& param) { return std::string(param.param.name); });

// A sound hub with one pooled source; the camera at the origin listens.
class MeleeHitSoundTest : public EnemyHealthTest {
  protected:
    void SetUp() override {
        EnemyHealthTest::SetUp();
        camera_ = Create("Camera")->AddComponent<engine::Camera>();
        hub_ = Create("SoundManager")->AddComponent<game::SoundManager>();
        engine::SceneObject* pool = Create("Pool", hub_->transform());
        engine::SceneObject* voice = Create("Voice", pool->transform());
        source_ = voice->AddComponent<engine::AudioSource>();
        source_->playOnAwake = false;
        voice->AddComponent<game::MovingAudioSource>();
        pool->AddComponent<game::SoundSourcePooler>();
        shared_ = Sound("Shared", 0.6f);
        hub_->sounds.enemyTakeDamage = engine::AssetRef<game::SoundData>(shared_);
    }
    static std::shared_ptr<game::SoundData> Sound(const std::string& name, float volume) {
        auto sound = std::make_shared<game::SoundData>();
        sound->SetName(name);
        sound->sourceData.volume = volume;
        sound->clips.push_back(engine::AudioClip::Create(name, 1000, 1, 1000));
        return sound;
    }

    engine::Camera* camera_ = nullptr;
    game::SoundManager* hub_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    std::shared_ptr<game::SoundData> shared_;
};

TEST_F(MeleeHitSoundTest, AMeleeHitNearTheCameraPlaysTheWeaponsHitSoundElseTheSharedOne) {
    const std::shared_ptr<game::SoundData> own = Sound("Own", 0.3f);
    struct Case {
        const char* name;
        bool melee;
        bool ownSound;
        float cameraDistance;
        float playedVolume;  // 0: nothing plays
    };
    const Case cases[] = {
        {"the weapon's own sound", true, true, 5, 0.3f},
        {"the shared sound", true, false, 5, 0.6f},
        {"out of earshot", true, true, 25, 0},
        {"a shot", false, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source_->Stop();
        camera_->transform()->SetPosition({0, 0, -c.cameraDistance});
        Humanoid h = Enemy();
        auto record = std::make_shared<game::MeleeWeaponData>();
        if (c.ownSound) record->meleeHitSound = engine::AssetRef<game::SoundData>(own);
        auto* knife = Create("Knife")->AddComponent<game::EquippedMeleeWeapon>();
        knife->meleeWeaponData = engine::Ref<game::MeleeWeaponData>(record.get());
        knife->type = game::CombatType::Melee;
        game::HitParams hit = Hit(10, c.melee ? DamageType::Melee : DamageType::Projectile);
        if (c.melee) hit.weapon = knife;
        h.health->TakeDamage(hit, DamageLocationType::Body);
        EXPECT_EQ(source_->isPlaying(), c.playedVolume > 0);
        if (c.playedVolume > 0) {
            EXPECT_FLOAT_EQ(source_->volume, c.playedVolume);
        }
        EXPECT_EQ(Emitted(h, Particles::Basic), 1);
        EXPECT_EQ(Emitted(h, Particles::Hitmark), c.melee ? 0 : 1) << "only a shot marks its hit";
    }
}

TEST_F(EnemyHealthTest, DeathShowsTheSplashOfTheDeathType) {
    engine::Sprite legshot;
    Humanoid h = Enemy();
    engine::SceneObject* panel = Create("Panel", h.pawn->transform());
    auto* ui = panel->AddComponent<game::PawnUI>();
    ui->killSplashIcon = Create("Icon", panel->transform())->AddComponent<engine::Image>();
    SetAsset(ui->legshotKillSplashSprite, &legshot);
    h.health->TakeDamage(Hit(10), DamageLocationType::Body);
    EXPECT_EQ(ui->killSplashIcon->sprite, nullptr);
    h.health->TakeDamage(Hit(500), DamageLocationType::Legs);
    EXPECT_EQ(h.health->deathType, game::DeathType::Legshot);
    EXPECT_EQ(ui->killSplashIcon->sprite.get(), &legshot);
}

TEST_F(EnemyHealthTest, AnExplosionKillGoesLimpAtOnceAShotKillAfterAMoment) {
    Humanoid blown = Enemy();
    blown.health->TakeDamage(Hit(500, DamageType::Explosion), DamageLocationType::Body);
    EXPECT_TRUE(blown.rigidbody->isKinematic());  // gone limp

    Humanoid shot = Enemy();
    shot.health->TakeDamage(Hit(500), DamageLocationType::Body);
    EXPECT_FALSE(shot.rigidbody->isKinematic());
    Frames(8, 0.02f);
    EXPECT_FALSE(shot.rigidbody->isKinematic());
    Frames(5, 0.02f);
    EXPECT_TRUE(shot.rigidbody->isKinematic());
}

TEST_F(EnemyHealthTest, ARestingRagdollDissolvesAndIsRemoved) {
    Humanoid h = Enemy();
    h.health->TakeDamage(Hit(500, DamageType::Explosion), DamageLocationType::Body);
    Frames(90, 0.02f);  // resting, but the rest check only starts after 1 s
    EXPECT_TRUE(h.pawn->gameObject()->activeSelf());
    Frames(90, 0.02f);  // more than 1 s at rest, then about 1 s of dissolve
    EXPECT_FALSE(h.pawn->gameObject()->activeSelf());
}

TEST_F(EnemyHealthTest, AMissingMissionIsLoggedAndChangesNothing) {
    missions->AdvanceMission("ziplines", 1);
    EXPECT_TRUE(engine::Log::Contains("Mission not found (ziplines)"));
    for (const char* key : MISSION_KEYS) EXPECT_EQ(Progress(key), 0) << key;
}

}  // namespace
}  // namespace pawns_test
