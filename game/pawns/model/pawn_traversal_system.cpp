#include "game/pawns/model/pawn_traversal_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/traversal/climbing_traversal_behaviour.hpp"
#include "game/pawns/traversal/jumping_traversal_behaviour.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"
#include "game/pawns/traversal/zipline_traversal_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_TRAVERSAL_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PawnTraversalSystem>("PawnTraversalSystem");
}

void PawnTraversalSystem::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    SetBehavior(TraversalType::Normal, true);
}

void PawnTraversalSystem::OnFixedUpdate() {
    // Held for the step: a behaviour may replace itself while it runs.
    if (std::shared_ptr<TraversalBehaviour> behaviour = traversalBehaviour) behaviour->PhysicsTick();
}

void PawnTraversalSystem::SetBehavior(TraversalType newType, bool force) {
    if (newType == type && !force) return;
    type = newType;
    switch (newType) {
        case TraversalType::Normal:
            SetNormalBehaviour();
            break;
        case TraversalType::Zipline:
            traversalBehaviour = std::make_shared<ZiplineTraversalBehaviour>();
            break;
        case TraversalType::Climbing:
            traversalBehaviour = std::make_shared<ClimbingTraversalBehaviour>();
            break;
        case TraversalType::Jumping:
            traversalBehaviour = std::make_shared<JumpingTraversalBehaviour>();
            break;
    }
    if (traversalBehaviour) traversalBehaviour->Setup(this);
}

void PawnTraversalSystem::SetNormalBehaviour() {
    traversalBehaviour = std::make_shared<NormalTraversalBehaviour>();
}

void PawnTraversalSystem::GrabZipline(Zipline* zipline) {
    if (type == TraversalType::Zipline) return;
    SetBehavior(TraversalType::Zipline);
    if (auto* riding = dynamic_cast<ZiplineTraversalBehaviour*>(traversalBehaviour.get()))
        riding->GrabZipline(zipline);
}

void PawnTraversalSystem::Jump(IJumpArc* jumpArc) {
    if (type == TraversalType::Jumping) return;
    SetBehavior(TraversalType::Jumping);
    if (auto* jumping = dynamic_cast<JumpingTraversalBehaviour*>(traversalBehaviour.get()))
        jumping->Jump(jumpArc);
}

void PawnTraversalSystem::Jump(engine::Vector3 localForce, bool overrideVelocity) {
    Pawn* owner = pawn.get();
    PawnBody* body = owner ? owner->body.get() : nullptr;
    engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr;
    if (!rigidbody || !body->grounded) return;
    const engine::Vector3 push = engine::math::Rotate(owner->transform()->rotation(), localForce);
    rigidbody->SetVelocity(overrideVelocity ? push : rigidbody->velocity() + push);
    if (PawnAudioSystem* audio = owner->audio.get()) audio->Jump();
    body->ToggleGround(false);
}

NormalTraversalBehaviour* PawnTraversalSystem::normalBehaviour() const {
    return dynamic_cast<NormalTraversalBehaviour*>(traversalBehaviour.get());
}

}  // namespace game
