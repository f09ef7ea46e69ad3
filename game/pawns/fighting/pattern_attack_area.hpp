#pragma once
// A straight segment of a boss pattern, between a start and an end marker, along which the
// boss aims its area attacks. The boss's combat code plays the area's cone effect, keeps the
// attack running in the area and records whether the player is inside it. The level's boss
// pattern authors it; it sits here, beside the boss's combat system, so that every fighter
// that aims at it (the pawns' and combat's) can reach it.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class PatternAttackArea final : public engine::Component {
  public:
    // Authored; the ends are read as world positions at each query.
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::ParticleSystem> coneParticle;

    bool PlayerInside = false;
    engine::SequenceHandle AttackCoroutine;  // the attack running in this area

    void Describe(engine::Fields& f) override;

    engine::Transform* StartPoint() const { return startPoint.get(); }
    engine::Transform* EndPoint() const { return endPoint.get(); }
    engine::ParticleSystem* ConeParticle() const { return coneParticle.get(); }
    engine::Vector3 CenterPosition() const { return GetPositionOnValue(0.5f); }

    // The point at fraction t of the segment, t clamped to 0..1.
    engine::Vector3 GetPositionOnValue(float t) const;
    engine::Vector3 GetRandomPosition() const;
    // The point of the segment nearest to the point; the start for a segment of no length.
    engine::Vector3 ClosestPoint(const engine::Vector3& point) const;

  private:
    engine::Vector3 StartPosition() const;
    engine::Vector3 EndPosition() const;
};

}  // namespace game
