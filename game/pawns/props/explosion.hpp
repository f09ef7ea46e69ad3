#pragma once
// A blast placed in content (most often in a prop's destroyed content): when it fires it
// damages the hit receivers in range by distance, pushes loose bodies and pawns away, shakes
// the camera by distance and raises its event. Walls between a target and the blast may
// shield the target.
//
// The automatic firing moments fire once per set-up: a firing disarms them, and only a new
// set-up (Init, or the object being enabled again from outside) arms them again. So the
// explosion's own retirement to the trash, or its own activation while firing, never makes
// it go off again.
#include <memory>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/explosion_data.hpp"
#include "game/core/utilities/execute_on_type.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class IHitable;

class Explosion : public engine::Component {
  public:
    enum class ExplosionDisplayType { None = 0, Damage = 1, Push = 2, Feedback = 3 };

    static constexpr float PLAIN_BODY_PUSH_MULTIPLIER = 8.0f;
    static constexpr float PLAIN_BODY_EXTRA_LIFT = 1.0f;
    static constexpr float PAWN_PUSH_MULTIPLIER = 40.0f;
    static constexpr float PAWN_EXTRA_LIFT = 3.0f;
    static constexpr float MIN_PUSH_SCATTER = 0.6f;
    static constexpr float SPIN_SHARE = 0.2f;
    static constexpr float SPIN_XZ_RANGE = 4.0f;
    static constexpr float SPIN_Y_RANGE = 2.0f;

    ExecuteOnType explodeOn = ExecuteOnType::Start;
    engine::AssetRef<ExplosionData> data;
    float scale = 1.0f;                // multiplies every radius of the record
    float playerDamageAmount = 0.25f;  // share of the damage the player's hitboxes take
    bool unparent = false;
    bool ignorePlayer = false;
    float trashAfter = 0.0f;  // > 0: the object goes to the trash this long after firing
    engine::Event<> onExplodeEvent;
    engine::WiredEvent onExplodeCalls;
    ExplosionDisplayType displayGizmos = ExplosionDisplayType::Damage;

    // A strength between the outer radius (0) and the inner one (1), clamped. With equal
    // radii the whole inside is at full strength and the outside at none.
    static float Strength(float outer, float inner, float distance);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fires when the moment is the authored one (and the moment is armed).
    void Execute(ExecuteOnType executionType);
    // A new set-up: takes the record when one is given, arms the automatic moments, and
    // fires at once when asked.
    void Init(std::shared_ptr<ExplosionData> explosionData, bool alsoExplode = false);
    void Explode();

    bool armed() const { return armed_; }

    void Describe(engine::Fields& f) override;

  private:
    struct Examination {
        bool blocked = false;
        engine::Rigidbody* body = nullptr;
        std::vector<IHitable*> receivers;
    };

    Examination Examine(engine::Collider& collider, const engine::Vector3& origin) const;
    void DamageTargets(const std::vector<engine::Collider*>& colliders, const engine::Vector3& origin);
    void PushTargets(const std::vector<engine::Collider*>& colliders, const engine::Vector3& origin);
    void Push(engine::Rigidbody& body, const engine::Vector3& origin, float multiplier, float extraLift,
              bool spin) const;
    void ShakeCamera(const engine::Vector3& origin) const;

    bool armed_ = false;
    bool firing_ = false;
};

}  // namespace game
