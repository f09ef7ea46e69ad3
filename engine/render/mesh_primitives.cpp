/*
 * Builds primitive shapes as vertex and triangle lists and hands them to a mesh. BuildPrimitive
 * picks the shape, and Builder collects its vertices, normals, texture coordinates and indices in
 * step: curved surfaces through Grid, caps through Disc, flat sides through Face. These share Add
 * for vertices and Triangle for indices, so the winding is settled in one place, from the normals.
 * Shapes are built around the origin and moved to their centre just before the mesh takes the
 * lists.
 */
#include "engine/render/mesh_primitives.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Wound so that its face points along its vertices' normals: clockwise seen from the front.
    void Triangle(int a, int b, int c) {
        const auto at = [](int i) { return static_cast<std::size_t>(i); };
        // The cross product of the two edges shows which side a, b, c face; if it opposes the
        // summed normals, b and c swap, so callers may name corners in either order. For the
        // plane, a, b, c give a cross product along -y against normals along +y, and the triangle
        // is stored as a, c, b.
        Vector3 face = glm::cross(vertices[at(b)] - vertices[at(a)], vertices[at(c)] - vertices[at(a)]);
        Vector3 facing = normals[at(a)] + normals[at(b)] + normals[at(c)];
        if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // A grid of (columns + 1) x (rows + 1) vertices from a point and normal function of (u, v).
    template <class F>
    void Grid(int columns, int rows, F&& surface) {
        const int first = static_cast<int>(vertices.size());
        for (int r = 0; r <= rows; ++r) {
            // On a closed shape the last column lies on the first but has u = 1, so the texture
            // doesn't run backwards across the seam. With 24 columns and 16 rows the sphere gets
            // 25 x 17 = 425 vertices.
            for (int c = 0; c <= columns; ++c) {
                Vector2 uv{static_cast<float>(c) / static_cast<float>(columns),
                           static_cast<float>(r) / static_cast<float>(rows)};
                auto [position, normal] = surface(uv);
                Add(position, normal, uv);
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                int a = first + r * (columns + 1) + c;
                int b = a + 1;
                int d = a + columns + 1;
                int e = d + 1;
                // A pole's row collapses to one point: skip the triangles with no area.
                if (vertices[static_cast<std::size_t>(a)] != vertices[static_cast<std::size_t>(b)]) {
                    Triangle(a, b, e);
                }
                if (vertices[static_cast<std::size_t>(d)] != vertices[static_cast<std::size_t>(e)]) {
                    Triangle(a, e, d);
                }
            }
        }
    }
    void Disc(float y, float radius, float up) {
        // The cap has vertices of its own, even where it meets the cylinder's side, because its
        // normals point along y and the side's point outwards.
        const int centre = Add({0.0f, y, 0.0f}, {0.0f, up, 0.0f}, {0.5f, 0.5f});
        const int first = static_cast<int>(vertices.size());
        for (int s = 0; s <= PRIMITIVE_SEGMENTS; ++s) {
            float angle = 2.0f * math::PI * static_cast<float>(s) / PRIMITIVE_SEGMENTS;
            Add({radius * std::cos(angle), y, radius * std::sin(angle)}, {0.0f, up, 0.0f},
                {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        }
        for (int s = 0; s < PRIMITIVE_SEGMENTS; ++s) Triangle(centre, first + s, first + s + 1);
    }
    // A flat four-sided face around its centre, spanned by two half-edges.
    void Face(const Vector3& centre, const Vector3& halfU, const Vector3& halfV, const Vector3& normal) {
        int a = Add(centre - halfU - halfV, normal, {0.0f, 0.0f});
        int b = Add(centre + halfU - halfV, normal, {1.0f, 0.0f});
        int c = Add(centre + halfU + halfV, normal, {1.0f, 1.0f});
        int d = Add(centre - halfU + halfV, normal, {0.0f, 1.0f});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// A point of the unit sphere, so it serves as the normal too: u turns around y from +x towards +z.
// At v = 0.5, `down` is PI / 2 and y is cos(PI / 2) = 0, the equator.
Vector3 OnSphere(float u, float v) {
    // Exact poles, so that their rows collapse to one point.
    if (v <= 0.0f) return {0.0f, -1.0f, 0.0f};
    if (v >= 1.0f) return {0.0f, 1.0f, 0.0f};
    float around = 2.0f * math::PI * u;
    float down = math::PI * (1.0f - v);  // v = 0 is the bottom pole
    return {std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around)};
}

void Box(Builder& b, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    // Each pass makes one face per axis, the second pass the opposite ones: 24 vertices in all,
    // since a corner needs a separate normal for each face it touches.
    for (float side : {1.0f, -1.0f}) {
        b.Face({side * h.x, 0, 0}, {0, 0, -side * h.z}, {0, h.y, 0}, {side, 0, 0});
        b.Face({0, side * h.y, 0}, {h.x, 0, 0}, {0, 0, side * h.z}, {0, side, 0});
        b.Face({0, 0, side * h.z}, {side * h.x, 0, 0}, {0, h.y, 0}, {0, 0, side});
    }
}

void Capsule(Builder& b, float radius, float height) {
    // Each half of the rings is a hemisphere, pulled apart by the straight middle.
    const float middle = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    b.Grid(PRIMITIVE_SEGMENTS, PRIMITIVE_RINGS + 1, [&](Vector2 uv) {
        // There are 18 vertex rows, 0 to 17, and rows 8 and 9 both get v = 8 / 16 = 0.5: the
        // equator appears twice, shifted down and up by `middle` (0.5 for radius 0.5 and height
        // 2), and the quads between are the straight wall. Rounding recovers the whole row number,
        // which the division in Grid may leave slightly off.
        const int ring = static_cast<int>(std::lround(uv.y * (PRIMITIVE_RINGS + 1)));
        const bool upper = ring > PRIMITIVE_RINGS / 2;
        const float v = static_cast<float>(upper ? ring - 1 : ring) / PRIMITIVE_RINGS;
        Vector3 n = OnSphere(uv.x, v);
        return std::pair{n * radius + Vector3(0.0f, upper ? middle : -middle, 0.0f), n};
    });
}

}  // namespace

void BuildPrimitive(Mesh& mesh, const PrimitiveShape& shape) {
    Builder b;
    const Vector3 size = glm::abs(shape.size);
    const float radius = std::abs(shape.radius);
    const float height = std::abs(shape.height);
    switch (shape.type) {
        case PrimitiveType::Box:
            Box(b, size);
            break;
        case PrimitiveType::Sphere:
            b.Grid(PRIMITIVE_SEGMENTS, PRIMITIVE_RINGS, [&](Vector2 uv) {
                Vector3 n = OnSphere(uv.x, uv.y);
                return std::pair{n * radius, n};
            });
            break;
        case PrimitiveType::Capsule:
            Capsule(b, radius, std::max(height, 2.0f * radius));
            break;
        case PrimitiveType::Cylinder:
            b.Grid(PRIMITIVE_SEGMENTS, 1, [&](Vector2 uv) {
                float angle = 2.0f * math::PI * uv.x;
                Vector3 n{std::cos(angle), 0.0f, std::sin(angle)};
                return std::pair{n * radius + Vector3(0.0f, (uv.y - 0.5f) * height, 0.0f), n};
            });
            b.Disc(height * 0.5f, radius, 1.0f);
            b.Disc(-height * 0.5f, radius, -1.0f);
            break;
        case PrimitiveType::Plane:
            b.Face({0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.z * 0.5f}, {0, 1, 0});
            break;
        case PrimitiveType::Quad:
            b.Face({0, 0, 0}, {-size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
            break;
    }
    for (Vector3& v : b.vertices) v += shape.center;
    // Clear comes first because SetVertices is refused while old triangles index beyond the new
    // vertices. Normals and texture coordinates need the vertex count in place, and triangles need
    // the vertices they name.
    mesh.Clear();
    mesh.SetVertices(std::move(b.vertices));
    mesh.SetNormals(std::move(b.normals));
    mesh.SetUVs(std::move(b.uvs));
    mesh.SetTriangles(std::move(b.triangles));
}

}  // namespace engine
