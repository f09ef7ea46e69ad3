/*
 * Tests how a scene is turned into ordered draw lists for one camera. Each test places objects,
 * calls Collect and compares the opaque, transparent or strip lists. The cubes share one mesh, so
 * a draw's mesh pointer tells a cube drawn alone from a combined batch. The cases cover sorting
 * and culling, static batches through moving, hiding and destroying, and lines widened into
 * ribbons.
 */
#include "engine/render/scene_draws.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_primitives.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/static_batching.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Material;
using engine::MeshDraw;
using engine::SceneObject;
using engine::Vector3;

// A camera at the origin looking along +z, and cubes placed in front of it.
class SceneDrawsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first, since Create, used on the next line, comes from it.
        EngineTest::SetUp();
        camera_ = Create("Camera")->AddComponent<engine::Camera>();
        cube_ = std::make_shared<engine::Mesh>("Cube");
        engine::BuildPrimitive(*cube_, {engine::PrimitiveType::Box, {1, 1, 1}});
    }
    // The keyword alone decides the list here: with TRANSPARENCY the material's draws go to the
    // transparent one.
    std::shared_ptr<Material> Look(const std::string& name, bool transparent = false) {
        auto material = std::make_shared<Material>(name, nullptr);
        if (transparent) material->EnableKeyword("TRANSPARENCY");
        return material;
    }
    SceneObject* Cube(const std::string& name, const Vector3& at, std::shared_ptr<Material> material,
                      engine::Transform* parent = nullptr) {
        SceneObject* object = Create(name, parent);
        // The position is in world space even when a parent is given, so a cube at z = 10 under a
        // root at z = 10 has a local z of zero.
        object->transform()->SetPosition(at);
        object->AddComponent<engine::MeshFilter>()->sharedMesh = cube_;
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }
    // The draws' materials by name and depth, in order.
    static std::string Order(const std::vector<MeshDraw>& draws) {
        std::string out;
        for (const MeshDraw& d : draws) {
            if (!out.empty()) out += ' ';
            // Depth is cut to a whole number to keep the expected strings short, and a draw
            // without a material appears as none.
            out +=
                (d.material ? d.material->name() : "none") + "@" + std::to_string(static_cast<int>(d.depth));
        }
        return out;
    }
    engine::SceneDraws Collect() {
        // The lists start empty on each call, while the collector is kept for the whole test, so
        // repeated calls also check that it notices changes in the scene.
        engine::SceneDraws draws;
        collector_.Collect(*camera_, draws);
        return draws;
    }

    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::Mesh> cube_;
    engine::SceneDrawCollector collector_;
};

TEST_F(SceneDrawsTest, OpaqueRunsOfOneMaterialFrontToBackTransparentBackToFront) {
    auto stone = Look("stone"), wood = Look("wood"), glass = Look("glass", true);
    auto fading = Look("fading");
    // OPACITY sends a material to the transparent list too, as the expected order below shows.
    fading->EnableKeyword("OPACITY");
    Cube("far stone", {0, 0, 40}, stone);
    Cube("near wood", {0, 0, 5}, wood);
    Cube("near stone", {0, 0, 10}, stone);
    Cube("far wood", {0, 0, 30}, wood);
    Cube("mid stone", {0, 0, 20}, stone);
    Cube("near glass", {0, 0, 8}, glass);
    Cube("far glass", {0, 0, 25}, glass);
    Cube("fading arm", {0, 0, 12}, fading);
    Cube("plain", {0, 0, 15}, nullptr);
    Cube("behind", {0, 0, -10}, stone);
    // Its depth of 10 would be in range; it is the 200 units sideways that put it outside the
    // view.
    Cube("aside", {200, 0, 10}, stone);
    Create("empty filter")->AddComponent<engine::MeshRenderer>();
    Cube("switched off", {0, 0, 6}, wood)->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Cube("hidden", {0, 0, 7}, wood)->SetActive(false);
    // Destroyed at once rather than at the end of a frame, because no frame runs before the draws
    // are collected.
    engine::DestroyImmediate(Cube("gone", {0, 0, 9}, wood));

    engine::SceneDraws draws = Collect();
    // Wood's run starts nearest; stone's next; each run front to back. Culled: behind, aside;
    // not drawn: the switched-off, hidden and destroyed ones.
    EXPECT_EQ(Order(draws.opaque), "wood@5 wood@30 stone@10 stone@20 stone@40 none@15");
    // Transparent draws are ordered by depth alone, farthest first, so the fading arm falls
    // between two glass cubes and splits their material run.
    EXPECT_EQ(Order(draws.transparent), "glass@25 fading@12 glass@8");
}

TEST_F(SceneDrawsTest, AStaticBatchIsOneDrawPerMaterialThatFollowsItsRoot) {
    auto stone = Look("stone"), wood = Look("wood");
    SceneObject* root = Create("Level");
    root->transform()->SetPosition({0, 0, 10});
    Cube("a", {-1, 0, 10}, stone, root->transform());
    SceneObject* b = Cube("b", {1, 0, 10}, stone, root->transform());
    Cube("c", {0, 2, 10}, wood, root->transform());
    Cube("loose", {0, 0, 30}, stone);
    engine::StaticBatchingUtility::Combine(root);

    engine::SceneDraws draws = Collect();
    // One batch for the two stone cubes, one for the wood cube, and the loose cube, which isn't
    // under the root.
    ASSERT_EQ(draws.opaque.size(), 3u);
    std::size_t batchedVertices = 0;
    for (const MeshDraw& d : draws.opaque) {
        if (d.mesh == cube_.get()) continue;  // the loose cube draws alone
        batchedVertices += static_cast<std::size_t>(d.mesh->vertexCount());
        // Batched vertices are stored in the root's space, so the root's matrix is what places
        // them in the world.
        EXPECT_EQ(d.localToWorld, root->transform()->localToWorldMatrix());
        if (d.material == stone.get()) {
            // Both stone cubes in one mesh, where they stand under the root.
            EXPECT_FLOAT_EQ(d.mesh->bounds().min().x, -1.5f);
            EXPECT_FLOAT_EQ(d.mesh->bounds().max().x, 1.5f);
            EXPECT_FLOAT_EQ(d.mesh->bounds().center.z, 0.0f);
        }
    }
    // Three boxes of 24 vertices each: combining neither merges nor loses any.
    EXPECT_EQ(batchedVertices, 3u * 24u);

    // The root carries its batches along.
    root->transform()->SetPosition({0, 0, 50});
    draws = Collect();
    ASSERT_EQ(draws.opaque.size(), 3u);
    // The batches are now at 50, behind the loose cube at 30, so the last opaque draw is a batch.
    EXPECT_FLOAT_EQ(draws.opaque.back().depth, 50.0f);

    // A hidden piece leaves the rest of its batch drawn piece by piece.
    b->SetActive(false);
    draws = Collect();
    // The visible stone piece now draws with its own mesh, as does the loose cube; the third draw
    // is the wood batch, which lost nothing.
    ASSERT_EQ(draws.opaque.size(), 3u);
    EXPECT_EQ(std::count_if(draws.opaque.begin(), draws.opaque.end(),
                            [&](const MeshDraw& d) { return d.mesh == cube_.get(); }),
              2);

    // Destroying the root drops its batches.
    engine::DestroyImmediate(root);
    // The pieces go with their root, which leaves only the loose cube.
    EXPECT_EQ(Collect().opaque.size(), 1u);
}

TEST_F(SceneDrawsTest, LinesAreRibbonsTurnedToTheCamera) {
    SceneObject* object = Create("Beam");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;
    // The line runs straight away from the camera, so its direction and the direction to the
    // camera are parallel and give no sideways direction by themselves. The ribbon must still get
    // its width.
    line->SetPositions({{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    engine::SceneDraws draws = Collect();
    ASSERT_EQ(draws.strips.size(), 1u);
    // Three points make two segments of two triangles each, six indices per segment, and two
    // vertices per point.
    EXPECT_EQ(draws.strips[0].indexCount, 2u * 6u);
    ASSERT_EQ(draws.stripVertices.size(), 6u);
    // Seen along its length from the camera's side, the ribbon spreads across the view.
    const Vector3 across = draws.stripVertices[1].position - draws.stripVertices[0].position;
    EXPECT_NEAR(glm::length(across), 0.5f, 1e-4f);
    EXPECT_NEAR(across.z, 0.0f, 1e-4f);
}

}  // namespace
