#include <gtest/gtest.h>

#include "camera_fixture.hpp"
#include "engine/core/time.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace {

class FieldOfViewTest : public testing_support::CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        engine::SceneObject* object = Create("FirstPerson");
        object->SetActive(false);
        view_ = object->AddComponent<game::FirstPersonCamera>();
        view_->fieldOfView = 60.0f;
        object->SetActive(true);
    }

    game::FirstPersonCamera* view_ = nullptr;
};

TEST_F(FieldOfViewTest, ABlendEndsExactlyOnItsTargetAndAnInstantChangeCancelsIt) {
    EXPECT_EQ(view_->defaultFOV, 60.0f);
    view_->SetFieldOfView(70.0f, 0.2f);
    Frames(5, 0.02f);
    EXPECT_GT(view_->fieldOfView, 60.0f);
    EXPECT_LT(view_->fieldOfView, 70.0f);
    Frames(10, 0.02f);
    EXPECT_EQ(view_->fieldOfView, 70.0f);

    view_->ResetFieldOfView(0.2f);
    Frames(3, 0.02f);
    view_->SetFieldOfView(90.0f, 0.0f);
    EXPECT_EQ(view_->fieldOfView, 90.0f);
    Frames(20, 0.02f);
    EXPECT_EQ(view_->fieldOfView, 90.0f) << "the running reset was stopped";
    view_->ResetFieldOfView();
    EXPECT_EQ(view_->fieldOfView, 60.0f);
}

}  // namespace
