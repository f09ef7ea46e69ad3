#pragma once
// The brain of the enemy that fights by throwing loose objects at the player. It patrols
// like every humanoid; alerted, it finds an object, carries it home and throws it, again
// and again. A hit while it holds an object knocks the object out of its hands.
#include <utility>

#include "engine/anim/animator_controller.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/humanoid_enemy_ai.hpp"

namespace game {

class PawnSkin;
class PickableBody;

class ObjectThrowerAI : public HumanoidEnemyAI {
  public:
    static constexpr float DAMAGE_SEARCH_LOCK = 1.0f;  // the search waits this long after a hit
    static constexpr float RECHARGE_AFTER_DAMAGE = 1.0f;
    static constexpr float DROP_COLLISION_DELAY = 1.0f;

    engine::AssetRef<engine::AnimatorController> animatorController;  // authored; put on every skin
    engine::Ref<PickableBody> pickedObject;
    engine::SequenceHandle takeDamageRoutine;

    void Setup(Pawn* owner) override;
    void Alert(float lockDuration) override;

    // Every hit: an object in the hands drops, the search waits and starts over.
    void TakeDamage();
    void OnSkinApplied(PawnSkin* skin);
    // Whether the object collides with the thrower's own body and rig.
    void ToggleCollisionsWithPickable(PickableBody& pickable, bool toggle);
    void DisableHoldingObjectState();
    // The object in the hands while it is still this thrower's. Two throwers may pick up one
    // object; once the other has thrown it, this one lets it go rather than pull it back.
    PickableBody* HeldObject();
    // Between the hands, facing from the right hand to the left.
    std::pair<engine::Vector3, engine::Quaternion> GetPickableOrientation() const;
    // Where that object sits in the hands, by its own offsets.
    std::pair<engine::Vector3, engine::Quaternion> GetAdjustedPickableOrientation(
        const PickableBody& pickable) const;
    void HoldPickable(PickableBody& pickable) const;

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence TakeDamageSequence();
};

}  // namespace game
