#pragma once
// A character of the game (the player, an enemy, a turret): one scene object with a Pawn
// and its parts. At creation the pawn caches its parts, collects them in the order they
// sit on the object and sets each up; afterwards it fans the engine's frame, after-frame
// and physics-step calls out over that fixed list, so a disabled pawn steps nothing.
//
// Whoever creates a pawn readies it in this order, which the parts rely on: creation from
// the record's template, ApplyData(record), then (enemies) home point, skin, gear, armour,
// AI, focus distance, vehicle and death listener, or (the player) its name and controls off.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_type.hpp"
#include "game/core/utilities/feature_locker.hpp"

namespace game {

class PawnComponent;
class PawnData;
class PawnInventory;
class PawnPhysics;
class PawnHealth;
class PawnRotator;
class PawnCombatSystem;
class PawnDetector;
class PawnGraphics;
class PawnBody;
class PawnTraversalSystem;
class PawnAudioSystem;
class TriggerDetector;

class Pawn : public engine::Component {
  public:
    static constexpr float DEFAULT_FOCUS_DISTANCE = 8.0f;

    FeatureLocker locker;  // the pawn's own timed lock; counts down on the pawn
    engine::Ref<PawnInventory> inventory;
    engine::Ref<PawnPhysics> physics;
    engine::Ref<PawnHealth> health;
    engine::Ref<PawnRotator> rotator;
    engine::Ref<PawnCombatSystem> combat;
    engine::Ref<PawnDetector> detector;
    engine::Ref<PawnGraphics> graphics;
    engine::Ref<PawnBody> body;
    engine::Ref<PawnTraversalSystem> traversal;
    engine::Ref<PawnAudioSystem> audio;
    // Every part on the object, in the order they sit on it; fixed at creation.
    std::vector<engine::Ref<PawnComponent>> components;
    PawnType type = PawnType::Enemy;   // set by the pawn kind after the base creation
    engine::LayerMask hitablesLayers;  // what its shots and melee hits test; set by the kind
    engine::Ref<PawnData> data;        // the record last applied
    engine::Ref<engine::Transform> homePoint;
    float focusDistance = DEFAULT_FOCUS_DISTANCE;  // farthest eye distance another detector accepts
    bool isVisibleForPawnDetectors = true;
    engine::Ref<TriggerDetector> triggerDetector;

    // The creation step; pawn kinds run it first and add their own work after it.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Stores the record, then its physics profile, scale and (when enabled) mass.
    virtual void ApplyData(PawnData* pawnData);
    // A gun fixed in place: the player never switches to melee to strike it.
    virtual bool IsTurret() const { return false; }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
