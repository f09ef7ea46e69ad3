#pragma once
// A loose prop that shots push around and that hurts what it strikes hard enough.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class InteractiveRigidbody : public engine::Component, public IHitable {
  public:
    struct CollisionDamageData {
        bool enabled = false;
        bool damageEnemies = true;
        bool damagePlayer = false;
        float minImpactRequired = 2.0f;  // a collision must exceed this impulse to hurt
        float baseDamage = 10.0f;
        float impactMultiplier = 1.0f;  // damage per unit of impulse
        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::Rigidbody> body;
    bool autoSetInterpolation = false;
    float hitForcePower = 500.0f;  // a shot's force multiplier; other hits push by their force
    CollisionDamageData collisionDamage;
    engine::Event<> onCollisionEvent;

    // Takes the body on its object.
    void Reset();
    void Start() override;
    // The hit's force for this physics step, at the hit point.
    void Hit(HitParams hitParams) override;
    // Every contact point strikes the other collider's receivers, and its pawn's health.
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
