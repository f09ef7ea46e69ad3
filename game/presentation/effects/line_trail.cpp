#include "game/presentation/effects/line_trail.hpp"

#include <algorithm>
#include <array>

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/device_info.hpp"
#include "game/presentation/effects/effects.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LINE_TRAIL_REGISTERED = engine::ComponentTypes::Register<LineTrail>("LineTrail");

// The uniform Catmull-Rom segment from p1 to p2 at t.
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Sample i of the open spline through the four positions: the first sample is the first
// position, then subdivisions + 1 samples per segment, each segment ending on its end point.
engine::Vector3 SplineSample(const std::array<engine::Vector3, 4>& p, int perSegment, int i) {
    if (i == 0) return p[0];
    const int segment = (i - 1) / perSegment;
    const float t = static_cast<float>((i - 1) % perSegment + 1) / static_cast<float>(perSegment);
    const int before = std::max(segment - 1, 0);
    const int after = std::min(segment + 2, 3);
    return CatmullRom(p[static_cast<std::size_t>(before)], p[static_cast<std::size_t>(segment)],
                      p[static_cast<std::size_t>(segment + 1)], p[static_cast<std::size_t>(after)], t);
}
}  // namespace

void LineTrail::Emit(float duration) {
    emitting = true;
    emitTime = duration;
}

void LineTrail::StopEmitting() {
    emitting = false;
    emitTime = 0.0f;
}

void LineTrail::Start() {
    lastPosition = transform()->position();
    if (!trailMesh) trailMesh = std::make_shared<engine::Mesh>(gameObject()->name() + "TrailMesh");
    if (!trailObject) {
        engine::Transform* holder = Effects::I ? Effects::I->trailHolder.get() : nullptr;
        engine::SceneObject* ribbon = gameObject()->scene()->CreateObject("Trail", holder);
        ribbon->transform()->SetPositionAndRotation(engine::Vector3(0.0f), engine::math::Identity);
        ribbon->transform()->SetLocalScale(engine::Vector3(1.0f));
        ribbon->AddComponent<engine::MeshFilter>()->sharedMesh = trailMesh;
        auto* renderer = ribbon->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->shadowCastingMode = shadowCastingMode;
        renderer->receiveShadows = receiveShadows;
        trailObject = ribbon;
    }
    if (DeviceInfo::deviceTier() == DeviceTier::Low) SetEnabled(false);
}

void LineTrail::OnDisable() {
    if (engine::SceneObject* ribbon = trailObject.get()) engine::Destroy(ribbon);
    trailObject = nullptr;
}

void LineTrail::LateUpdate() {
    const float now = engine::Time::time();
    const std::size_t n = points.size();
    if (emitting) {
        emitTime -= engine::Time::deltaTime();
        if (emitTime < 0.0f) StopEmitting();
    }
    if (n == 0 && !emitting && autoDestruct) {
        if (engine::SceneObject* ribbon = trailObject.get()) engine::Destroy(ribbon);
        engine::Destroy(gameObject());
        return;
    }
    const float moved = engine::math::Distance(lastPosition, transform()->position());
    if (emitting) {
        if (moved > minVertexDistance && (n < 3 || moved > maxVertexDistance || BendsBeyondMaxAngle())) {
            AddPoint(now);
        } else {
            RefreshNewestPoints();
        }
    }
    if (!emitting && lastFrameEmit && !points.empty()) points.back().lineBreak = true;
    lastFrameEmit = emitting;

    const auto aged = [&](const Point& point) { return now - point.timeCreated > lifeTime; };
    std::erase_if(points, aged);
    std::erase_if(smoothedPoints, aged);

    if (!trailMesh) return;
    if (smoothedPoints.size() < 2) {
        trailMesh->Clear();
    } else {
        RebuildMesh(now);
    }
}

bool LineTrail::BendsBeyondMaxAngle() const {
    const std::size_t n = points.size();
    const engine::Vector3 before = points[n - 2].tipPosition - points[n - 3].tipPosition;
    const engine::Vector3 latest = points[n - 1].tipPosition - points[n - 2].tipPosition;
    return engine::math::Angle(before, latest) > maxAngle;
}

void LineTrail::AddPoint(float now) {
    if (!MarkersExist()) return;
    const Point point{now, pointA->position(), pointB->position(), false};
    points.push_back(point);
    lastPosition = transform()->position();
    const int copies = points.size() == 1 ? 1 : std::max(subdivisions, 0) + 1;
    smoothedPoints.insert(smoothedPoints.end(), static_cast<std::size_t>(copies), point);
    if (points.size() >= 4) Smooth();
}

void LineTrail::RefreshNewestPoints() {
    if (!MarkersExist()) return;
    for (std::vector<Point>* list : {&points, &smoothedPoints}) {
        if (list->empty()) continue;
        list->back().basePosition = pointA->position();
        list->back().tipPosition = pointB->position();
    }
}

void LineTrail::Smooth() {
    const Point* p = &points[points.size() - 4];
    const std::array<engine::Vector3, 4> tips{p[0].tipPosition, p[1].tipPosition, p[2].tipPosition,
                                              p[3].tipPosition};
    const std::array<engine::Vector3, 4> bases{p[0].basePosition, p[1].basePosition, p[2].basePosition,
                                               p[3].basePosition};
    const int perSegment = std::max(subdivisions, 0) + 1;
    const int count = 1 + 3 * perSegment;
    const int smoothed = static_cast<int>(smoothedPoints.size());
    for (int i = 0; i < count; ++i) {
        const int s = smoothed - count + i;
        if (s < 0 || s >= smoothed) continue;
        const float blend = static_cast<float>(i) / static_cast<float>(count);
        smoothedPoints[static_cast<std::size_t>(s)] =
            Point{engine::math::Lerp(p[0].timeCreated, p[3].timeCreated, blend),
                  SplineSample(bases, perSegment, i), SplineSample(tips, perSegment, i), false};
    }
}

void LineTrail::RebuildMesh(float now) {
    const std::size_t m = smoothedPoints.size();
    std::vector<engine::Vector3> vertices(2 * m);
    std::vector<engine::Color> colors(2 * m);
    std::vector<engine::Vector2> uvs(2 * m);
    std::vector<int> triangles;
    triangles.reserve(6 * (m - 1));
    for (std::size_t j = 0; j < m; ++j) {
        const Point& point = smoothedPoints[j];
        const float age = (now - point.timeCreated) / lifeTime;
        const float width = std::clamp(trailSize.Evaluate(age), 0.0f, 1.0f);
        const engine::Vector3 middle = (point.basePosition + point.tipPosition) * 0.5f;
        vertices[2 * j] = middle + (point.basePosition - middle) * width;
        vertices[2 * j + 1] = middle + (point.tipPosition - middle) * width;
        colors[2 * j] = colors[2 * j + 1] = trailColor.Evaluate(age);
        const float u = 1.0f - static_cast<float>(j) / static_cast<float>(m);
        uvs[2 * j] = engine::Vector2(u, 0.0f);
        uvs[2 * j + 1] = engine::Vector2(u, 1.0f);
        if (j == 0) continue;
        const int k = static_cast<int>(2 * j);
        triangles.insert(triangles.end(), {k - 2, k - 1, k, k + 1, k, k - 1});
    }
    trailMesh->Clear();
    trailMesh->SetVertices(std::move(vertices));
    trailMesh->SetColors(std::move(colors));
    trailMesh->SetUVs(std::move(uvs));
    trailMesh->SetTriangles(std::move(triangles));
}

void LineTrail::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("lifeTime", lifeTime);
    f("autoDestruct", autoDestruct);
    f("pointA", pointA);
    f("pointB", pointB);
    f("material", material);
    f("trailColor", trailColor);
    f("trailSize", trailSize);
    f("shadowCastingMode", shadowCastingMode);
    f("receiveShadows", receiveShadows);
    f("minVertexDistance", minVertexDistance);
    f("maxVertexDistance", maxVertexDistance);
    f("maxAngle", maxAngle);
    f("subdivisions", subdivisions);
}

}  // namespace game
