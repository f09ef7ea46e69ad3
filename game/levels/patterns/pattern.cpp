/*
 * Places one chunk of a level on the shared level-time axis and answers position queries along it.
 * Setup runs once per pattern in chain order, because each call links to the previous pattern,
 * bends its own path to meet that one, and adds its length to the running length of the level. The
 * time and point queries rely on the start and length stored there. A pattern is measured along
 * its spline when it has a curved one, and otherwise along the line from its origin to its end
 * point. Toggle and Disable control only the visibility of the content.
 */
#include "game/levels/patterns/pattern.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/static_batching.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/random_ext.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/environments/prop.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PATTERN_REGISTERED = engine::ComponentTypes::Register<Pattern>("Pattern");

constexpr float JOINT_HANDLE_LENGTH = 1.5f;
constexpr int STRAIGHT_PATH_VERTICES = 3;  // fewer make a straight path
}  // namespace

void Pattern::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("data", data);
    f("path", path);
    f("props", props);
    f("batchableObjects", batchableObjects);
    f("content", content);
    f("endPoint", endPoint);
    f("spawnPoint", spawnPoint);
    f("checkpoint", checkpoint);
    f("missileChest", missileChest);
    f("propContent", propContent);
    f("backgroundContent", backgroundContent);
    f("invisibleWallContent", invisibleWallContent);
    f("revivePoints", revivePoints);
    f("levelCompleteCameras", levelCompleteCameras);
}

// Without an end point the pattern collapses to its origin, which gives a straight pattern zero
// length.
engine::Vector3 Pattern::EndPosition() const {
    return endPoint ? endPoint->position() : transform()->position();
}

void Pattern::Setup(Level& level, int index, Pattern* previous) {
    int levelIndex = level.data ? level.data->levelIndex : 0;
    // The seed depends only on the pattern's index and the level's, so a rebuilt level repeats its
    // draws: index 2 in level 4 gives 3 * 5 = 15. Adding one keeps index 0 or level 0 from
    // reducing every product to zero. The scope lasts until Setup returns and so covers the
    // checkpoint and chest as well.
    const RandomExt::SeededScope seeded((index + 1) * (levelIndex + 1));

    currentLevel = &level;
    patternIndex = index;
    previousPattern = previous;
    int patternCount = level.data ? level.data->patternCount : 0;
    if (index == 0) {
        isFirstPattern = true;
        if (LevelManager::I) LevelManager::I->SetCurrentPattern(*this);
    } else if (index == patternCount - 1) {
        isLastPattern = true;
    }

    lowestPointY = transform()->position().y;
    if (endPoint) lowestPointY = std::min(lowestPointY, endPoint->position().y);

    if (previous) {
        previous->nextPattern = this;
        // Must be settled before UsesPath is asked about this pattern, here for its length and
        // later by the next pattern's Setup.
        isStraightPath = !path || path->path().NumPoints() < STRAIGHT_PATH_VERTICES;
        // The world direction in which this path should leave its origin: +z unless the previous
        // pattern has a curve, whose direction at its end then replaces it.
        engine::Vector3 jointDirection(0.0f, 0.0f, 1.0f);
        if (previous->UsesPath())
            jointDirection = previous->path->path().GetDirectionAtTime(1.0f, engine::spline::EndOfPath::Stop);
        if (path) {
            engine::spline::BezierPath& bezier = path->bezierPath;
            // Free mode lets the one handle move without the neighbouring handles being adjusted
            // along with it.
            bezier.SetControlMode(engine::spline::ControlMode::Free);
            // The spline's points are in the pattern's own frame, so the world direction is
            // rotated back into it.
            engine::Vector3 local = engine::math::Inverse(transform()->rotation()) * jointDirection;
            // Point 1 is the handle of the first anchor, placed 1.5 units from it along the joint.
            // This reshapes the curve, so it has to come before the length is measured.
            bezier.MovePoint(1, bezier.GetPoint(0) + local * JOINT_HANDLE_LENGTH);
        }
    }

    patternLength =
        UsesPath() ? path->path().length() : engine::math::Distance(transform()->position(), EndPosition());
    // The level's length so far is where this pattern starts: at 40, a pattern 20 long covers 40
    // to 60 and leaves the level at 60 for the next one.
    pathStartTime = level.length;
    level.length += patternLength;
    pathEndTime = level.length;

    // Checkpoints are numbered from 1 by how many the level already lists, so with two listed this
    // one becomes 3.
    if (checkpoint) checkpoint->Setup(static_cast<int>(level.checkpoints.size()) + 1, this);
    if (missileChest) missileChest->Setup();

    for (const auto& group : {propContent, backgroundContent, invisibleWallContent}) {
        if (group) group->SetActive(true);
    }
}

// A disabled pattern ignores even a forced toggle. As isEnabled starts true, a first Toggle(true)
// does nothing unless forced.
void Pattern::Toggle(bool enable, bool force) {
    if (disabled) return;
    if (isEnabled == enable && !force) return;
    isEnabled = enable;
    if (content) content->gameObject()->SetActive(enable);
}

void Pattern::Disable() {
    if (disabled) return;
    // Hiding has to precede setting the flag, since Toggle returns at once on a disabled pattern.
    Toggle(false, true);
    disabled = true;
}

void Pattern::Batch() {
    for (const auto& object : batchableObjects) {
        if (object) engine::StaticBatchingUtility::Combine(object.get());
    }
}

void Pattern::SetPropSkins(const EnvironmentData& environment) {
    for (const auto& prop : props) {
        if (!prop) {
            engine::Log::Error("Failed to set prop's skin in pattern (" + gameObject()->name() + ")", this);
            // An empty entry is logged and skipped so that the remaining props still get their
            // skins.
            continue;
        }
        prop->SetSkin(environment);
    }
}

bool Pattern::ContainsProp(const Prop* prop) const {
    return std::any_of(props.begin(), props.end(), [&](const auto& own) { return own.get() == prop; });
}

// The inverse of GetLevelTime. For a pattern covering 40 to 60, level time 50 gives 0.5 and 70
// gives 1.5, as nothing is clamped here.
float Pattern::GetPatternTime(float levelTime) const {
    return (levelTime - pathStartTime) / patternLength;
}

float Pattern::GetLevelTime(float patternTime) const {
    return pathStartTime + patternLength * patternTime;
}

float Pattern::GetClosestPatternTime(const engine::Vector3& point) const {
    if (UsesPath()) return path->path().GetClosestTimeOnPath(point);
    engine::Vector3 origin = transform()->position();
    engine::Vector3 segment = EndPosition() - origin;
    float lengthSquared = glm::dot(segment, segment);
    // Origin and end coincide, so there is no segment to project onto and the division below would
    // be by zero.
    if (lengthSquared <= 0.0f) return 0.0f;
    // Projects the point onto the segment: for a segment 20 long and a point 5 along it, 100 / 400
    // = 0.25, whatever its sideways offset.
    return std::clamp(glm::dot(point - origin, segment) / lengthSquared, 0.0f, 1.0f);
}

engine::Vector3 Pattern::GetPathPoint(float patternTime) const {
    float t = std::clamp(patternTime, 0.0f, 1.0f);
    if (path) return path->path().GetPointAtTime(t, engine::spline::EndOfPath::Stop);
    engine::Vector3 origin = transform()->position();
    return origin + (EndPosition() - origin) * t;
}

engine::Vector3 Pattern::GetClosestPathPoint(const engine::Vector3& point) const {
    if (path) return path->path().GetClosestPointOnPath(point);
    return GetPathPoint(GetClosestPatternTime(point));
}

// Falls back to the pattern's own origin and rotation when no spawn point is authored.
PatternSpawnPoint Pattern::GetSpawnPoint() const {
    const engine::Transform* pose = spawnPoint ? spawnPoint.get() : transform();
    return {pose->position(), pose->rotation(), checkpoint.get()};
}

float Pattern::Turn() const {
    if (!endPoint) return 0.0f;
    const engine::Vector3 forward = engine::math::Inverse(transform()->rotation()) * endPoint->forward();
    // Taking x before z measures the angle from +z, so a local forward of (1, 0, 0) gives 90 and
    // (0, 0, 1) gives 0. The height component is left out, so slopes do not count as turning.
    return std::atan2(forward.x, forward.z) * engine::math::Rad2Deg;
}

}  // namespace game
