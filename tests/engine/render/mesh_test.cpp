/*
 * Tests the mesh container's rules and the renderer parts that depend on a mesh. Quad supplies the
 * small known mesh that most tests alter. A write that would leave the arrays inconsistent must be
 * refused whole, with one logged error, while a valid change of vertex count drops the old
 * attributes. The renderer tests run inside the engine fixture and check world bounds and the
 * record of static batches.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/static_batching.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using testing_support::Near;

// A unit quad in the xy plane facing -z (towards a viewer looking along +z).
std::shared_ptr<Mesh> Quad() {
    // Vertices go first because the other setters are checked against them: colours and uvs must
    // match their count, and triangle indices must stay below it.
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetColors(std::vector<engine::Color>(4, engine::Color::red()));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(MeshTest, ProceduralMeshReportsCountsBoundsNormalsAndTangents) {
    auto mesh = Quad();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0.5f}, {1, 0, 0}});  // same count: attributes stay
    EXPECT_EQ(mesh->name(), "Quad");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(mesh->colors().size(), 4u);
    EXPECT_TRUE(Near(mesh->bounds().min(), {0, 0, 0}));
    EXPECT_TRUE(Near(mesh->bounds().max(), {1, 1, 0.5f}));

    // Flattened again, because with one corner at z = 0.5 the normals wouldn't all be (0, 0, -1).
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 4u);
    for (const Vector3& n : mesh->normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
    mesh->RecalculateTangents();
    ASSERT_EQ(mesh->tangents().size(), 4u);
    // The tangent follows the direction in which u grows, here +x. Its w holds only a sign, and
    // either one is accepted.
    for (const engine::Vector4& t : mesh->tangents()) {
        EXPECT_TRUE(Near(Vector3(t), {1, 0, 0}));
        EXPECT_EQ(std::abs(t.w), 1.0f);
    }

    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(mesh->name(), "Quad");
}

TEST(MeshTest, InconsistentWritesAreRefusedAndLogged) {
    engine::Log::Clear();
    // Echo is off while the errors are provoked on purpose. The setting is static, so it is turned
    // back on at the end.
    engine::Log::SetEcho(false);
    // Each write breaks one rule against a quad of four vertices: index 4 is one past the last,
    // and two vertices would leave the existing indices 2 and 3 pointing at nothing.
    struct Case {
        const char* what;
        std::function<void(Mesh&)> write;
    } cases[] = {
        {"index beyond the vertices",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 4});
         }},
        {"negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         }},
        {"partial triangle",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         }},
        {"too few colours", [](Mesh& m) { m.SetColors({engine::Color::white()}); }},
        {"too many uvs", [](Mesh& m) { m.SetUVs(std::vector<Vector2>(5)); }},
        {"vertices the triangles outgrow",
         [](Mesh& m) {
             m.SetVertices({{0, 0, 0}, {1, 1, 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Quad();
        // Errors add up over the loop, so each case compares with the count just before its write
        // and expects exactly one more.
        std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
        c.write(*mesh);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors + 1);
        EXPECT_EQ(mesh->vertexCount(), 4);
        EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(mesh->colors().size(), 4u);
        EXPECT_EQ(mesh->uv().size(), 4u);
    }
    engine::Log::SetEcho(true);
}

TEST(MeshTest, ANewVertexCountDropsTheOldAttributes) {
    auto mesh = Quad();
    // The triangles must go first: they use index 3, so a change to three vertices would otherwise
    // be refused.
    mesh->SetTriangles({});
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh->colors().empty());
    EXPECT_TRUE(mesh->uv().empty());
}

using MeshRendererTest = testing_support::EngineTest;

TEST_F(MeshRendererTest, BoundsFollowTheObjectsTransform) {
    engine::SceneObject* object = Create("Quad");
    object->AddComponent<engine::MeshFilter>()->sharedMesh = Quad();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    object->transform()->SetPosition({10, 0, 0});
    object->transform()->SetLocalScale({2, 2, 2});
    object->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    // Traced for the corner (1, 1, 0): scaling gives (2, 2, 0), the turn about y gives (0, 2, -2),
    // and the position moves it to (10, 2, -2). The opposite corner stays at (10, 0, 0).
    engine::Bounds b = renderer->bounds();
    // The quad spans 2 x 2 in x and y; turned 90 degrees its x extent lies along -z.
    EXPECT_TRUE(Near(b.center, {10, 1, -1}));
    EXPECT_TRUE(Near(b.size(), {0, 2, 2}));
}

TEST_F(MeshRendererTest, StaticBatchingIsRecorded) {
    engine::SceneObject* root = Create("Pattern");
    engine::SceneObject* wall = Create("Wall", root->transform());
    wall->AddComponent<engine::MeshFilter>()->sharedMesh = Quad();
    auto* batched = wall->AddComponent<engine::MeshRenderer>();
    auto* meshless = Create("Empty", root->transform())->AddComponent<engine::MeshRenderer>();
    engine::StaticBatchingUtility::Combine(root);
    EXPECT_TRUE(batched->isPartOfStaticBatch());
    // A renderer with no mesh has nothing to combine and stays out of the batch, though it sits
    // under the same root.
    EXPECT_FALSE(meshless->isPartOfStaticBatch());
    EXPECT_EQ(engine::RenderSystem::Get().staticBatches(), std::vector<engine::SceneObject*>{root});
    engine::Destroy(root);
    // Destroy is followed by a frame before the check, since the removal isn't expected to be
    // complete when the call returns.
    Frames(1);
    EXPECT_TRUE(engine::RenderSystem::Get().staticBatches().empty());
}

}  // namespace
