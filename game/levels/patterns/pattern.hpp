#pragma once
// One chunk of a level, on the root of a pattern template: a stretch of the level path in
// the pattern's own frame, its props, content, optional checkpoint and missile chest. The
// generator places the patterns end to end and sets each up: its place in the chain, its
// share of the level time (metres along the path) and a smooth joint with the path before it.
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/services/i_pattern_path.hpp"

namespace game {

class Checkpoint;
class EnvironmentData;
class Level;
class MissileChest;
class Prop;
class VirtualCamera;

// Where the player starts at a pattern.
struct PatternSpawnPoint {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Checkpoint* checkpoint = nullptr;  // the pattern's checkpoint, if any
};

class Pattern final : public engine::Component, public IPatternPath {
  public:
    // Authored.
    std::shared_ptr<PatternData> data;             // set on the template by level loading
    engine::Ref<engine::spline::SplinePath> path;  // its first anchor at the pattern's origin
    std::vector<engine::Ref<Prop>> props;          // skinned by the environment
    std::vector<engine::Ref<engine::SceneObject>> batchableObjects;
    engine::Ref<engine::Transform> content;   // shown and hidden with the pattern
    engine::Ref<engine::Transform> endPoint;  // where the next pattern begins; required
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<Checkpoint> checkpoint;
    engine::Ref<MissileChest> missileChest;
    engine::Ref<engine::SceneObject> propContent;
    engine::Ref<engine::SceneObject> backgroundContent;
    engine::Ref<engine::SceneObject> invisibleWallContent;
    std::vector<engine::Ref<engine::Transform>> revivePoints;
    // Possibly empty; the camera director picks one at random for the level-complete view.
    std::vector<engine::Ref<VirtualCamera>> levelCompleteCameras;

    // Run time, from set-up.
    engine::Ref<Level> currentLevel;
    bool disabled = false;  // set once by Disable; the pattern then ignores every toggle
    engine::Ref<Pattern> nextPattern;
    engine::Ref<Pattern> previousPattern;
    int patternIndex = 0;
    float patternLength = 0.0f;
    float pathStartTime = 0.0f;
    float pathEndTime = 0.0f;
    float lowestPointY = 0.0f;  // the lower of the origin's and the end point's heights
    bool isEnabled = true;
    bool isFirstPattern = false;
    bool isLastPattern = false;
    bool isStraightPath = false;  // fewer than 3 path vertices: the length is origin to end point

    void Describe(engine::Fields& f) override;

    engine::Transform* Content() const { return content.get(); }
    engine::Transform* EndPoint() const { return endPoint.get(); }
    const std::vector<engine::Ref<engine::Transform>>& RevivePoints() const { return revivePoints; }
    float LowestPointY() const override { return lowestPointY; }

    // Takes its place after previousPattern (null for the first) in the level.
    void Setup(Level& level, int index, Pattern* previous);
    // Shows or hides the content; nothing when disabled, or when unchanged and not forced.
    void Toggle(bool enable, bool force = false);
    // Hides the pattern for good.
    void Disable();
    void Batch();
    void SetPropSkins(const EnvironmentData& environment);
    bool ContainsProp(const Prop* prop) const;

    // 0 at the pattern's start, 1 at its end, outside 0..1 beyond them.
    float GetPatternTime(float levelTime) const override;
    float GetLevelTime(float patternTime) const override;
    // The pattern time (0..1) of the path point closest to the point.
    float GetClosestPatternTime(const engine::Vector3& point) const override;
    // The point of the path at the pattern time, held at the path's ends.
    engine::Vector3 GetPathPoint(float patternTime) const override;
    const IPatternPath* NextPatternPath() const override { return nextPattern.get(); }
    engine::Vector3 GetClosestPathPoint(const engine::Vector3& point) const;
    PatternSpawnPoint GetSpawnPoint() const;
    // How far the path turns across the pattern: the heading of its end point in the
    // pattern's own frame, in degrees about the vertical (-180 to 180, to the right positive).
    float Turn() const;

  private:
    // Whether the pattern has a curved path to measure; otherwise it runs straight from its
    // origin to its end point.
    bool UsesPath() const { return path && !isStraightPath; }
    engine::Vector3 EndPosition() const;
};

}  // namespace game
