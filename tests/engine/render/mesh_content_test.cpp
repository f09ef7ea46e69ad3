/*
 * Checks mesh content from three sources: primitive shapes built in code, OBJ text, and mesh
 * assets described in JSON. WoundAlongNormals is the shared check of direction, used on the built
 * shapes and on a parsed square. The OBJ tests compare exact indices and exact error messages, and
 * start failing parses from a filled mesh to see that it survives. The asset tests go through the
 * engine instead: text is put in the loader's catalogue under an address, loaded, and read from
 * the handle after one frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/render/mesh_primitives.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/obj_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Mesh;
using engine::PrimitiveShape;
using engine::PrimitiveType;
using engine::Vector3;
using testing_support::Near;

// Every triangle faces the way its corners' normals point (clockwise seen from the front).
::testing::AssertionResult WoundAlongNormals(const Mesh& mesh) {
    // Normals are looked up by vertex index, so the mesh needs one for each vertex its triangles
    // use. A mesh without triangles passes.
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        auto a = static_cast<std::size_t>(t[i]), b = static_cast<std::size_t>(t[i + 1]),
             c = static_cast<std::size_t>(t[i + 2]);
        // For corners (0,0,0), (0,1,0), (1,1,0) the cross product is (0,0,-1), so their normals
        // must lean towards -z.
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // A triangle without area has no direction: its dot product would be zero and fail the
        // check below, so it is passed over.
        if (glm::length(face) < 1e-9f) continue;
        for (std::size_t corner : {a, b, c}) {
            if (glm::dot(face, n[corner]) <= 0.0f) {
                return ::testing::AssertionFailure()
                       << "triangle " << i / 3 << " faces away from its normals";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MeshPrimitives, CountsBoundsAndNormalsOfEachShape) {
    const Vector3 offset{1.0f, 2.0f, 3.0f};
    // The counts fit 24 segments around with the seam column repeated, hence 25. A sphere of 25 *
    // 17 vertices has 24 * 16 grid cells, or 768 triangles, and 720 remain without the 48 that
    // would collapse at the poles. A cylinder has 50 vertices in its side and 26 in each cap, with
    // 48 + 2 * 24 triangles.
    const struct {
        const char* name;
        PrimitiveShape shape;
        int vertices;
        std::size_t triangles;
        // The expected bounds, not the arguments. A capsule's height includes its round ends, so
        // radius 0.5 and height 3 give {1, 3, 1}, while a height of 0.2 is raised to the diameter,
        // 1. Negative sizes count by their magnitude.
        Vector3 size;
        bool outward;  // closed shapes: every normal points away from the centre
    } cases[] = {
        {"box", {PrimitiveType::Box, {2, 3, 4}}, 24, 12, {2, 3, 4}, true},
        {"sphere", {PrimitiveType::Sphere, {}, 1.5f}, 25 * 17, 720, {3, 3, 3}, true},
        {"capsule", {PrimitiveType::Capsule, {}, 0.5f, 3.0f}, 25 * 18, 768, {1, 3, 1}, true},
        {"short capsule is a sphere",
         {PrimitiveType::Capsule, {}, 0.5f, 0.2f},
         25 * 18,
         768,
         {1, 1, 1},
         true},
        {"cylinder", {PrimitiveType::Cylinder, {}, 0.5f, 2.0f}, 50 + 2 * 26, 96, {1, 2, 1}, true},
        {"plane", {PrimitiveType::Plane, {10, 0, 6}}, 4, 2, {10, 0, 6}, false},
        {"quad", {PrimitiveType::Quad, {2, 1, 0}}, 4, 2, {2, 1, 0}, false},
        {"negative sizes", {PrimitiveType::Box, {-2, 1, 1}}, 24, 12, {2, 1, 1}, true},
    };
    for (const auto& c : cases) {
        // Building away from the origin as well catches normals derived from positions without
        // first subtracting the centre.
        for (bool moved : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (moved ? ", moved" : ""));
            PrimitiveShape shape = c.shape;
            shape.center = moved ? offset : Vector3(0.0f);
            Mesh mesh;
            engine::BuildPrimitive(mesh, shape);
            EXPECT_EQ(mesh.vertexCount(), c.vertices);
            EXPECT_EQ(mesh.triangles().size(), c.triangles * 3);
            EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
            // Stops here on a mismatch, because the winding check and the loop below use one index
            // for both normals and vertices.
            ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
            EXPECT_TRUE(Near(mesh.bounds().center, shape.center));
            EXPECT_TRUE(Near(mesh.bounds().size(), c.size));
            EXPECT_TRUE(WoundAlongNormals(mesh));
            for (std::size_t i = 0; i < mesh.normals().size(); ++i) {
                const Vector3& n = mesh.normals()[i];
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
                // Plane and quad are exempt: their centre lies in their own surface, so this dot
                // product is zero for them.
                if (c.outward) {
                    EXPECT_GT(glm::dot(n, mesh.vertices()[i] - shape.center), 0.0f) << i;
                }
            }
        }
    }
    Mesh plane, quad;
    engine::BuildPrimitive(plane, {PrimitiveType::Plane, {1, 0, 1}});
    engine::BuildPrimitive(quad, {PrimitiveType::Quad, {1, 1, 0}});
    EXPECT_TRUE(Near(plane.normals()[0], {0, 1, 0}));
    // A quad faces a camera at the origin that looks along +z at it.
    EXPECT_TRUE(Near(quad.normals()[0], {0, 0, -1}));
}

TEST(ObjFile, FacesBecomeTrianglesMirroredIntoOurHandedness) {
    // A unit square of two corners' worth of attributes, a quad face and a negative index.
    const char* text =
        "# a square\n"
        "o Square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "usemtl Grey\ns off\n"
        "f 1/1/1 2/2/1 3/3/1 -1/4/1\n";
    Mesh mesh;
    std::string error;
    ASSERT_TRUE(engine::ParseObj(text, mesh, error)) << error;
    EXPECT_EQ(mesh.vertexCount(), 4);
    // The face fans out from its first corner as 0 1 2 and 0 2 3. Mirroring alone would turn those
    // triangles inside out, so each is reversed, to 0 2 1 and 0 3 2. The index -1 counts back from
    // the latest vertex and gives the fourth one, 3.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    // The mirroring negates x, so the authored (1, 0, 0) arrives as (-1, 0, 0), while a normal
    // along z stays as it was.
    EXPECT_TRUE(Near(mesh.vertices()[1], {-1, 0, 0}));
    EXPECT_TRUE(Near(mesh.normals()[0], {0, 0, 1}));
    EXPECT_FLOAT_EQ(mesh.uv()[2].x, 1.0f);
    EXPECT_TRUE(WoundAlongNormals(mesh));
    EXPECT_TRUE(Near(mesh.bounds().size(), {1, 1, 0}));

    // Without normals in the file, smooth ones follow the counter-clockwise authored front.
    Mesh computed;
    // The edges run along +x and +y, so the authored front faces +z, which mirroring x doesn't
    // alter. With no vt lines the uv list stays empty instead of being padded.
    ASSERT_TRUE(engine::ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", computed, error)) << error;
    EXPECT_TRUE(Near(computed.normals()[0], {0, 0, 1}));
    EXPECT_TRUE(computed.uv().empty());
}

TEST(ObjFile, MalformedFilesAreReportedByLineAndLeaveTheMesh) {
    // OBJ indices start at 1, so 0 names nothing, and with three vertices -3 is the lowest index
    // that does. In 1/2 the vertex exists, but the texture coordinate after the slash doesn't. A
    // file without faces has no single line to blame, so that message carries no line number.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0\nf 1 1 1\n", "line 1: a vertex needs three numbers"},
        {"v 0 zero 0\n", "line 1: a vertex needs three numbers"},
        {"v 0 0 0\nvt x\n", "line 2: a texture coordinate needs two numbers"},
        {"v 0 0 0\nvn 1 0\n", "line 2: a normal needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three corners or more"},
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: face corner \"3\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "line 4: face corner \"-4\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "line 4: face corner \"0\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/2 2 3\n", "line 4: face corner \"1/2\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//x 2 3\n", "line 4: face corner \"1//x\" names no vertex"},
        {"v 0 0 0\n", "the file has no faces"},
        {"", "the file has no faces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Mesh mesh;
        // The mesh starts as a quad with four vertices. None of the texts has four, so a failed
        // parse that cleared or partly filled the mesh would show in the count below.
        engine::BuildPrimitive(mesh, {PrimitiveType::Quad, {1, 1, 0}});
        std::string error;
        EXPECT_FALSE(engine::ParseObj(c.text, mesh, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(mesh.vertexCount(), 4);
    }
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no_such_mesh.obj";
    Mesh mesh;
    std::string error;
    EXPECT_FALSE(engine::ReadObjFile(missing, mesh, error));
    // A file that can't be read has no line to point to, so the message must contain its path.
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

class MeshAssets : public testing_support::EngineTest {
  protected:
    // Registers the text under a new address, loads it and returns the mesh, or null if the load
    // failed. The counter gives Shape1, Shape2 and so on, so texts within one test don't share an
    // address. The handle is read only after a frame has run.
    std::shared_ptr<Mesh> Load(const std::string& text) {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        const std::string address = "Shape" + std::to_string(++count_);
        loader.catalogue().AddMemory(address, "Mesh", text);
        engine::AssetHandle handle = loader.Load(address);
        Frames(1);
        return handle.Shared<Mesh>();
    }
    // Joins the logged errors, one per line, so a test can search them together and print them
    // when it fails.
    static std::string Errors() {
        std::string all;
        for (const engine::LogEntry& e : engine::Log::Messages())
            if (e.level == engine::LogLevel::Error) all += e.text + "\n";
        return all;
    }
    int count_ = 0;
};

TEST_F(MeshAssets, PrimitivesAreBuiltAndBadOnesReported) {
    std::shared_ptr<Mesh> box = Load(R"({"primitive": "box", "size": [2, 0.5, 2], "center": [0, 0.25, 0]})");
    ASSERT_TRUE(box);
    // A height of 0.5 centred at 0.25 puts the bottom at y = 0.
    EXPECT_TRUE(Near(box->bounds().min(), {-1, 0, -1}));
    // A plane's two sizes run along x and z; its extent in y is zero.
    std::shared_ptr<Mesh> plane = Load(R"({"primitive": "plane", "size": [4, 8]})");
    ASSERT_TRUE(plane);
    EXPECT_TRUE(Near(plane->bounds().size(), {4, 0, 8}));
    std::shared_ptr<Mesh> capsule = Load(R"({"primitive": "capsule", "radius": 0.25, "height": 1.8})");
    ASSERT_TRUE(capsule);
    EXPECT_TRUE(Near(capsule->bounds().size(), {0.5f, 1.8f, 0.5f}));

    const struct {
        const char* text;
        const char* problem;
    } bad[] = {
        {R"({"primitive": "cone"})", "\"cone\" is none of box"},
        {R"({"primitive": "box", "size": [1, 2]})", "a box takes 3 sizes"},
        {R"({"primitive": "quad", "size": [1, 2, 3]})", "a quad takes 2 sizes"},
        {R"({"primitive": "box", "size": [1, 1, 1], "file": "Box.obj"})", "either a primitive or a file"},
        {R"({"file": "Box.obj"})", "an in-memory mesh has no folder"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so that a fragment can't be found in an error left by an earlier
        // one.
        engine::Log::Clear();
        EXPECT_FALSE(Load(c.text));
        EXPECT_NE(Errors().find(c.problem), std::string::npos) << Errors();
    }
}

TEST_F(MeshAssets, MeshFilterAuthorsItsMeshByAddress) {
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    loader.catalogue().AddMemory("Crate", "Mesh", R"({"primitive": "box", "size": [1, 1, 1]})");
    loader.catalogue().AddMemory("CrateObject", "Template", R"({"name": "Crate", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "Crate"}}, {"type": "MeshRenderer"}]})");
    // Only the template is loaded by name here; the mesh it refers to by address must come along
    // for the field to be filled.
    engine::AssetHandle handle = loader.Load("CrateObject");
    Frames(1);
    ASSERT_TRUE(handle.isDone());
    auto* source = handle.Result<engine::SceneObject>();
    ASSERT_TRUE(source);
    // The checks run on an instance, so the mesh reference has to survive the copying as well as
    // the loading.
    engine::SceneObject* crate = engine_->Instantiate(source);
    auto* filter = crate->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->vertexCount(), 24);
    EXPECT_TRUE(Near(crate->GetComponent<engine::MeshRenderer>()->bounds().size(), {1, 1, 1}));
}

}  // namespace
