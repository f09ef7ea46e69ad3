#pragma once
// The player's ledge grabbing, a plain object owned by the player's traversal system and
// stepped by the player's normal traversal, so it runs only in normal traversal. It scans
// the ledge groups the player is inside for the chain point nearest the head, and pulls the
// player straight up onto a low ledge, grabs and hangs on a higher one (or one met in the
// air), or helps it jump up to a ledge above the camera. A hanging player shimmies with its
// sideways speed, stays while it keeps attacking and climbs up by itself. The first-person
// view reads the grab and the latest scan from the player's camera target record.
//
// The engine masks velocity writes on frozen axes, so a hang freezes only rotation and
// height: the sideways speed that shimmies stays free, and each hang step places the player.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class LedgeGroup;
class LedgePoint;
class Player;
class PlayerTraversalSystem;

class PlayerLedgeSystem : public std::enable_shared_from_this<PlayerLedgeSystem> {
  public:
    static constexpr float Z_OFFSET = -0.2f;
    static constexpr float Y_OFFSET = -1.15f;
    static constexpr float HEAD_HEIGHT = 1.5f;
    static constexpr float FACING_MIN_DOT = 0.4f;
    static constexpr float AIR_GRAB_BAND = 0.3f;       // head within this of the ledge's height
    static constexpr float GRAB_MAX_DISTANCE = 2.0f;   // horizontal, player to point
    static constexpr float GROUND_MIN_DROP = 0.1f;     // feet at least this far below the point
    static constexpr float GROUND_MAX_DROP = 1.7f;     // and at most this far
    static constexpr float QUICK_CLIMB_HEIGHT = 1.4f;  // points lower above the feet are climbed at once
    static constexpr float AIR_CLIMB_TIMEOUT = 0.3f;
    static constexpr float GROUND_CLIMB_TIMEOUT = 0.1f;
    static constexpr float SIDEWAYS_DAMPING = 20.0f;
    static constexpr float ROTATION_EASE = 10.0f;
    static constexpr float GRAB_MOVE_DURATION = 0.2f;
    static constexpr float QUICK_GRAB_MOVE_DURATION = 0.1f;
    static constexpr float CLIMB_DURATION = 0.5f;
    static constexpr float REGRAB_DELAY = 0.25f;
    static constexpr float ATTACK_HOLD = 1.0f;  // hangs while it attacked this recently
    static constexpr float JUMP_UP_INPUT = 0.5f;
    static constexpr float JUMP_UP_DELAY = 0.25f;
    static constexpr float JUMP_UP_SPEED = 5.0f;
    static constexpr float JUMP_UP_APPROACH_SPEED = 2.0f;

    bool nearestLedgeFound = false;
    engine::Vector3 nearestLedgePoint{0.0f};
    std::vector<engine::Ref<LedgeGroup>> ledgeGroups;  // in order of entering
    engine::Ref<PlayerTraversalSystem> traversal;
    engine::Ref<Player> player;
    engine::Ref<LedgeGroup> currentLedge;
    engine::Ref<LedgePoint> currentLedgeSegment;
    float ledgePosition = 0.0f;  // along currentLedge, not clamped
    engine::Vector3 ledgeWorldPosition{0.0f};
    engine::Quaternion ledgeWorldRotation = engine::math::Identity;
    bool transitioning = false;  // the climb-up runs
    bool grabbing = false;       // hanging or pulling up
    float timeSinceLedgeGrabAllowed = 0.0f;
    float timeToJumpUpLedge = 0.0f;

    void Setup(Player* owner);
    void AddLedgeGroup(LedgeGroup* group);
    void RemoveLedgeGroup(LedgeGroup* group);
    // The hang while grabbing, else the scan and the jump up.
    void PhysicsTick();
    engine::Vector3 GetLedgeGrabPosition() const;
    void QuickClimb(LedgeGroup* group);
    void GrabLedge(LedgeGroup* group, float climbTimeout);
    void ClimbLedge();
    void ReleaseLedge();
    void DropFromLedge();

    // Hanging on a ledge or pulling up onto one.
    bool IsGrabbing() const { return grabbing; }
    // The nearest ledge point of the latest scan, none when no ledge was scanned.
    std::optional<engine::Vector3> NearestLedgePoint() const;

  private:
    void Hang(Player* owner);
    void Scan(Player* owner);
    void JumpUp(Player* owner);
    // The guards and grab frame shared by both grabs; false when no grab may start.
    bool TakeLedge(LedgeGroup* group);
    void StartInPhysicsPhase(engine::Sequence sequence);
    engine::Sequence MoveToGrabSequence(float duration);
    engine::Sequence GrabLedgeSequence(float climbTimeout);
    engine::Sequence QuickGrabLedgeSequence();
    engine::Sequence ClimbLedgeSequence();
};

}  // namespace game
