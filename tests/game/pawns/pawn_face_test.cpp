#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using game::EmotionType;

// A face whose anger drives blend shape 1 to 80 and shows a frown; neutral drives shape 0.
class PawnFaceTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        engine::SceneObject* head = Create("Head");
        mesh_ = head->AddComponent<engine::SkinnedMeshRenderer>();
        frown_ = Create("Frown", head->transform())->AddComponent<engine::MeshRenderer>();
        face_ = head->AddComponent<game::PawnFaceController>();
        face_->faceRenderer = mesh_;
        face_->faces[static_cast<int>(EmotionType::Neutral)].blendShape = {0, 100.0f};
        face_->faces[static_cast<int>(EmotionType::Anger)].blendShape = {1, 80.0f};
        face_->faces[static_cast<int>(EmotionType::Anger)].activeRenderers.emplace_back(frown_);
        for (int i : {1, 3, 4, 5}) face_->faces[static_cast<std::size_t>(i)].blendShape.index = 2;
        Frames(1);
    }

    float Anger() const { return mesh_->GetBlendShapeWeight(1); }

    engine::SkinnedMeshRenderer* mesh_ = nullptr;
    engine::MeshRenderer* frown_ = nullptr;
    game::PawnFaceController* face_ = nullptr;
};

TEST_F(PawnFaceTest, ATemporaryExpressionHoldsForItsDurationThenEasesBackToNeutral) {
    engine::SequenceHandle run = face_->SetEmotion(EmotionType::Anger, 1.5f);
    ASSERT_TRUE(run);
    Frames(30);  // 0.5 s
    EXPECT_NEAR(Anger(), 80.0f, 1.0f);
    EXPECT_TRUE(frown_->enabled());
    Frames(54);  // 1.4 s
    EXPECT_NEAR(Anger(), 80.0f, 1.0f);
    Frames(40);  // 2.07 s
    EXPECT_FALSE(run.IsRunning());
    EXPECT_NEAR(Anger(), 0.0f, 0.5f);
    EXPECT_NEAR(mesh_->GetBlendShapeWeight(0), 100.0f, 0.5f);
    EXPECT_FALSE(frown_->enabled());
}

TEST_F(PawnFaceTest, AnExpressionForGoodReplacesATemporaryOneAndStays) {
    face_->SetEmotion(EmotionType::Anger, 1.5f);
    Frames(30);
    EXPECT_FALSE(face_->SetEmotion(EmotionType::Dead));
    Frames(180);
    // Dead drives shape 2, which no other entry after it writes; anger and neutral are off.
    EXPECT_NEAR(mesh_->GetBlendShapeWeight(0), 0.0f, 1e-3f);
    EXPECT_NEAR(Anger(), 0.0f, 1e-3f);
    EXPECT_FALSE(frown_->enabled());
}

}  // namespace
}  // namespace pawns_test
