/*
 * Turns the scene, as one camera sees it, into flat draw lists. Collect walks the render system's
 * renderers, static batches, particle systems and trails: meshes become opaque or transparent
 * draws, while lines, particles and trails become camera-facing triangles in one shared vertex and
 * index buffer, with a strip record for each index range. Static batches are joined once per root
 * and cached in the collector between calls. Sorting comes last, when the lists are complete. The
 * mesh draws refer to meshes and materials without owning them.
 */
#include "engine/render/scene_draws.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {

// Signed distance along the view direction, not the straight-line distance: for a camera at the
// origin facing +z, the point (3, 0, 4) has depth 4, not 5. Points behind the camera are negative.
float DepthAlong(const Transform& camera, const Vector3& point) {
    return glm::dot(point - camera.position(), camera.forward());
}

// Opaque draws come in runs of one material, the runs ordered by their nearest draw, each
// run front to back: few state changes, and most hidden pixels still fail the depth test.
void SortOpaque(std::vector<MeshDraw>& draws) {
    std::unordered_map<const Material*, float> nearest;
    for (const MeshDraw& d : draws) {
        // emplace leaves an existing entry alone, so the first draw of a material sets its depth
        // and later ones can only lower it. A null material is a key like the others.
        auto [it, added] = nearest.emplace(d.material, d.depth);
        if (!added) it->second = std::min(it->second, d.depth);
    }
    // With material A at depths 2 and 9 and B at 5, the order is A2, A9, B5. When two materials
    // share the same nearest depth, the pointer comparison keeps their runs from interleaving.
    std::stable_sort(draws.begin(), draws.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        if (a.material != b.material) {
            float na = nearest[a.material], nb = nearest[b.material];
            if (na != nb) return na < nb;
            return std::less<const Material*>()(a.material, b.material);
        }
        return a.depth < b.depth;
    });
}

void AddMesh(SceneDraws& out, const Mesh* mesh, const std::vector<std::shared_ptr<Material>>& materials,
             const Matrix4x4& localToWorld, float depth) {
    if (!mesh || mesh->triangles().empty()) return;
    // A mesh has one triangle list: its first material slot draws it.
    const Material* material = materials.empty() ? nullptr : materials.front().get();
    (IsTransparent(material) ? out.transparent : out.opaque).push_back({mesh, material, localToWorld, depth});
}

// The corners must go around the quad, in step with the texture coordinates. Indices count from
// the start of the shared vertex buffer: with 8 vertices already there, the two triangles are 8,
// 9, 10 and 8, 10, 11.
void AddQuad(SceneDraws& out, const Vector3 corners[4], const Color& color) {
    const auto first = static_cast<std::uint32_t>(out.stripVertices.size());
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) out.stripVertices.push_back({corners[i], uvs[i], color});
    out.stripIndices.insert(out.stripIndices.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A ribbon through the points, turned toward the camera, its width running from start to end.
void AddRibbon(SceneDraws& out, const Transform& camera, const std::vector<Vector3>& points, float startWidth,
               float endWidth, const Color& color) {
    // One point has no direction and would make `last` zero, which t divides by.
    if (points.size() < 2) return;
    const auto first = static_cast<std::uint32_t>(out.stripVertices.size());
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // The direction at an inner point runs from its previous to its next neighbour, which
        // smooths the bend; the two ends use their single segment.
        Vector3 along = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        // The cross product is perpendicular both to the ribbon and to the line of sight, which
        // turns the flat side toward the camera.
        Vector3 side = glm::cross(along, points[i] - camera.position());
        float length = glm::length(side);
        // The cross product vanishes when neighbouring points coincide or the ribbon runs straight
        // at the camera; the camera's right axis then replaces a division by almost zero.
        side = length > 1e-6f ? side / length : camera.right();
        // t follows the point's index, not the length covered. With five points and a width going
        // from 1 to 0, point 1 has t 0.25 and a half width of 0.375.
        float t = static_cast<float>(i) / static_cast<float>(last);
        float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        out.stripVertices.push_back({points[i] - side * half, {t, 0.0f}, color});
        out.stripVertices.push_back({points[i] + side * half, {t, 1.0f}, color});
    }
    for (std::uint32_t i = 0; i < last; ++i) {
        // Each point added two vertices, so segment i starts at first + 2i. For i = 1 and first =
        // 0 the triangles are 2, 3, 5 and 2, 5, 4.
        std::uint32_t a = first + 2 * i;
        out.stripIndices.insert(out.stripIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace

void SceneDraws::Clear() {
    opaque.clear();
    transparent.clear();
    stripVertices.clear();
    stripIndices.clear();
    strips.clear();
}

// Either keyword is enough; a missing material counts as opaque.
bool IsTransparent(const Material* material) {
    return material && (material->IsKeywordEnabled("TRANSPARENCY") || material->IsKeywordEnabled("OPACITY"));
}

// Returns the root's joined meshes, building them on the first request only. Later changes to the
// pieces' meshes, materials or places under the root don't reach a cached result.
const std::vector<SceneDrawCollector::Batch>& SceneDrawCollector::Combined(SceneObject* root) {
    // Entries are keyed by address, so those of vanished roots must go first: a new object at the
    // same address would otherwise get the old meshes.
    std::erase_if(batches_, [](const auto& entry) { return !entry.second.first; });
    auto [it, added] = batches_.try_emplace(root, Ref<SceneObject>(root), std::vector<Batch>{});
    if (!added) return it->second.second;
    // The batched renderers don't move under their root (the root itself may): their triangles
    // are joined once in the root's space, one mesh for each material.
    const Matrix4x4 toRoot = glm::inverse(root->transform()->localToWorldMatrix());
    // A list rather than a map keeps the groups in the order their materials are first met.
    std::vector<std::pair<std::shared_ptr<Material>, std::vector<MeshRenderer*>>> byMaterial;
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!renderer->isPartOfStaticBatch()) continue;
        std::shared_ptr<Material> material = renderer->sharedMaterial();
        auto group = std::find_if(byMaterial.begin(), byMaterial.end(),
                                  [&](const auto& g) { return g.first == material; });
        if (group == byMaterial.end()) group = byMaterial.insert(byMaterial.end(), {material, {}});
        group->second.push_back(renderer);
    }
    for (auto& [material, renderers] : byMaterial) {
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<int> triangles;
        std::vector<Ref<Component>> joined;
        for (MeshRenderer* renderer : renderers) {
            const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
            const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
            if (!mesh) continue;
            // Only renderers that contribute a mesh are listed, since AddBatches decides from this
            // list whether the joined mesh can be drawn.
            joined.emplace_back(renderer);
            // Takes vertices from the piece's own space through the world into the root's space.
            const Matrix4x4 m = toRoot * renderer->transform()->localToWorldMatrix();
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling, where the plain matrix would tilt them.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
            // Each mesh's indices start at zero, so they shift by the vertices already joined:
            // after a 24-vertex mesh, index 3 becomes 27.
            const int base = static_cast<int>(vertices.size());
            for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
                vertices.push_back(math::MultiplyPoint(m, mesh->vertices()[i]));
                // Meshes without normals or texture coordinates get placeholders, so that these
                // arrays stay as long as the vertex array.
                normals.push_back(mesh->normals().empty()
                                      ? Vector3(0, 1, 0)
                                      : math::Normalize(normalMatrix * mesh->normals()[i]));
                uvs.push_back(mesh->uv().empty() ? Vector2(0.0f) : mesh->uv()[i]);
            }
            for (int index : mesh->triangles()) triangles.push_back(base + index);
        }
        if (triangles.empty()) continue;
        auto combined = std::make_shared<Mesh>("Combined Mesh (root: " + root->name() + ")");
        combined->SetVertices(std::move(vertices));
        combined->SetNormals(std::move(normals));
        combined->SetUVs(std::move(uvs));
        combined->SetTriangles(std::move(triangles));
        it->second.second.push_back({material, std::move(combined), std::move(joined)});
    }
    return it->second.second;
}

// Draws each batch as one mesh while all its renderers exist and are active and enabled. If one is
// hidden or gone, the rest are tested against the frustum and drawn singly.
void SceneDrawCollector::AddBatches(SceneObject* root, const Transform& eye,
                                    const std::array<Plane, 6>& frustum, SceneDraws& out) {
    const Matrix4x4 rootToWorld = root->transform()->localToWorldMatrix();
    for (const Batch& batch : Combined(root)) {
        const bool whole = std::all_of(batch.renderers.begin(), batch.renderers.end(),
                                       [](const Ref<Component>& r) { return r && r->isActiveAndEnabled(); });
        if (whole) {
            // The joined vertices are in root space, so the root's current matrix alone places
            // them, and a moved root needs no rebuild.
            const Bounds bounds = TransformBounds(rootToWorld, batch.mesh->bounds());
            if (GeometryUtility::TestPlanesAABB(frustum, bounds)) {
                AddMesh(out, batch.mesh.get(), {batch.material}, rootToWorld, DepthAlong(eye, bounds.center));
            }
            continue;
        }
        // Some of it is hidden: what is still shown draws piece by piece.
        for (const Ref<Component>& ref : batch.renderers) {
            // The cast relies on Combined, which puts only MeshRenderers in this list.
            const auto* renderer = static_cast<const MeshRenderer*>(ref.get());
            const MeshFilter* filter = renderer ? renderer->GetComponent<MeshFilter>() : nullptr;
            if (!filter || !renderer->isActiveAndEnabled()) continue;
            const Bounds bounds = renderer->bounds();
            if (!GeometryUtility::TestPlanesAABB(frustum, bounds)) continue;
            AddMesh(out, filter->sharedMesh.get(), {batch.material},
                    renderer->transform()->localToWorldMatrix(), DepthAlong(eye, bounds.center));
        }
    }
}

// Rebuilds `out` for this camera. It is cleared before the render system is looked up, so without
// one the result is empty rather than left from an earlier call.
void SceneDrawCollector::Collect(const Camera& camera, SceneDraws& out) {
    out.Clear();
    RenderSystem* system = RenderSystem::Find();
    if (!system) return;
    const Transform& eye = *camera.transform();
    const std::array<Plane, 6> frustum = GeometryUtility::CalculateFrustumPlanes(camera);
    std::vector<Vector3> points;
    // The strip just added to `out` since firstIndex, with its material and depth.
    const auto addStrip = [&](const Material* material, std::uint32_t firstIndex, const Vector3& at,
                              bool particles = false) {
        // Geometry that added no indices gets no strip record.
        const auto count = static_cast<std::uint32_t>(out.stripIndices.size()) - firstIndex;
        if (count > 0) out.strips.push_back({material, firstIndex, count, DepthAlong(eye, at), particles});
    };
    for (const Renderer* renderer : system->renderers()) {
        if (renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer)) {
            // Batched pieces are drawn through their root below; taking them here too would draw
            // them twice.
            if (meshRenderer->isPartOfStaticBatch()) continue;
            const MeshFilter* filter = meshRenderer->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh) continue;
            const Bounds bounds = meshRenderer->bounds();
            if (!GeometryUtility::TestPlanesAABB(frustum, bounds)) continue;
            AddMesh(out, filter->sharedMesh.get(), renderer->sharedMaterials(),
                    renderer->transform()->localToWorldMatrix(), DepthAlong(eye, bounds.center));
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            if (!skinned->sharedMesh) continue;
            const Bounds bounds = skinned->bounds();
            if (!GeometryUtility::TestPlanesAABB(frustum, bounds)) continue;
            AddMesh(out, skinned->sharedMesh.get(), renderer->sharedMaterials(),
                    renderer->transform()->localToWorldMatrix(), DepthAlong(eye, bounds.center));
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
            if (line->positionCount() < 2) continue;
            points.clear();
            const Matrix4x4 m = line->transform()->localToWorldMatrix();
            for (const Vector3& p : line->positions()) {
                // Ribbons are built in world space, so local points are transformed first.
                points.push_back(line->useWorldSpace ? p : math::MultiplyPoint(m, p));
            }
            const auto firstIndex = static_cast<std::uint32_t>(out.stripIndices.size());
            AddRibbon(out, eye, points, line->startWidth, line->endWidth, Color::white());
            addStrip(line->sharedMaterial().get(), firstIndex, points.front());
        }
    }
    for (SceneObject* root : system->staticBatches()) {
        if (root->activeInHierarchy()) AddBatches(root, eye, frustum, out);
    }
    // All particle quads share the camera's axes, so they lie parallel to the view plane.
    const Vector3 right = eye.right(), up = eye.up();
    for (const ParticleSystem* particles : system->particleSystems()) {
        const auto* renderer = particles->GetComponent<ParticleSystemRenderer>();
        if (!renderer || !renderer->enabled() || particles->particleCount() == 0) continue;
        // GetParticles fills a buffer but doesn't size it, so the scratch list is set to the exact
        // count for each system.
        particles_.resize(static_cast<std::size_t>(particles->particleCount()));
        particles->GetParticles(particles_);
        const auto firstIndex = static_cast<std::uint32_t>(out.stripIndices.size());
        for (const ParticleSystem::Particle& p : particles_) {
            const Vector3 centre = particles->SimulationToWorld(p.position);
            const float half = 0.5f * p.startSize;
            // The corners run lower left, lower right, upper right, upper left as the camera sees
            // them, the order AddQuad expects.
            const Vector3 corners[4] = {centre - (right + up) * half, centre + (right - up) * half,
                                        centre + (right + up) * half, centre - (right - up) * half};
            // A start alpha of 0.8 with 1 of 4 seconds left gives 0.2. Without a positive start
            // lifetime the alpha stays as it is.
            Color color = p.startColor;
            // Particles fade out over their lives.
            if (p.startLifetime > 0.0f)
                color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
            AddQuad(out, corners, color);
        }
        // The whole system is one strip, sorted by the depth of its object rather than of single
        // particles.
        addStrip(renderer->sharedMaterial().get(), firstIndex, particles->transform()->position(), true);
    }
    for (const TrailRenderer* trail : system->trails()) {
        if (trail->positionCount() < 2) continue;
        points.clear();
        // Newest first, so the start width is at the head.
        for (int i = trail->positionCount() - 1; i >= 0; --i) points.push_back(trail->GetPosition(i));
        const auto firstIndex = static_cast<std::uint32_t>(out.stripIndices.size());
        AddRibbon(out, eye, points, trail->startWidth, trail->endWidth, Color::white());
        addStrip(trail->sharedMaterial().get(), firstIndex, points.front());
    }
    SortOpaque(out.opaque);
    const auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    // Blended draws go farthest first, so nearer ones blend over them; equal depths keep the order
    // collected.
    std::stable_sort(out.transparent.begin(), out.transparent.end(), farFirst);
    // Only the strip records move. Their index ranges still hold, because stripIndices itself
    // isn't reordered.
    std::stable_sort(out.strips.begin(), out.strips.end(), farFirst);
}

}  // namespace engine
