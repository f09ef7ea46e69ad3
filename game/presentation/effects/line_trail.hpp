#pragma once
// The ribbon a melee weapon draws behind its blade during a swing. While it emits it samples
// the blade's base and tip markers into raw points as the weapon moves (by distance and by
// bend), smooths the newest four raw points with a Catmull-Rom spline into the points the
// mesh is built from, ages every point out after its lifetime and rebuilds the ribbon mesh
// after each frame's movement. The ribbon is an object of its own under the effect
// service's trail holder, in world space. Low-end devices draw no trail: there the
// component switches itself off before its first frame, and switching it off destroys the
// ribbon.
#include <memory>
#include <vector>

#include "engine/core/animation_curve.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Material;
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class LineTrail final : public engine::Component {
  public:
    struct Point {
        float timeCreated = 0.0f;  // game time
        engine::Vector3 basePosition{0.0f};
        engine::Vector3 tipPosition{0.0f};
        bool lineBreak = false;  // the newest point when an emission ended; the ribbon ignores it
    };

    bool emitting = false;
    float emitTime = 0.0f;  // seconds of emission left
    float lifeTime = 1.0f;
    bool autoDestruct = false;              // destroy the ribbon and this object once empty and idle
    engine::Ref<engine::Transform> pointA;  // the blade's base
    engine::Ref<engine::Transform> pointB;  // the blade's tip
    std::shared_ptr<engine::Material> material;
    engine::Gradient trailColor;  // over the age fraction
    engine::AnimationCurve trailSize{{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};  // width factor
    engine::ShadowCastingMode shadowCastingMode = engine::ShadowCastingMode::Off;
    bool receiveShadows = false;
    float minVertexDistance = 0.1f;
    float maxVertexDistance = 10.0f;
    float maxAngle = 3.0f;  // degrees of bend that make a new point
    int subdivisions = 4;   // spline samples per segment, less one

    std::vector<Point> points;          // raw, oldest first
    std::vector<Point> smoothedPoints;  // oldest first; the mesh is built from these
    engine::Ref<engine::SceneObject> trailObject;
    std::shared_ptr<engine::Mesh> trailMesh;
    engine::Vector3 lastPosition{0.0f};  // this object's position at the newest raw point
    bool lastFrameEmit = true;

    void Emit(float duration);
    void StopEmitting();

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Describe(engine::Fields& f) override;

  private:
    bool MarkersExist() const { return pointA && pointB; }
    void AddPoint(float now);
    // The newest raw and smoothed points take the markers' present positions.
    void RefreshNewestPoints();
    bool BendsBeyondMaxAngle() const;
    void Smooth();
    void RebuildMesh(float now);
};

}  // namespace game
