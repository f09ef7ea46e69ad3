#pragma once
// How a pawn notices other pawns. Five times a second of game time it scans for the
// nearest visible pawn of the other side (one overlap query) or, for enemies, for the
// player, and publishes the result as nearestPawn. A nearest pawn that dies is cleared at
// once through its death event.
#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnDetector : public PawnComponent {
  public:
    enum class DetectorType { Enemies = 0, Player = 1 };

    static constexpr float UPDATE_INTERVAL = 0.2f;
    static constexpr float REPLACE_MARGIN = 0.5f;  // a new nearest must be this much closer

    DetectorType targetType = DetectorType::Enemies;
    float radius = 8.0f;
    float fieldOfView = 1.0f;  // in front when forward . direction >= 1 - fieldOfView
    bool onlyInFront = true;
    bool wallsBlockView = true;
    engine::Ref<Pawn> targetPawn;  // the attack target, kept by the player's detector
    engine::Ref<Pawn> nearestPawn;
    std::vector<engine::Ref<Pawn>> nearbyPawns;
    float nearestPawnDistance = std::numeric_limits<float>::max();
    float updateTime = 0.0f;

    void OnLateUpdate() override;
    void OnDestroy() override;

    bool CanSeeTarget(engine::Vector3 forward, engine::Vector3 direction, engine::Vector3 targetPoint) const;
    bool IsBlockedByWall(engine::Vector3 targetPoint) const;
    static bool IsBlockedByWall(engine::Vector3 eyePoint, engine::Vector3 targetPoint);
    void ClearNearestPawn();

    // The pawn's eye point: its skin's, else its position.
    static engine::Vector3 EyePointOf(const Pawn& pawn);

    void Describe(engine::Fields& f) override;

  private:
    void FindNearestEnemy();
    void FindPlayer();
    void UpdateDeathListeners(Pawn* previous);

    engine::Ref<Pawn> listenedPawn_;  // whose death event ClearNearestPawn listens to
};

}  // namespace game
