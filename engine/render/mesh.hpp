#pragma once
// A mesh built in code: vertices with optional normals, tangents, colours and texture
// coordinates (each either empty or one per vertex), one triangle list and local bounds.
// Writes that would leave the mesh inconsistent are refused with a logged error.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/gpu_revision.hpp"

namespace engine {

class Mesh final : public Object {
  public:
    // Records refer to meshes by address as assets of this kind.
    static constexpr std::string_view ASSET_KIND = "Mesh";

    explicit Mesh(std::string name = "") : name_(std::move(name)) {}

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Removes every vertex attribute and the triangles; the name stays.
    void Clear();

    // A new vertex count drops attributes of the old count; bounds follow the vertices.
    // Refused while the triangles index beyond the new vertices.
    void SetVertices(std::vector<Vector3> vertices);
    // Each of these must hold one entry per vertex, or none.
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vector2> uvs);
    // Three indices per triangle, each naming a vertex.
    void SetTriangles(std::vector<int> triangles);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }

    // Smooth normals: each vertex takes the normalised sum of its triangles' area-weighted
    // face normals (clockwise winding faces the viewer).
    void RecalculateNormals();
    // Tangents along the texture's u direction, orthogonalised against the normals, with
    // the bitangent's handedness in w. Needs normals and texture coordinates.
    void RecalculateTangents();
    void RecalculateBounds();

    // Changes with every write.
    const GpuRevision& revision() const { return revision_; }

  private:
    bool AttributeFits(std::size_t count, const char* attribute) const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    GpuRevision revision_;
};

}  // namespace engine
