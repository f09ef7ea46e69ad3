#include "game/pawns/graphics/humanoid_graphics.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<HumanoidGraphics>("HumanoidGraphics");

PawnRig* RigOf(const HumanoidSkin* skin) {
    return skin ? skin->rig.get() : nullptr;
}

engine::Animator* AnimatorOf(const HumanoidSkin* skin) {
    PawnRig* rig = RigOf(skin);
    return rig ? rig->anim.get() : nullptr;
}
}  // namespace

void HumanoidGraphics::Setup(Pawn* owner) {
    PawnGraphics::Setup(owner);
    body = GetComponent<HumanoidBody>();
    physics = GetComponent<PawnPhysics>();
    rotator = GetComponent<PawnRotator>();
    if (body) body->events.onLand.Add(this, &HumanoidGraphics::OnBodyLand);
    graphicsPosition = preFixedPosition = owner->transform()->position();
}

void HumanoidGraphics::OnDestroy() {
    if (body) body->events.onLand.RemoveOwner(this);
}

void HumanoidGraphics::GenerateSkin(PawnSkinData* data, engine::Transform* holder) {
    PawnGraphics::GenerateSkin(data, holder);
    skin = dynamic_cast<HumanoidSkin*>(skinInstance.get());
    skinData = dynamic_cast<HumanoidSkinData*>(data);
    if (pawn && pawn->type != PawnType::Player) {
        if (engine::Animator* anim = AnimatorOf(skin.get())) {
            anim->SetInteger(AnimHash::IDLE_ID, engine::Random::Range(0, IDLE_VARIANTS));
        }
    }
}

void HumanoidGraphics::ClearSkin() {
    PawnGraphics::ClearSkin();
    skinData = nullptr;
}

void HumanoidGraphics::ToggleGround(bool grounded) {
    engine::Animator* anim = AnimatorOf(skin.get());
    if (!anim) return;
    anim->SetBool(AnimHash::GROUNDED, grounded);
    if (pawn && pawn->type == PawnType::Enemy) {
        anim->SetInteger(AnimHash::IDLE_ID, engine::Random::Range(0, IDLE_VARIANTS));
    }
}

void HumanoidGraphics::Land(engine::Vector3) {
    if (engine::Animator* anim = AnimatorOf(skin.get())) anim->SetTrigger(AnimHash::LAND);
    if (!GameManager::I || GameManager::I->gameState != GameState::Gameplay) return;
    PawnAudioSystem* audio = pawn ? pawn->audio.get() : nullptr;
    if (!audio) return;
    audio->FootstepLite();
    if (audio->isBoss && SoundManager::I) SoundManager::I->BossEnter(gameObject());
}

void HumanoidGraphics::OnFixedUpdate() {
    if (pawn) preFixedPosition = pawn->transform()->position();
}

void HumanoidGraphics::OnLateUpdate() {
    Pawn* owner = pawn.get();
    if (!owner || (owner->health && !owner->health->isAlive)) return;
    const engine::Vector3 position = owner->transform()->position();
    const float dt = engine::Time::deltaTime();
    engine::Vector3 velocity(0.0f);
    if (body && body->rigidbody) velocity = body->rigidbody->velocity();
    // A pawn whose maximum speed is 0 stands: no ratio, no lean.
    const float maxSpeed = physics ? physics->GetMaxSpeed() : 0.0f;
    const float ratio = engine::math::InverseLerp(
        0.0f, maxSpeed, std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z));

    const float turn = rotator ? rotator->turnDelta : 0.0f;
    const float leanTarget = engine::math::Clamp(ratio * turn * LEAN_FACTOR, -MAX_LEAN, MAX_LEAN);
    lean = engine::math::Lerp(lean, leanTarget, dt * LEAN_SPEED);
    engine::Animator* anim = AnimatorOf(skin.get());
    if (anim) {
        anim->transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f),
                                                       engine::math::AngleAxis(lean, engine::math::Forward));
    }

    const engine::Vector3 local = body ? body->localVelocity : engine::Vector3(0.0f);
    const engine::Vector3 target = engine::math::Normalize(local) * ratio;
    speedAnimValue = engine::math::Lerp(speedAnimValue, target, engine::math::Clamp01(dt * SPEED_ANIM_SPEED));
    if (anim) {
        anim->SetFloat(AnimHash::SPEED_X, speedAnimValue.x);
        anim->SetFloat(AnimHash::SPEED_Z, speedAnimValue.z);
        if (!owner->traversal || owner->traversal->type == TraversalType::Normal) {
            anim->SetFloat(AnimHash::SPEED_Y, speedAnimValue.y);
        }
    }

    if (!physics || !physics->vehicleMounted) {
        const float step = engine::Time::fixedDeltaTime();
        const float k = step > 0.0f
                            ? engine::math::Clamp01((engine::Time::time() - engine::Time::fixedTime()) / step)
                            : 1.0f;
        engine::Vector3 p = preFixedPosition + (position - preFixedPosition) * k;
        if (body && body->grounded)
            p.y = engine::math::Lerp(graphicsPosition.y, p.y, dt * GROUNDED_HEIGHT_SPEED);
        graphicsPosition = p;
        if (skinInstance) skinInstance->transform()->SetPosition(p);
    }

    PawnRig* rig = RigOf(skin.get());
    if (updateIKSolvers && !forceDisableIKSolverUpdates && rig && rig->ikGroup) rig->ikGroup->UpdateSolvers();
}

void HumanoidGraphics::Describe(engine::Fields& f) {
    PawnGraphics::Describe(f);
    f("updateIKSolvers", updateIKSolvers);
}

}  // namespace game
