#include "game/pawns/player/player.hpp"
#include "game/pawns/player/player_loadout.hpp"

#include <cmath>
#include <optional>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/core/services/i_pattern_path.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/physics/player_body.hpp"
#include "game/pawns/player/player_camera_target.hpp"
#include "game/pawns/player/player_graphics.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_REGISTERED = engine::ComponentTypes::Register<Player>("Player");

float HorizontalSpeed(engine::Vector3 velocity) {
    return std::hypot(velocity.x, velocity.z);
}

PawnRig* RigOf(const Pawn& pawn) {
    auto* graphics = dynamic_cast<HumanoidGraphics*>(pawn.graphics.get());
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}

engine::Animator* AnimatorOf(const Pawn& pawn) {
    PawnRig* rig = RigOf(pawn);
    return rig ? rig->anim.get() : nullptr;
}

void SetRootRotationMode(const Pawn& pawn, PawnAnimator::RootRotationMode mode) {
    PawnRig* rig = RigOf(pawn);
    if (rig && rig->pawnAnimator) rig->pawnAnimator->rootRotationMode = mode;
}

PawnIKGroup* IKGroupOf(const Pawn& pawn) {
    PawnRig* rig = RigOf(pawn);
    return rig ? rig->ikGroup.get() : nullptr;
}
}  // namespace

Player* Player::I = nullptr;

Player::Player() = default;
Player::~Player() = default;

void Player::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    EventManager::FightEvents& fight = EventManager::Fight();
    fight.OnShotMade.Add(this, &Player::CountShotMade);
    fight.OnShotHit.Add(this, &Player::CountShotHit);
    playerBody = GetComponent<PlayerBody>();
    playerCombat = GetComponent<PlayerCombatSystem>();
    playerGraphics = GetComponent<PlayerGraphics>();
    playerDetector = GetComponent<PlayerDetector>();
    controls = GetComponent<PlayerControls>();
    // Before the parts' set-up, which may already pick the first-person look.
    cameraTarget_ = std::make_unique<PlayerCameraTarget>(*this);
    CameraSources::SetTargetSource(cameraTarget_.get());
    Pawn::Awake();
    type = PawnType::Player;
    hitablesLayers = SharedLayers().hitables;
    ILevelService* level = ILevelService::Current();
    const std::optional<ILevelService::SpawnPoint> spawn = level ? level->CurrentSpawnPoint() : std::nullopt;
    if (!spawn) return;
    transform()->SetPosition(spawn->position);
    level->PlayerSpawned();
    if (PawnRotator* turner = rotator.get()) {
        // Facing away from the spawn point's forward.
        turner->direction = turner->directionTarget = engine::math::EulerAngles(spawn->rotation).y + 180.0f;
    }
}

void Player::Start() {
    if (I != this) return;
    PlayerLoadout::SetPlayerSkin(nullptr, true);
    if (auto* humanoid = dynamic_cast<HumanoidGraphics*>(graphics.get())) humanoid->updateIKSolvers = false;
    if (PawnRig* rig = RigOf(*this)) rig->ToggleFirstPerson(false);
    if (engine::Animator* animator = AnimatorOf(*this)) animator->SetBool(AnimHash::MAIN_MENU_POSE, true);
    if (CameraSystem::I) CameraSystem::I->Setup();
    UpdatePatternData(true);
}

void Player::OnDestroy() {
    CameraSources::ClearTargetSource(cameraTarget_.get());
    if (I == this) I = nullptr;
}

void Player::CountShotMade(const ShotFact& shot) {
    if (shot.shooter == this) ++shotsMade;
}

void Player::CountShotHit(const ShotFact& shot) {
    if (shot.shooter == this) ++shotsHit;
}

void Player::LateUpdate() {
    Pawn::LateUpdate();
    PawnRig* rig = RigOf(*this);
    if (eyePoint && rig && rig->eyePointHolder) eyePoint->SetPosition(rig->eyePointHolder->position());
}

void Player::FixedUpdate() {
    if (I != this) return;  // a second player, removed at the end of the frame
    Pawn::FixedUpdate();
    UpdatePatternData(false);
    CheckVoid();
}

void Player::CheckVoid() {
    if (health && health->isAlive && transform()->position().y < currentVoidPoint - VOID_DEPTH) {
        health->InstaKill();
    }
}

void Player::FindClosestPathPoint(const IPatternPath& pattern, engine::Vector3 position) {
    currentPatternTime = pattern.GetClosestPatternTime(position);
    currentLevelTime = pattern.GetLevelTime(currentPatternTime);
    currentLevelPoint = pattern.GetPathPoint(currentPatternTime);
}

void Player::UpdatePatternData(bool initial) {
    ILevelService* level = ILevelService::Current();
    if (!level) return;
    const engine::Vector3 position = transform()->position();
    level->UpdateCurrentPattern(position);
    const IPatternPath* pattern = level->CurrentPatternPath();
    if (!pattern) return;
    const float distance = MathExt::PlanarDistance(position, currentLevelPoint);
    if (GameConfig().controlsAutoMovement != 1 || initial || distance > SNAP_DISTANCE) {
        FindClosestPathPoint(*pattern, position);
    } else if (distance < ADVANCE_DISTANCE) {
        for (int round = 0; round < MAX_ADVANCE_ROUNDS; ++round) {
            currentLevelTime += ADVANCE_STEP;
            currentPatternTime = pattern->GetPatternTime(currentLevelTime);
            if (currentPatternTime >= 1.0f) {
                // Past the last pattern's end: nothing further along to show or fall below.
                const IPatternPath* next = pattern->NextPatternPath();
                if (!next) return;
                pattern = next;
                currentPatternTime = pattern->GetPatternTime(currentLevelTime);
            }
            currentLevelPoint = pattern->GetPathPoint(currentPatternTime);
            if (MathExt::PlanarDistance(position, currentLevelPoint) >= ADVANCE_DISTANCE) break;
        }
    }
    currentVoidPoint = currentLevelPoint.y;
    level->RefreshPatternVisibility(currentLevelTime);
}

void Player::ApplyData(PawnData* pawnData) {
    Pawn::ApplyData(pawnData);
    if (!health) return;
    HealthData healthData;
    healthData.impaleable = true;
    healthData.health = GameConfig().playerHealth;
    health->SetupData(&healthData, 1.0f);
    health->SetMaxHealthMultiplier(Save::gameData().GetHealthMultiplier(), true);
}

void Player::StartGame(GearData* forceEquipGear) {
    PlayerLoadout::SetPlayerSkin(nullptr, true);
    PawnRig* rig = RigOf(*this);
    if (rig) rig->ToggleFirstPerson(true);
    SetRootRotationMode(*this, PawnAnimator::RootRotationMode::UseRotator);
    if (mainMenuCameraPoint) mainMenuCameraPoint->SetParent(nullptr, true);
    if (auto* humanoid = dynamic_cast<HumanoidGraphics*>(graphics.get())) humanoid->updateIKSolvers = true;
    if (PawnIKGroup* ik = IKGroupOf(*this); ik && CameraSystem::I) {
        ik->bodyLook.targetTransform = CameraSystem::I->FocusPoint();
    }
    if (startGame_.IsRunning()) StopSequence(startGame_);
    startGame_ = StartSequence(StartGameSequence(engine::Ref<GearData>(forceEquipGear)));
}

engine::Sequence Player::StartGameSequence(engine::Ref<GearData> forceEquipGear) {
    if (PawnIKGroup* ik = IKGroupOf(*this)) {
        ik->bodyLook.positionWeight = 0.0f;
        ik->ToggleBothArmIK(false, 0.0f);
    }
    co_yield engine::WaitForSeconds(START_BLEND_DELAY);
    if (engine::Animator* animator = AnimatorOf(*this)) animator->SetBool(AnimHash::MAIN_MENU_POSE, false);
    SetRootRotationMode(*this, PawnAnimator::RootRotationMode::Off);
    float t = 0.0f;
    do {
        t += START_BLEND_SPEED * engine::Time::deltaTime();
        const float a = Curves::easeOut.Evaluate(t);
        if (playerGraphics) playerGraphics->firstPersonAmount = a;
        if (PawnIKGroup* ik = IKGroupOf(*this)) {
            ik->bodyLook.positionWeight = a;
            if (ik->leftArm.enabled) {
                ik->leftArm.value.ik.positionWeight = a;
                ik->leftArm.value.ik.rotationWeight = a;
            }
        }
        co_yield nullptr;
    } while (t < 1.0f);
    if (auto* weapon = dynamic_cast<WeaponData*>(forceEquipGear.get()); weapon && inventory) {
        inventory->StoreWeapon(weapon, true, false, false);
    }
    // A revive starts the loop again: the running one is replaced, never doubled.
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    routines.Stop(ambientLoop_);
    ambientLoop_ = StartRoutine(WeaponAmbientLoopSequence());
}

engine::Sequence Player::WeaponAmbientLoopSequence() {
    while (true) {
        co_yield engine::WaitForSeconds(engine::Random::Range(AMBIENT_MIN_WAIT, AMBIENT_MAX_WAIT));
        const PawnCombatSystem* fighter = combat.get();
        const bool idle = graphics && graphics->skinInstance && fighter && !fighter->locker.locked() &&
                          engine::Time::time() > fighter->timeWhenLastAttacked + AMBIENT_AFTER_ATTACK;
        if (engine::Animator* animator = AnimatorOf(*this); idle && animator) {
            animator->SetTrigger(AnimHash::LEFT_ARM_AMBIENT);
            animator->SetInteger(AnimHash::LEFT_ARM_AMBIENT_ID, 0);
        }
    }
}

void Player::LevelComplete() {
    if (controls) controls->SetEnabled(false);
    if (auto* humanoid = dynamic_cast<HumanoidGraphics*>(graphics.get())) humanoid->updateIKSolvers = false;
    SetRootRotationMode(*this, PawnAnimator::RootRotationMode::UseRotator);
    if (PawnRotator* turner = rotator.get()) {
        turner->SetLookAtMode(PawnRotator::LookAtMode::Direction, true);
        turner->directionTarget = transform()->eulerAngles().y;
    }
    if (PawnIKGroup* ik = IKGroupOf(*this)) ik->bodyLook.positionWeight = 0.0f;
    if (PawnRig* rig = RigOf(*this)) rig->ToggleFirstPerson(false);
}

void Player::SetupSkin() {
    if (meleeAimPoint) meleeAimPoint->SetLocalPosition(MELEE_POINT_POSITION);
    if (rangedAimPoint) rangedAimPoint->SetLocalPosition(AIM_POINT_POSITION);
}

const char* Player::KillstreakTitle(DeathType deathType) {
    switch (deathType) {
        case DeathType::Melee:
            return "Brutal";
        case DeathType::Sniper:
            return "Sniper";
        case DeathType::Legshot:
            return "Dance";
        case DeathType::Headshot:
            return "Headshot";
        case DeathType::Explosive:
            return "Explosive";
        default:
            return "Killstreak";
    }
}

void Player::AddKill(Pawn* killedPawn) {
    ++kills;
    const DeathType deathType =
        killedPawn && killedPawn->health ? killedPawn->health->deathType : DeathType::Regular;
    switch (deathType) {
        case DeathType::Melee:
            ++meleeKills;
            break;
        case DeathType::Sniper:
            ++sniperKills;
            break;
        case DeathType::Legshot:
            ++legshotKills;
            break;
        case DeathType::Headshot:
            ++headshotKills;
            break;
        case DeathType::Explosive:
            ++explosionKills;
            break;
        case DeathType::Regular:
            break;
    }
    UpdateKillstreak(deathType, false);
}

void Player::UpdateKillstreak(DeathType deathType, bool reset) {
    if (deathType == DeathType::Regular) return;
    const float now = engine::Time::time();
    auto found = killstreaks.find(deathType);
    if (found == killstreaks.end()) {
        found = killstreaks.emplace(deathType, KillstreakData{1, now, KillstreakTitle(deathType)}).first;
    } else {
        found->second.amount = reset ? 0 : found->second.amount + 1;
        found->second.time = now;
    }
    EventManager::Fight().OnKillstreakChanged.Invoke(KillstreakChangedFact{deathType, found->second});
}

void Player::SetFocusPoint(engine::Transform* point) {
    focusPoint = point;
    // A fight keeps the view on its target; the combat look hands over to the focus point
    // once the target is gone.
    FirstPersonCamera* camera = CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr;
    if (camera && camera->behaviourType() != FPCameraBehaviourType::Combat) {
        camera->SetBehaviour(FPCameraBehaviourType::FocusPoint);
    }
}

void Player::ClearFocusPoint() {
    // The chest game holds the view on its chests from the walk-in to its end; a focus-point
    // volume left on the way in must not turn the view away.
    const ILevelService* level = ILevelService::Current();
    const std::optional<ILevelService::ChestGame> chestGame =
        level ? level->RunningChestGame() : std::nullopt;
    if (chestGame && chestGame->activated) {
        engine::Log::Info("Hasn't cleared the focus point, because the missile chest game was active", this);
        return;
    }
    focusPoint = nullptr;
}

engine::Sequence Player::WalkTo(engine::Ref<engine::Transform> point, float reach) {
    while (I && point) {
        engine::Vector3 offset = point->position() - I->transform()->position();
        offset.y = 0.0f;
        if (engine::math::Magnitude(offset) <= reach) break;
        if (PawnPhysics* body = I->physics.get())
            body->MoveInDirection(engine::math::Normalize(offset), engine::Time::fixedDeltaTime(), 1.0f);
        co_yield engine::WaitForFixedUpdate{};
    }
}

void Player::OnCollisionStay(const engine::Collision& collision) {
    const engine::Collider* collider = collision.collider;
    engine::Rigidbody* otherBody = collider ? collider->attachedRigidbody() : nullptr;
    if (!otherBody || collider->gameObject()->layer() != PUSH_LAYER) return;
    Pawn* other = otherBody->GetComponent<Pawn>();
    engine::Rigidbody* ownBody = physics ? physics->rigidbody.get() : nullptr;
    if (!other || other == this || !ownBody) return;
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 otherPosition = other->transform()->position();
    if (position.y >= otherPosition.y - PUSH_HEIGHT_GAP && position.y <= otherPosition.y + PUSH_HEIGHT_GAP)
        return;
    engine::Vector3 away(otherPosition.x - position.x, 0.0f, otherPosition.z - position.z);
    const float length = std::hypot(away.x, away.z);
    if (length > 0.0f) {
        away /= length;
    } else {
        // Exactly above or below: the offset gives no direction, so the player's forward does.
        const engine::Vector3 forward = transform()->forward();
        const float forwardLength = std::hypot(forward.x, forward.z);
        away = forwardLength > 0.0f ? engine::Vector3(forward.x, 0.0f, forward.z) / forwardLength
                                    : engine::Vector3(0.0f, 0.0f, 1.0f);
    }
    if (HorizontalSpeed(ownBody->velocity()) < PUSH_SPEED) ownBody->SetVelocity(-PUSH_SPEED * away);
    if (HorizontalSpeed(otherBody->velocity()) < PUSH_SPEED) otherBody->SetVelocity(PUSH_SPEED * away);
}

void Player::Describe(engine::Fields& f) {
    Pawn::Describe(f);
    f("meleeAimPoint", meleeAimPoint);
    f("rangedAimPoint", rangedAimPoint);
    f("eyePoint", eyePoint);
    f("deathCameraPoint", deathCameraPoint);
    f("mainMenuCameraPoint", mainMenuCameraPoint);
    f("shopCameraPoint", shopCameraPoint);
}

}  // namespace game
