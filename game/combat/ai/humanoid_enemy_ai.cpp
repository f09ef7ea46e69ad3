#include "game/combat/ai/humanoid_enemy_ai.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/math.hpp"
#include "game/combat/ai/behaviours/ai_approach_victim_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_ranged_attack_behaviour.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_ENEMY_AI_REGISTERED =
    engine::ComponentTypes::Register<HumanoidEnemyAI>("HumanoidEnemyAI");

float HeadHeight(const Pawn& pawn) {
    const float scale = pawn.data ? pawn.data->scale : 1.0f;
    return pawn.transform()->position().y + HumanoidEnemyAI::HEAD_HEIGHT * scale;
}

PawnRig* RigOf(const HumanoidGraphics* graphics) {
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    return skin ? skin->rig.get() : nullptr;
}
}  // namespace

void HumanoidEnemyAI::Setup(Pawn* owner) {
    EnemyAI::Setup(owner);
    graphics = GetComponent<HumanoidGraphics>();
}

engine::Animator* HumanoidEnemyAI::Animator() const {
    PawnRig* rig = RigOf(graphics.get());
    return rig ? rig->anim.get() : nullptr;
}

PawnFaceController* HumanoidEnemyAI::Face() const {
    PawnRig* rig = RigOf(graphics.get());
    return rig ? rig->face.get() : nullptr;
}

PawnIKGroup* HumanoidEnemyAI::IKGroup() const {
    PawnRig* rig = RigOf(graphics.get());
    return rig ? rig->ikGroup.get() : nullptr;
}

void HumanoidEnemyAI::ToggleIKSolverUpdates(bool on) {
    if (HumanoidGraphics* look = graphics.get()) look->updateIKSolvers = on;
}

void HumanoidEnemyAI::HoldGroundOrApproach() {
    if (aiData().ranged.attackDistance <= 0.0f && HasRangedWeapon()) {
        if (engine::Animator* anim = Animator()) anim->SetLayerWeight(UPPER_BODY_LAYER, 1.0f);
        SetCurrentBehaviour(std::make_shared<AIRangedAttackBehaviour>());
        return;
    }
    SetCurrentBehaviour(std::make_shared<AIApproachVictimBehaviour>());
}

void HumanoidEnemyAI::Activate() {
    SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
}

void HumanoidEnemyAI::Alert(float lockDuration) {
    if (isAlert) return;
    EnemyAI::Alert(lockDuration);
    if (PawnRotator* turn = rotator.get()) turn->LookAt(static_cast<Pawn*>(Player::I));
    ToggleIKSolverUpdates(true);
    SetIKLookAtTarget(aimPoint.get());
    if (engine::Animator* anim = Animator()) anim->SetBool(AnimHash::IS_ALERT, true);
    if (PawnFaceController* face = Face()) face->SetEmotion(EmotionType::Anger, ALERT_FACE_DURATION);
}

void HumanoidEnemyAI::SetIKLookAtTarget(engine::Transform* target) {
    if (PawnIKGroup* ik = IKGroup()) ik->bodyLook.targetTransform = target;
}

void HumanoidEnemyAI::OnLateUpdate() {
    EnemyAI::OnLateUpdate();
    if (isAlert && Player::I) MoveAimPoint();
}

void HumanoidEnemyAI::MoveAimPoint() {
    engine::Transform* aim = aimPoint.get();
    const Pawn* self = pawn.get();
    const Player* player = Player::I;
    if (!aim || !self || !player) return;
    const engine::Vector3 enemyPosition = self->transform()->position();
    const engine::Vector3 playerPosition = player->transform()->position();
    const float enemyHead = HeadHeight(*self);
    const engine::Vector3 toPlayer(playerPosition.x - enemyPosition.x, HeadHeight(*player) - enemyHead,
                                   playerPosition.z - enemyPosition.z);
    const float pitch = engine::math::EulerAngles(engine::math::LookRotation(toPlayer)).x;
    const float yaw = engine::math::EulerAngles(self->transform()->rotation()).y;
    aim->SetPosition(engine::Vector3(enemyPosition.x, enemyHead, enemyPosition.z) +
                     engine::math::Euler(pitch, yaw, 0.0f) * engine::Vector3(0.0f, 0.0f, AIM_DISTANCE));
}

}  // namespace game
