#include "game/pawns/traversal/jumping_traversal_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/transform_edge.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/traversal/i_jump_arc.hpp"

namespace game {

void JumpingTraversalBehaviour::Setup(PawnTraversalSystem* system) {
    TraversalBehaviour::Setup(system);
    graphics = pawn ? dynamic_cast<HumanoidGraphics*>(pawn->graphics.get()) : nullptr;
}

void JumpingTraversalBehaviour::Jump(IJumpArc* jumpArc) {
    if (!pawn) return;
    queueRoutine = engine::Engine::Current().routines().Start(
        QueueJumpSequence(jumpArc), pawn.get(), engine::SequencePhase::Physics, weak_from_this());
}

engine::Sequence JumpingTraversalBehaviour::QueueJumpSequence(engine::Ref<IJumpArc> arc) {
    PawnBody* body = pawn ? pawn->body.get() : nullptr;
    if (arc && arc->JumpsWhenGrounded() && body && (!body->grounded || jumping)) {
        while (body && (!body->grounded || jumping)) {
            co_yield nullptr;
            body = pawn ? pawn->body.get() : nullptr;
        }
        co_yield engine::WaitForSeconds(GROUNDED_WAIT);
    }
    if (!pawn) co_return;
    jumpRoutine = engine::Engine::Current().routines().Start(
        JumpSequence(arc), pawn.get(), engine::SequencePhase::Physics, weak_from_this());
}

engine::Sequence JumpingTraversalBehaviour::JumpSequence(engine::Ref<IJumpArc> arc) {
    Pawn* owner = pawn.get();
    const IJumpArc* jumpArc = arc.get();
    PawnBody* body = owner ? owner->body.get() : nullptr;
    if (!owner || !jumpArc || !jumpArc->StartEdge()) co_return;
    jumping = true;
    if (body && body->rigidbody) body->rigidbody->SetKinematic(true);
    if (body) body->ToggleGround(false);
    if (PawnAudioSystem* audio = owner->audio.get()) audio->Jump();

    const engine::Vector3 start = owner->transform()->position();
    const float x = jumpArc->StartEdge()->GetNearestPoint(start).second;
    const float duration = engine::math::Distance(start, jumpArc->GetPoint(x, 1.0f)) / jumpArc->Speed();
    float t = 0.0f;
    while (t < 1.0f && jumpArc && IsAlive(owner)) {
        t = duration > 0.0f ? t + engine::Time::fixedDeltaTime() / duration : 1.0f;
        const engine::Vector3 point = jumpArc->GetPoint(start, x, t);
        if (engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr) {
            rigidbody->SetPosition(point);
        } else {
            owner->transform()->SetPosition(point);
        }
        if (engine::Animator* anim = AnimatorOf(owner)) {
            anim->SetFloat(AnimHash::SPEED_Y, engine::math::Lerp(1.0f, -1.0f, Curves::smooth.Evaluate(t)));
        }
        co_yield nullptr;
        owner = pawn.get();
        jumpArc = arc.get();
        if (!owner) co_return;
        body = owner->body.get();
    }
    jumping = false;
    // A dead pawn's body belongs to its death: it must not be made dynamic again.
    if (!IsAlive(owner)) co_return;
    if (engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr) {
        rigidbody->SetKinematic(false);
        rigidbody->SetVelocity(engine::Vector3(0.0f));
    }
    if (body) {
        body->ToggleGround(true);
        body->Land(engine::Vector3(0.0f, LANDING_FORCE, 0.0f));
    }
    // Replacing the behaviour drops this object: nothing of it is touched afterwards.
    const engine::Ref<PawnTraversalSystem> system = traversal;
    const std::shared_ptr<TraversalBehaviour> self = shared_from_this();
    if (system) system->SetBehavior(TraversalType::Normal);
}

}  // namespace game
