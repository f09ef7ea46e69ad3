#include <cmath>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/string_hash.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using Mode = game::PawnAnimator::RootRotationMode;

TEST(AnimHashTable, EveryIdentifierIsTheHashOfItsParameterName) {
    namespace H = game::AnimHash;
    const std::pair<int, std::string_view> table[] = {
        {H::GROUNDED, "Grounded"},
        {H::SPEED_X, "SpeedX"},
        {H::SPEED_Z, "SpeedZ"},
        {H::SPEED_Y, "SpeedY"},
        {H::LAND, "Land"},
        {H::IDLE_ID, "IdleId"},
        {H::CYCLE_OFFSET, "CycleOffset"},
        {H::MAIN_MENU_POSE, "MainMenuPose"},
        {H::TURN_AROUND, "TurnAround"},
        {H::PUNCH, "Punch"},
        {H::KICK, "Kick"},
        {H::WEAPON_ATTACK, "WeaponAttack"},
        {H::ATTACK_ID, "AttackId"},
        {H::MOVING, "Moving"},
        {H::SHOOT, "Shoot"},
        {H::SHOOT_SPEED, "ShootSpeed"},
        {H::WEAPON_ID, "WeaponId"},
        {H::HOLSTER_WEAPON, "HolsterWeapon"},
        {H::DRAW_WEAPON, "DrawWeapon"},
        {H::DRAW_INSPECT_WEAPON, "DrawInspectWeapon"},
        {H::INSPECT_SPEED, "InspectSpeed"},
        {H::RELOADING, "Reloading"},
        {H::LEFT_ARM_AMBIENT, "LeftArmAmbient"},
        {H::LEFT_ARM_AMBIENT_ID, "LeftArmAmbientId"},
        {H::GRAB_ZIPLINE, "GrabZipline"},
        {H::ZIPLINING, "Ziplining"},
        {H::CLIMB, "Climb"},
        {H::CLIMB_ID, "ClimbId"},
        {H::GRAB_LEDGE, "GrabLedge"},
        {H::GRABBED_LEDGE, "GrabbedLedge"},
        {H::CLIMB_LEDGE, "ClimbLedge"},
        {H::DODGE, "Dodge"},
        {H::DODGE_ID, "DodgeId"},
        {H::SLIDE, "Slide"},
        {H::ALERT, "Alert"},
        {H::IS_ALERT, "IsAlert"},
        {H::TAUNT, "Taunt"},
        {H::TAUNT_ID, "TauntId"},
        {H::TAKE_DAMAGE, "TakeDamage"},
        {H::TAKE_DAMAGE_ID, "DamageId"},
        {H::TAKE_DAMAGE_TYPE_ID, "DamageTypeId"},
        {H::COLLECT, "Collect"},
        {H::THROW, "Throw"},
        {H::HOLDING_OBJECT, "HoldingObject"},
        {H::AOE_ATTACK, "AoEAttack"},
        {H::STUNNED, "Stunned"},
        {H::AIM_START, "AimStart"},
        {H::SHOOTING, "Shooting"},
        {H::AIR_SHOOT, "AirShoot"},
        {H::RESTORING, "Restoring"},
        {H::STUN, "Stun"},
        {H::STRAFING, "Strafing"},
        {H::ACTIVATE, "Activate"},
        {H::ACTIVATED, "Activated"},
        {H::DEATH, "Death"},
        {H::DEATH_ID, "DeathId"},
        {H::BLINKING, "Blinking"},
        {H::ENTER_HELI, "EnterHeli"},
        {H::RUN_TO_HELI, "RunToHeli"},
        {H::HELI_FLY_AWAY, "HeliFlyAway"},
        {H::HELI_FLY_IN, "HeliFlyIn"},
        {H::CLOSE_CAGE, "CloseCage"},
        {H::SAD_DOG, "SadDog"},
        {H::HAPPY_DOG, "HappyDog"},
        {H::CHAR_IDLE, "CharIdle"},
        {H::CHAR_PICKUP, "CharPickup"},
        {H::CHAR_CARRY, "CharCarry"},
        {H::CHAR_WALK, "CharWalk"},
        {H::DOOR_OPEN, "DoorOpen"},
        {H::DOOR_CLOSE, "DoorClose"},
        {H::START, "Start"},
        {H::DOG_DRONE_CATCH, "DroneCatch"},
        {H::SHOW, "Show"},
        {H::HIDE, "Hide"},
        {H::POP, "Pop"},
        {H::UNLOCK, "Unlock"},
        {H::APPEAR, "Appear"},
        {H::DISAPPEAR, "Disappear"},
        {H::EXPLODE, "Explode"},
        {H::OPEN, "Open"},
        {H::CLOSE, "Close"},
        {H::CLOSE_THANK_YOU, "CloseThankYou"},
        {H::COMPLETE, "Complete"},
        {H::VISIBLE, "Visible"},
        {H::SKIN_CHANGED, "SkinChanged"},
        {H::MELEE_WEAPON_CHANGED, "MeleeWeaponChanged"},
        {H::RANGED_WEAPON_CHANGED, "RangedWeaponChanged"},
        {H::ALERT_ID, "AlertId"},
        {H::START_RUNNING, "StartRunning"},
        {H::STOP_RUNNING, "StopRunning"},
        {H::JUMP, "Jump"},
        {H::JUMP_ID, "JumpId"},
        {H::LAND_ID, "LandId"},
        {H::ROLL, "Roll"},
        {H::TYPE_ID, "TypeId"},
    };
    EXPECT_EQ(std::size(table), 95u);
    for (const auto& [id, name] : table) EXPECT_EQ(id, engine::StringToHash(name)) << name;
}

// A pawn (with a rotator when asked) and an animated model under it whose only clip moves
// 1 unit/s forward and turns by the given rate.
class PawnAnimatorTest : public PawnTest {
  protected:
    void Build(float turnRate, bool withRotator) {
        engine::SceneObject* root = Create("Walker");
        root->SetActive(false);
        rotator_ = withRotator ? root->AddComponent<game::PawnRotator>() : nullptr;
        pawn_ = root->AddComponent<game::Pawn>();
        root->SetActive(true);
        engine::SceneObject* model = Create("Model", root->transform());
        controller_ = std::make_shared<engine::AnimatorController>("Walk");
        auto clip = std::make_shared<engine::AnimationClip>("Walk", 1.0f, true);
        clip->rootVelocity = {0, 0, 1};
        clip->rootTurnRate = turnRate;
        engine::AnimatorState state;
        state.name = "Walk";
        state.clip = clip;
        engine::AnimatorControllerLayer layer;
        layer.name = "Base";
        layer.states.push_back(state);
        controller_->layers.push_back(layer);
        animator_ = model->AddComponent<engine::Animator>();
        pawnAnimator_ = model->AddComponent<game::PawnAnimator>();
        pawnAnimator_->pawn = pawn_;
        animator_->SetController(controller_);
        model_ = model->transform();
    }

    game::Pawn* pawn_ = nullptr;
    game::PawnRotator* rotator_ = nullptr;
    std::shared_ptr<engine::AnimatorController> controller_;
    engine::Animator* animator_ = nullptr;
    game::PawnAnimator* pawnAnimator_ = nullptr;
    engine::Transform* model_ = nullptr;
};

TEST_F(PawnAnimatorTest, TheAnimatorOnTheSameObjectIsTaken) {
    Build(0.0f, false);
    EXPECT_EQ(pawnAnimator_->animator.get(), animator_);
}

TEST_F(PawnAnimatorTest, RootMotionByMode) {
    struct Case {
        Mode mode;
        bool position;
        float turnRate;
        float expectedYaw;  // of the pawn after about a second, degrees
    };
    // The rotator turns its pawn to its direction after each frame.
    const Case cases[] = {
        {Mode::Off, true, 90.0f, 0.0f},
        {Mode::Off, false, 90.0f, 0.0f},
        {Mode::ApplyTransform, true, 90.0f, 90.0f},
        {Mode::UseRotator, true, 90.0f, 90.0f},
        // A small turn left reads as a yaw near 360: the same small turn.
        {Mode::UseRotator, false, -6.0f, -6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Build(c.turnRate, c.mode == Mode::UseRotator);
        pawnAnimator_->rootRotationMode = c.mode;
        pawnAnimator_->allowRootPosition = c.position;
        model_->SetLocalPositionAndRotation({1, 2, 3}, engine::math::Euler(0, 45, 0));
        Frames(60);
        const engine::Vector3 moved = pawn_->transform()->position();
        if (c.position) {
            EXPECT_GT(engine::math::Distance(moved, engine::Vector3(0.0f)), 0.5f);
        } else {
            EXPECT_NEAR(engine::math::Distance(moved, engine::Vector3(0.0f)), 0.0f, 1e-4f);
        }
        const float yaw = pawn_->transform()->eulerAngles().y;
        EXPECT_NEAR(engine::math::DeltaAngle(c.expectedYaw, yaw), 0.0f, 3.0f);
        if (rotator_) {
            EXPECT_NEAR(engine::math::DeltaAngle(c.expectedYaw, rotator_->direction), 0.0f, 3.0f);
            EXPECT_GE(rotator_->direction, 0.0f);
            EXPECT_LT(rotator_->direction, 360.0f);
        }
        // The model never drifts from its holder.
        EXPECT_NEAR(engine::math::Distance(model_->localPosition(), engine::Vector3(0.0f)), 0.0f, 1e-5f);
        EXPECT_NEAR(
            engine::math::Distance(engine::math::Rotate(model_->localRotation(), engine::math::Forward),
                                   engine::math::Forward),
            0.0f, 1e-4f);
        engine::Destroy(pawn_->gameObject());
        Frames(1);
    }
}

// Stands until the Climb trigger, then climbs: a clip that holds still while the cross-fade
// into it runs, then carries the root 2 up and 0.6 forward by its end.
std::shared_ptr<engine::AnimatorController> ClimbController() {
    auto c = std::make_shared<engine::AnimatorController>("Climber");
    c->parameters = {{"Climb", engine::AnimatorControllerParameterType::Trigger}};
    engine::AnimatorState stand;
    stand.name = "Stand";
    stand.clip = std::make_shared<engine::AnimationClip>("Stand", 1.0f, true);
    engine::AnimatorStateTransition climb;
    climb.destination = "Climb";
    climb.conditions = {{engine::AnimatorConditionMode::If, "Climb"}};
    climb.duration = 0.1f;
    stand.transitions = {climb};
    engine::AnimatorState up;
    up.name = "Climb";
    auto clip = std::make_shared<engine::AnimationClip>("Climb", 1.2f, false);
    clip->rootMotion.position = {{0.0f, engine::Vector3(0.0f)},
                                 {0.1f, engine::Vector3(0.0f)},
                                 {0.8f, engine::Vector3(0, 1.8f, 0.1f)},
                                 {1.2f, engine::Vector3(0, 2.0f, 0.6f)}};
    up.clip = clip;
    engine::AnimatorStateTransition back;
    back.destination = "Stand";
    back.hasExitTime = true;
    back.duration = 0.1f;
    up.transitions = {back};
    engine::AnimatorControllerLayer layer;
    layer.states = {stand, up};
    c->layers.push_back(layer);
    return c;
}

TEST_F(PawnAnimatorTest, AClimbClipMovesThePawnByItsDisplacementOverItsLength) {
    Build(0.0f, true);
    pawnAnimator_->rootRotationMode = Mode::UseRotator;
    animator_->SetController(ClimbController());
    pawn_->transform()->SetPositionAndRotation({1, 0, 0}, engine::math::Euler(0, 90, 0));  // forward is +x
    rotator_->SnapDirection(90.0f);
    Frames(2);
    EXPECT_EQ(pawn_->transform()->position(), engine::Vector3(1, 0, 0));
    animator_->SetTrigger("Climb");
    // Halfway up by the curve's middle key.
    Frames(49);
    EXPECT_GT(pawn_->transform()->position().y, 1.0f);
    EXPECT_LT(pawn_->transform()->position().y, 2.0f);
    Frames(60);
    EXPECT_EQ(animator_->GetCurrentStateName(0), "Stand");
    EXPECT_NEAR(engine::math::Distance(pawn_->transform()->position(), engine::Vector3(1.6f, 2.0f, 0.0f)),
                0.0f, 1e-3f);
    EXPECT_NEAR(rotator_->direction, 90.0f, 1e-3f);
}

// The shipped humanoid's moves carry the pawn where the traversal expects it by the time the
// move lets go of the body: a climb onto the height of its wall, a vault over and down
// again, a ledge climb from the hanging place onto the ledge.
TEST_F(PawnAnimatorTest, TheShippedTraversalClipsCarryThePawnByTheirMoves) {
    using Climb = game::PawnTraversalSystem::ClimbType;
    using Traversal = game::NormalTraversalBehaviour;
    struct Case {
        const char* state;
        int climbId;  // -1: a ledge climb, from hanging
        float duration;
        float rise;
    };
    const Case cases[] = {
        {"ClimbOneMeter", Traversal::ClimbAnimationId(Climb::OneMeter),
         Traversal::ClimbDuration(Climb::OneMeter), 1.0f},
        {"ClimbTwoMeters", Traversal::ClimbAnimationId(Climb::TwoMeters),
         Traversal::ClimbDuration(Climb::TwoMeters), 2.0f},
        {"VaultOver", Traversal::ClimbAnimationId(Climb::VaultOver),
         Traversal::ClimbDuration(Climb::VaultOver), 0.0f},
        {"ClimbLedge", -1, game::PlayerLedgeSystem::CLIMB_DURATION, -game::PlayerLedgeSystem::Y_OFFSET},
    };
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    engine::AssetHandle handle = loader.Load("Humanoid");
    Frames(1);
    auto shipped = handle.Shared<const engine::AnimatorController>();
    ASSERT_NE(shipped, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Build(0.0f, true);
        pawnAnimator_->rootRotationMode = Mode::UseRotator;
        animator_->SetController(shipped);
        animator_->SetBool(game::AnimHash::GROUNDED, true);
        if (c.climbId < 0) {
            animator_->SetBool(game::AnimHash::GRABBED_LEDGE, true);
            animator_->SetTrigger(game::AnimHash::GRAB_LEDGE);
            Frames(30);
            animator_->SetBool(game::AnimHash::GRABBED_LEDGE, false);
            animator_->SetTrigger(game::AnimHash::CLIMB_LEDGE);
        } else {
            animator_->SetInteger(game::AnimHash::CLIMB_ID, c.climbId);
            animator_->SetTrigger(game::AnimHash::CLIMB);
        }
        const engine::Vector3 start = pawn_->transform()->position();
        Frames(1);
        EXPECT_EQ(animator_->IsInTransition(0) ? animator_->GetNextAnimatorStateInfo(0).shortNameHash
                                               : animator_->GetCurrentAnimatorStateInfo(0).shortNameHash,
                  engine::StringToHash(c.state));
        Frames(static_cast<int>(std::ceil(c.duration / FRAME)));
        const engine::Vector3 moved = pawn_->transform()->position() - start;
        EXPECT_NEAR(moved.y, c.rise, 0.02f);
        EXPECT_GT(moved.z, 0.3f);
        EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
        Frames(30);
        EXPECT_NEAR(engine::math::Distance(pawn_->transform()->position() - start, moved), 0.0f, 1e-3f);
        engine::Destroy(pawn_->gameObject());
        Frames(1);
    }
}

// A record of one long clip whose source volume tells the records apart where they play.
std::shared_ptr<game::SoundData> Sound(const std::string& name, float volume) {
    auto sound = std::make_shared<game::SoundData>();
    sound->SetName(name);
    sound->sourceData.volume = volume;
    sound->clips.push_back(engine::AudioClip::Create(name, 10'000, 1, 1000));
    return sound;
}

// The clips' gun tap sounds the hub's jammed weapon at the model; their reload sounds the
// pawn's ranged weapon at the weapon, unless sound is muted or the pawn holds no gun.
TEST_F(PawnAnimatorTest, TheGunTapAndTheReloadEventsSoundAtTheModelAndTheGun) {
    constexpr float JAM = 0.75f, RELOAD = 0.5f;
    engine::SceneObject* pool = Create("Pool");
    engine::SceneObject* voiceObject = Create("Voice", pool->transform());
    auto* voice = voiceObject->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    voiceObject->AddComponent<game::MovingAudioSource>();
    pool->AddComponent<game::SoundSourcePooler>();
    auto jam = Sound("Jam", JAM), reload = Sound("Reload", RELOAD);
    Create("Hub")->AddComponent<game::SoundManager>()->turretSounds.jammedWeaponSounds =
        game::SoundManager::Record(jam);
    auto gunRecord = std::make_shared<game::RangedWeaponData>();

    struct Case {
        const char* event;
        bool muted;
        bool holdsGun;
        float heard;  // the volume of the record that plays; 0: none
        bool atGun;
    };
    const Case cases[] = {
        {"TapGun", false, false, JAM, false},  {"TapGun", true, true, JAM, false},
        {"Reload", false, true, RELOAD, true}, {"Reload", true, true, 0.0f, false},
        {"Reload", false, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.muted ? " muted" : "") + (c.holdsGun ? " with a gun" : ""));
        Build(0.0f, false);
        pawn_->transform()->SetPosition({0, 0, 5});
        auto* inventory = pawn_->gameObject()->AddComponent<game::PawnInventory>();
        pawn_->inventory = inventory;
        engine::SceneObject* gunObject = Create("Gun", pawn_->transform());
        gunObject->transform()->SetPosition({3, 1, 5});
        auto* gun = gunObject->AddComponent<game::EquippedRangedWeapon>();
        gun->Setup(pawn_, gunRecord.get());
        gun->reloadSound = game::SoundManager::Record(reload);
        if (c.holdsGun) inventory->equippedRangedWeapon = gun;
        game::Save::settingsData().soundMuted = c.muted;

        EXPECT_EQ(engine::Operations::Send(*model_->gameObject(), c.event), 1);
        if (c.heard == 0.0f) {
            EXPECT_FALSE(voice->isPlaying());
        } else {
            ASSERT_TRUE(voice->isPlaying());
            EXPECT_FLOAT_EQ(voice->volume, c.heard);
            const engine::Vector3 at = c.atGun ? gunObject->transform()->position() : model_->position();
            EXPECT_NEAR(engine::math::Distance(voice->transform()->position(), at), 0.0f, 1e-4f);
        }
        voice->Stop();
        engine::Destroy(pawn_->gameObject());
        Frames(1);
    }
    game::Save::settingsData().soundMuted = false;
}

}  // namespace
}  // namespace pawns_test
