#pragma once
// The mecha boss's attacks. Each one is a sequential beam attack, sweeping the arms' beams
// along the pattern's attack area point by point, or a bullet rain on a circle near the
// player after a visible warning, with equal chance. Every attack ends in a stun, after
// which the mecha is told its action is complete. A dead mecha's attacks stop at once.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "game/combat/mecha/mecha_combat_data.hpp"
#include "game/pawns/health/hit_params.hpp"

namespace game {

class BossMechaVehicle;
class MechaArm;
class MechaSound;
class PatternAttackArea;

class MechaCombatBehaviour : public engine::Component {
  public:
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float RESTORE_TURN_SECONDS = 0.25f;
    static constexpr float RESTORE_SECONDS = 2.0f;
    static constexpr float RAIN_AIM_DELAY = 0.25f;
    static constexpr float RAIN_SHOT_DELAY = 0.5f;
    static constexpr float RAIN_SPIN_SECONDS = 1.65f;
    static constexpr float RAIN_HEIGHT = 8.0f;  // the falling bullets start this high above the disc
    static constexpr float RAIN_ZONE_GROW_SECONDS = 0.5f;
    static constexpr float RAIN_WARNING_SECONDS = 2.5f;
    static constexpr float RAIN_HIT_INTERVAL = 0.1f;
    static constexpr float DANGER_CHECK_DELAY = 0.25f;
    // The danger label covers the warning and the rain: the rain's length and this.
    static constexpr float DANGER_EXTRA_SECONDS = 3.25f;

    // Authored.
    engine::Ref<BossMechaVehicle> bossVehicle;
    engine::Ref<engine::Transform> mechaBody;  // what turns toward each attack
    engine::Ref<PatternAttackArea> patternAttackArea;
    engine::Ref<engine::SceneObject> bulletRainZone;  // the warning disc
    engine::Ref<MechaSound> mechaSound;
    engine::Ref<engine::ParticleSystem> bulletRainParticle;
    engine::AssetRef<MechaCombatData> combatData;

    // Run time.
    engine::SequenceHandle sequentialAttackRoutine;
    engine::SequenceHandle stunRoutine;
    engine::SequenceHandle bulletRainRoutine;
    engine::SequenceHandle dangerCheckRoutine;
    bool isStunned = false;
    engine::Vector3 zoneScale{1.0f};  // the disc at full size
    engine::Quaternion defaultBodyRotation = engine::math::Identity;

    // The body's rest pose, the disc hidden and sized, the rain as wide as the disc.
    void Start() override;

    // A wired entry point for the mecha's attack event: one attack or the other.
    void ExecuteAttack();
    void SequentialAttack();
    void BulletRain();
    // Nothing while a stun runs.
    void Stunned();
    void StopSequentialAttack();
    // A wired entry point for the mecha's death: every attack, the danger warning and the
    // stun stop.
    void OnDeath();
    // Turns the body, over 0.2 s, so that its forward axis points from the attack point
    // toward the mecha.
    engine::Sequence RotateToAttackPoint(engine::Vector3 attackPos);
    engine::Sequence RotateToRotation(engine::Quaternion endRotation, float time);
    // The bullet rain's hit on the player.
    HitParams GetHitParams() const;
    static engine::Vector3 GetRandomPlayerHitPoint();

    void Describe(engine::Fields& f) override;

  private:
    const MechaCombatData& Data() const;
    engine::Sequence SequentialSequence();
    engine::Sequence RainSequence(engine::Vector3 position);
    engine::Sequence DangerCheckSequence(engine::Vector3 position);
    engine::Sequence StunSequence();
    // The arms that still stand, the right one first.
    std::vector<MechaArm*> IntactArms() const;
    void SpinForRain();
    void StopRain();

    engine::tween::Tween spin_;
};

}  // namespace game
