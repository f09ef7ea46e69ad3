// The mesh asset kind: "Name.mesh.json" names a primitive and its sizes,
//   {"primitive": "box", "size": [2, 0.5, 2], "center": [0, 0.25, 0]}
//   {"primitive": "sphere" | "capsule" | "cylinder", "radius": 0.5, "height": 2}
//   {"primitive": "plane", "size": [10, 10]} (x and z) | {"primitive": "quad", "size": [1, 1]} (x and y)
// or a Wavefront OBJ file beside it, {"file": "Name.obj"}. An unknown primitive, sizes of the
// wrong count or an OBJ file that can't be read is a problem of the record, and no mesh is made.
#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/render/mesh_primitives.hpp"
#include "engine/render/obj_file.hpp"

namespace engine {

namespace {

struct MeshDescription {
    std::string primitive;
    std::vector<float> size;
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center{0.0f};
    std::string file;

    void Describe(Fields& f) {
        f("primitive", primitive);
        f("size", size);
        f("radius", radius);
        f("height", height);
        f("center", center);
        f("file", file);
    }
};

struct PrimitiveName {
    std::string_view name;
    PrimitiveType type;
    std::size_t sizeCount;  // the sizes it takes, 0 for a radius and height
};

constexpr PrimitiveName PRIMITIVES[] = {
    {"box", PrimitiveType::Box, 3},         {"sphere", PrimitiveType::Sphere, 0},
    {"capsule", PrimitiveType::Capsule, 0}, {"cylinder", PrimitiveType::Cylinder, 0},
    {"plane", PrimitiveType::Plane, 2},     {"quad", PrimitiveType::Quad, 2},
};

std::optional<PrimitiveShape> ReadShape(AssetLoadContext& load, const MeshDescription& d) {
    const PrimitiveName* named = nullptr;
    for (const PrimitiveName& p : PRIMITIVES) {
        if (p.name == d.primitive) named = &p;
    }
    if (!named) {
        load.Problem("primitive",
                     "\"" + d.primitive + "\" is none of box, sphere, capsule, cylinder, plane or quad");
        return std::nullopt;
    }
    PrimitiveShape shape{named->type};
    shape.radius = d.radius;
    shape.height = d.height;
    shape.center = d.center;
    if (named->sizeCount > 0) {
        if (d.size.size() != named->sizeCount) {
            load.Problem("size",
                         "a " + d.primitive + " takes " + std::to_string(named->sizeCount) + " sizes");
            return std::nullopt;
        }
        if (named->type == PrimitiveType::Box) shape.size = {d.size[0], d.size[1], d.size[2]};
        if (named->type == PrimitiveType::Plane) shape.size = {d.size[0], 0.0f, d.size[1]};
        if (named->type == PrimitiveType::Quad) shape.size = {d.size[0], d.size[1], 0.0f};
    }
    return shape;
}

std::shared_ptr<Object> LoadMesh(AssetLoadContext& load) {
    MeshDescription description;
    if (!load.ReadFields(description)) return nullptr;
    auto mesh = std::make_shared<Mesh>(load.address());
    if (!description.file.empty()) {
        if (!description.primitive.empty()) {
            load.Problem("file", "a mesh is either a primitive or a file");
            return nullptr;
        }
        std::string error;
        if (load.location().inMemory() ||
            !ReadObjFile(load.location().file.parent_path() / description.file, *mesh, error)) {
            load.Problem("file", load.location().inMemory() ? "an in-memory mesh has no folder" : error);
            return nullptr;
        }
        return mesh;
    }
    std::optional<PrimitiveShape> shape = ReadShape(load, description);
    if (!shape) return nullptr;
    BuildPrimitive(*mesh, *shape);
    return mesh;
}

[[maybe_unused]] const bool MESH_KIND_REGISTERED =
    AssetKinds::Register({std::string(Mesh::ASSET_KIND), ".mesh.json", true, &LoadMesh});
}  // namespace

}  // namespace engine
