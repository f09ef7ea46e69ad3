#pragma once
// The primitive shapes a mesh asset can name, built with normals, texture coordinates and
// bounds, centred on the origin (a plane lies in x-z facing up, a quad in x-y facing -z, the
// way a camera at the origin looks at it). Sizes below zero are taken as their magnitude.
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct PrimitiveShape {
    PrimitiveType type = PrimitiveType::Box;
    Vector3 size{1.0f};    // box: x, y, z; plane: x and z; quad: x and y
    float radius = 0.5f;   // sphere, capsule, cylinder
    float height = 2.0f;   // capsule (end to end, at least its diameter) and cylinder
    Vector3 center{0.0f};  // where the shape's middle lies in the mesh
};

// Around the sphere, capsule and cylinder; from pole to pole on the sphere and capsule.
inline constexpr int PRIMITIVE_SEGMENTS = 24;
inline constexpr int PRIMITIVE_RINGS = 16;

// Replaces the mesh's contents with the shape.
void BuildPrimitive(Mesh& mesh, const PrimitiveShape& shape);

}  // namespace engine
