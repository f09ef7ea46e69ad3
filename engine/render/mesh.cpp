/*
 * Holds a mesh's vertex data and triangles and keeps them consistent: each triangle index lies
 * inside the vertices, and each attribute is either empty or as long as the vertex list. The
 * setters check this and log and refuse what does not fit, which lets the Recalculate methods
 * index without checks. Fill a mesh in the order vertices, attributes, triangles, then recalculate
 * normals before tangents. Each change raises the revision's change count, by which the desktop
 * backend knows its uploaded copy is stale.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

// Dropping the triangles as well frees the next SetVertices to take any number of vertices.
void Mesh::Clear() {
    ++revision_.changes;
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    ++revision_.changes;
    // The triangles stay, so the new vertices must still cover the highest index: with highest 3,
    // four vertices pass and three are refused. Without triangles, -1 lets even an empty list
    // through. To shrink a mesh, call Clear or replace the triangles first.
    int highest = triangles_.empty() ? -1 : *std::max_element(triangles_.begin(), triangles_.end());
    if (highest >= static_cast<int>(vertices.size())) {
        Log::Error(
            Log::Format("Mesh '{0}': {1} vertices are too few for its triangles", name_, vertices.size()),
            this);
        return;
    }
    // A different count would leave the attributes mismatched, so they are dropped. With the same
    // count they stay, and normals and tangents still describe the old shape until recalculated.
    if (vertices.size() != vertices_.size()) {
        normals_.clear();
        tangents_.clear();
        colors_.clear();
        uv_.clear();
    }
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

// An empty list always fits; that is how a caller removes an attribute.
bool Mesh::AttributeFits(std::size_t count, const char* attribute) const {
    if (count == 0 || count == vertices_.size()) return true;
    Log::Error(Log::Format("Mesh '{0}': {1} {2} don't match its {3} vertices", name_, count, attribute,
                           vertices_.size()),
               this);
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    ++revision_.changes;
    if (AttributeFits(normals.size(), "normals")) normals_ = std::move(normals);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    ++revision_.changes;
    if (AttributeFits(tangents.size(), "tangents")) tangents_ = std::move(tangents);
}

void Mesh::SetColors(std::vector<Color> colors) {
    ++revision_.changes;
    if (AttributeFits(colors.size(), "colours")) colors_ = std::move(colors);
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    ++revision_.changes;
    if (AttributeFits(uvs.size(), "texture coordinates")) uv_ = std::move(uvs);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    ++revision_.changes;
    if (triangles.size() % 3 != 0) {
        Log::Error(Log::Format("Mesh '{0}': {1} triangle indices are not a whole number of triangles", name_,
                               triangles.size()),
                   this);
        return;
    }
    // All indices are checked before any is stored, so a refused list leaves the old triangles
    // whole.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error(Log::Format("Mesh '{0}': triangle index {1} is outside its {2} vertices", name_, index,
                                   vertexCount()),
                       this);
            return;
        }
    }
    triangles_ = std::move(triangles);
}

void Mesh::RecalculateNormals() {
    ++revision_.changes;
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        auto a = static_cast<std::size_t>(triangles_[i]);
        auto b = static_cast<std::size_t>(triangles_[i + 1]);
        auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // Left-handed: a clockwise triangle seen from the front has its normal toward the viewer.
        Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the triangle's area, so larger triangles pull a
        // shared vertex's normal more strongly. Normalizing waits until all are summed.
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n = math::Normalize(n);
    normals_ = std::move(sums);
}

void Mesh::RecalculateTangents() {
    ++revision_.changes;
    if (normals_.size() != vertices_.size() || uv_.size() != vertices_.size()) {
        Log::Error(Log::Format("Mesh '{0}': tangents need normals and texture coordinates", name_), this);
        return;
    }
    std::vector<Vector3> tan(vertices_.size(), Vector3(0.0f));
    std::vector<Vector3> bitan(vertices_.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::size_t idx[3] = {static_cast<std::size_t>(triangles_[i]),
                              static_cast<std::size_t>(triangles_[i + 1]),
                              static_cast<std::size_t>(triangles_[i + 2])};
        Vector3 e1 = vertices_[idx[1]] - vertices_[idx[0]];
        Vector3 e2 = vertices_[idx[2]] - vertices_[idx[0]];
        Vector2 d1 = uv_[idx[1]] - uv_[idx[0]];
        Vector2 d2 = uv_[idx[2]] - uv_[idx[0]];
        float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle whose texture coordinates span no area, such as three equal ones, has no
        // tangent direction, and 1 / det would blow up.
        if (std::abs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        // Solves for the directions in which u and v grow. With edges (1, 0, 0) and (0, 1, 0) and
        // coordinate steps (2, 0) and (0, 1), det is 2 and sdir is (0.5, 0, 0): u covers two units
        // per unit of length.
        Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (std::size_t k : idx) {
            tan[k] += sdir;
            bitan[k] += tdir;
        }
    }
    // The fallback for vertices that get no usable tangent below, so the list always matches the
    // vertex count.
    tangents_.assign(vertices_.size(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vector3& n = normals_[i];
        // Removes the part along the normal, so that the tangent lies in the surface even where
        // neighbouring triangles were averaged.
        Vector3 t = math::Normalize(tan[i] - n * glm::dot(n, tan[i]));
        if (t == Vector3(0.0f)) continue;
        // w records mirrored texture coordinates: -1 when the summed v direction runs against
        // cross(n, t). For n = (0, 0, 1) and t = (1, 0, 0) that cross is (0, 1, 0), so v growing
        // along +y gives 1.
        float w = glm::dot(glm::cross(n, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = Vector4(t, w);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    Vector3 lo = vertices_.front();
    Vector3 hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
