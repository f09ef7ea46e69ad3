#pragma once
// An interface root on a 1080 x 1920 screen matched one to one (canvas units are pixels),
// with the scene camera at the origin looking along +z, and widgets made in code under it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "support/game/services_fixture.hpp"
#include "support/trigger_controller.hpp"

namespace hud_test {

class HudTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Screen::SetResolution(1080, 1920, true);
        engine::SceneObject* cameraObject = Create("Main Camera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        director_ = Create("CameraSystem")->AddComponent<game::CameraSystem>();
        director_->camera = camera_;
        root_ = Create("GameUI");
        canvas_ = root_->AddComponent<engine::Canvas>();
        canvas_->referenceResolution = {1080.0f, 1920.0f};
        canvas_->Refresh();
    }
    void TearDown() override {
        ServicesTest::TearDown();
        engine::Screen::Reset();
    }

    // A rectangle under the parent (the canvas when null), anchored at the given point.
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr,
                                engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 position = {0, 0}) {
        auto* r = Create(name, parent ? parent : root_->transform())->AddComponent<engine::RectTransform>();
        r->SetAnchorMin(anchor);
        r->SetAnchorMax(anchor);
        r->SetAnchoredPosition(position);
        return r;
    }

    static std::shared_ptr<engine::AnimatorController> TriggerController(
        const std::vector<std::string>& triggers) {
        return testing_support::TriggerController(triggers);
    }
    static const std::string& State(const engine::Animator& animator) {
        return testing_support::State(animator);
    }

    engine::Camera* camera_ = nullptr;
    game::CameraSystem* director_ = nullptr;
    engine::SceneObject* root_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace hud_test
