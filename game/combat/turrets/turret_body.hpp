#pragma once
// The aiming and firing of a turret. Dormant until it sees the player or is hit, it wakes
// through its model's wake-up animation; from then on, while the player is the nearest pawn
// its detector sees and no reload runs, the head turns toward the player within a cone
// around its rest axis and fires a clip, shot by shot, then reloads. A shot goes only while
// the player targets this turret or rides a zipline. Nothing moves outside play or in death.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/physics/pawn_body.hpp"

namespace game {

class Turret;
class TurretSkin;

class TurretBody : public PawnBody {
  public:
    // Which axis of the skin is the head's rest direction and the centre of the aiming cone.
    enum class AimingType { Forward = 0, Upwards = 1 };

    static constexpr float ACTIVATE_EARSHOT = 60.0f;
    static constexpr float SLEEP_EARSHOT = 25.0f;
    static constexpr float RELOAD_EARSHOT = 30.0f;

    AimingType aimingType = AimingType::Forward;
    float aimAngleMax = 60.0f;  // degrees either side of the rest axis
    float aimDamping = 8.0f;    // the share of the way to the aim a second, times the step
    bool activatedByDefault = false;
    int clipSize = 3;
    float fireRate = 0.2f;       // seconds; shots come more than twice this apart
    float fireAngleMax = 10.0f;  // degrees between the head and the target to fire
    bool active = false;         // tracking the player
    bool activating = false;
    bool activated = false;
    bool reloading = false;
    float lastFireTime = 0.0f;  // the last shot's time plus fireRate
    int roundsShot = 0;         // in the current clip
    engine::Ref<Turret> turret;

    void Setup(Pawn* owner) override;
    // The head at rest along its axis; a turret authored awake starts activated.
    void Start() override;
    void OnFixedUpdate() override;

    // Wakes a dormant turret: the wake-up animation, then it is activated.
    void Activate();
    // Starts a reload unless one runs.
    void Reload();

    void Describe(engine::Fields& f) override;

  private:
    TurretSkin* Skin() const;
    engine::Vector3 BaseAxis(const TurretSkin& skin) const;
    void Sleep();
    // Fires when the rule allows; v is from the head to the target.
    void TryShoot(TurretSkin& skin, engine::Vector3 v);
    engine::Sequence ActivateSequence();
    engine::Sequence ReloadSequence();
};

}  // namespace game
