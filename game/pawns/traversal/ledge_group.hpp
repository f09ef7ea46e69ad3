#pragma once
// A chain of ledge points along the edge of a wall or platform that the player can grab.
// At start it links its points, measures the chain and puts a trigger box around it on a
// kinematic body, so that the player's trigger detector finds the group; while the player
// is inside, the player's ledge system scans the chain.
#include <tuple>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/detection/i_triggerable.hpp"
#include "game/pawns/model/pawn_type_flags.hpp"

namespace game {

class LedgePoint;

class LedgeGroup : public engine::Component, public ITriggerable {
  public:
    static constexpr const char* COLLIDER_NAME = "Collider";
    static constexpr const char* COLLIDER_LAYER = "Trigger";
    // The trigger box's growth beyond the points' bounds, in size.
    static constexpr float BOX_GROWTH_HORIZONTAL = 1.0f;
    static constexpr float BOX_GROWTH_VERTICAL = 2.5f;

    std::vector<engine::Ref<LedgePoint>> ledgePoints;  // the chain, in order; at least two
    bool loop = false;                                 // closes from the last point to the first
    PawnTypeFlags compatiblePawns = PawnTypeFlags::Player;
    std::vector<engine::Ref<engine::SceneObject>> compatibleObjects;
    float length = 0.0f;  // including the closing segment when looped
    engine::Vector3 nearestLedgePoint{0.0f};
    int nearestLedgeId = 0;
    std::vector<engine::Vector3> projectedPoints;

    void Start() override;
    // Links the points, measures the chain and builds the trigger volume.
    void SetupPoints();

    PawnTypeFlags CompatiblePawns() const override { return compatiblePawns; }
    const std::vector<engine::Ref<engine::SceneObject>>& CompatibleObjects() const override {
        return compatibleObjects;
    }
    // The player's ledge system takes the group while the player is inside.
    void Enter(Pawn* pawn) override;
    void Exit(Pawn* pawn) override;

    // The point, rotation and segment start at a distance along the chain.
    std::tuple<engine::Vector3, engine::Quaternion, LedgePoint*> GetPositionAt(
        float position, bool smoothRotation = false) const;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
