#include "game/pawns/model/pawn.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/detection/trigger_detector.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/model/pawn_component.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_REGISTERED = engine::ComponentTypes::Register<Pawn>("Pawn");
}

void Pawn::Awake() {
    locker.Setup(this);
    TriggerDetector* relay = GetComponentInChildren<TriggerDetector>(true);
    triggerDetector = relay;
    if (relay) relay->pawn = this;
    // Everything is cached before the first Setup: parts read their siblings there.
    inventory = GetComponent<PawnInventory>();
    health = GetComponent<PawnHealth>();
    audio = GetComponent<PawnAudioSystem>();
    rotator = GetComponent<PawnRotator>();
    physics = GetComponent<PawnPhysics>();
    combat = GetComponent<PawnCombatSystem>();
    detector = GetComponent<PawnDetector>();
    body = GetComponent<PawnBody>();
    graphics = GetComponent<PawnGraphics>();
    traversal = GetComponent<PawnTraversalSystem>();
    components.clear();
    for (PawnComponent* part : gameObject()->GetComponents<PawnComponent>()) components.emplace_back(part);
    for (const auto& part : components) {
        if (PawnComponent* p = part.get()) p->Setup(this);
    }
}

void Pawn::Update() {
    for (const auto& part : components) {
        if (PawnComponent* p = part.get()) p->OnUpdate();
    }
}

void Pawn::LateUpdate() {
    for (const auto& part : components) {
        if (PawnComponent* p = part.get()) p->OnLateUpdate();
    }
}

void Pawn::FixedUpdate() {
    for (const auto& part : components) {
        if (PawnComponent* p = part.get()) p->OnFixedUpdate();
    }
}

void Pawn::ApplyData(PawnData* pawnData) {
    data = pawnData;
    if (!pawnData) return;
    if (pawnData->physicsProfile && physics) physics->SetPhisicsProfile(pawnData->physicsProfile.shared());
    transform()->SetLocalScale(engine::Vector3(pawnData->scale));
    if (pawnData->mass.enabled && body && body->rigidbody) body->rigidbody->SetMass(pawnData->mass.value);
}

void Pawn::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("hitablesLayers", hitablesLayers.value);
    f("homePoint", homePoint);
    f("focusDistance", focusDistance);
    f("isVisibleForPawnDetectors", isVisibleForPawnDetectors);
}

}  // namespace game
