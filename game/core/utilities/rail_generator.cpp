/*
 * Builds a tube mesh around a spline path and hangs it under this component's object as a new
 * child. GenerateRail samples the path from end to start, sets a ring of vertices around each
 * sample, joins neighbouring rings with triangles and passes the mesh to a renderer. The created
 * object is remembered in railObject, through which ClearRail removes it before the next build.
 */
#include "game/core/utilities/rail_generator.hpp"

#include <cmath>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/spline/spline_path.hpp"

namespace game {

namespace math = engine::math;
using engine::Vector3;

namespace {
// The initialiser is here for its side effect, registering the type by name during static
// initialisation; the flag itself is not read.
[[maybe_unused]] const bool RAIL_GENERATOR_REGISTERED =
    engine::ComponentTypes::Register<RailGenerator>("RailGenerator");

// How far (in rings) a path length may miss a whole number of rings and still count as one.
constexpr float RING_TOLERANCE = 1e-3f;

// Rings at the distances L, L - s, L - 2s, ... down to the first at or below 0, which sits at
// the start; counted in whole rings so that float steps can neither add nor drop one.
int RingCount(float length, float resolution) {
    // The negated comparisons also catch NaN, which a plain "<= 0" test would let through. A
    // single ring yields no triangles.
    if (!(length > 0.0f) || !(resolution > 0.0f)) return 1;
    float steps = length * resolution;
    // Length 2.5 at 10 rings per unit gives 25 steps and 26 rings. Length 2.55 gives 25.5 steps
    // and 27 rings, the extra one covering the remaining half step. The tolerance lets 24.9996
    // steps count as 25.
    auto whole = static_cast<int>(std::floor(steps + RING_TOLERANCE));
    return whole + 1 + (steps - static_cast<float>(whole) > RING_TOLERANCE ? 1 : 0);
}
}  // namespace

engine::SceneObject* RailGenerator::GenerateRail() {
    // A path found on the object is kept in the field, so later calls use it directly.
    if (!path) path = GetComponent<engine::spline::SplinePath>();
    if (!path) {
        engine::Log::Error("Rail Path Creator not found", gameObject());
        return nullptr;
    }
    ClearRail();

    const engine::spline::VertexPath& vertexPath = path->path();
    float length = vertexPath.length();
    int rings = RingCount(length, segmentResolution);
    int perRing = smoothness > 0 ? smoothness : 0;
    engine::Quaternion toLocal = math::Inverse(transform()->rotation());
    Vector3 origin = transform()->position();

    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<std::size_t>(rings * perRing));
    for (int ring = 0; ring < rings; ++ring) {
        // Ring 0 skips the division because segmentResolution may be zero when RingCount has
        // returned 1.
        float distance = ring == 0 ? length : length - static_cast<float>(ring) / segmentResolution;
        // The last ring can fall before the start: with length 2.55, ring 26 lies at -0.05 and the
        // clamp puts it at 0.
        float t = length > 0.0f ? math::Clamp01(distance / length) : 0.0f;
        engine::Quaternion rotation = vertexPath.GetRotationAtTime(t, engine::spline::EndOfPath::Stop);
        Vector3 point = vertexPath.GetPointAtTime(t, engine::spline::EndOfPath::Stop);
        // Whole vertex indices: a float angle step can overshoot to one vertex too many.
        for (int k = 0; k < perRing; ++k) {
            float angle = 360.0f * static_cast<float>(k) / static_cast<float>(perRing);
            // Up is first turned about the forward axis, then carried into the path's orientation;
            // the reverse order would turn it about the world's axis.
            Vector3 direction = rotation * math::AngleAxis(angle, math::Forward) * math::Up;
            // Undoes this object's position and rotation, because the rope becomes its child and
            // gets them applied again.
            vertices.push_back(toLocal * (point + direction * radius - origin));
        }
    }

    // With no vertices per ring this avoids a division by zero, and the loops below leave the mesh
    // without triangles.
    int ringCount = perRing > 0 ? static_cast<int>(vertices.size()) / perRing : 0;
    std::vector<int> triangles;
    if (ringCount > 1) triangles.reserve(static_cast<std::size_t>(perRing * (ringCount - 1) * 6));
    auto v = [perRing](int ring, int k) { return ring * perRing + k; };
    for (int i = 0; i + 1 < ringCount; ++i) {
        for (int j = 1; j <= perRing; ++j) {
            // The last side joins back to vertex 0 instead of running into the next ring. With 4
            // per ring, j = 4 between rings 0 and 1 gives triangles (0, 3, 7) and (0, 7, 4), in
            // the same winding as the other sides.
            if (j < perRing) {
                triangles.insert(triangles.end(), {v(i, j), v(i, j - 1), v(i + 1, j - 1)});
                triangles.insert(triangles.end(), {v(i, j), v(i + 1, j - 1), v(i + 1, j)});
            } else {
                triangles.insert(triangles.end(), {v(i, 0), v(i, perRing - 1), v(i + 1, perRing - 1)});
                triangles.insert(triangles.end(), {v(i, 0), v(i + 1, perRing - 1), v(i + 1, 0)});
            }
        }
    }

    auto mesh = std::make_shared<engine::Mesh>("ProceduralRail");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    // The rope has no texture coordinates, so there are no tangents to derive.
    mesh->RecalculateBounds();

    engine::SceneObject* rope = gameObject()->scene()->CreateObject("ProceduralRope", transform());
    // The vertices are already relative to this object, so an offset or turn here would shift the
    // rope off the path.
    rope->transform()->SetLocalPositionAndRotation(Vector3(0.0f), math::Identity);
    rope->transform()->SetLocalScale(Vector3(1.0f));
    rope->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* meshRenderer = rope->AddComponent<engine::MeshRenderer>();
    if (material) meshRenderer->SetSharedMaterial(material);
    railObject = rope;
    return rope;
}

void RailGenerator::ClearRail() {
    // The reference is emptied straight after the call, so a second ClearRail does not destroy the
    // same object again.
    if (railObject) engine::Destroy(railObject.get());
    railObject.Reset();
}

void RailGenerator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("material", material);
    f("radius", radius);
    f("segmentResolution", segmentResolution);
    f("smoothness", smoothness);
    f("railObject", railObject);
    f("path", path);
}

}  // namespace game
