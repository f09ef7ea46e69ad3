#pragma once
// A game scene's camera rig: the real camera, the director with its shaker, and helpers to
// make virtual cameras at a pose.
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/static_camera.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

class CameraTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* real = Create("Main Camera");
        camera_ = real->AddComponent<engine::Camera>();
        shaker_ = real->AddComponent<game::CameraShaker>();
        director_ = Create("CameraSystem")->AddComponent<game::CameraSystem>();
        director_->camera = camera_;
        director_->shaker = shaker_;
    }

    template <class T = game::StaticCamera>
    T* MakeCamera(const char* name, engine::Vector3 position,
                  engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0)) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<T>();
    }

    engine::Vector3 RealPosition() const { return camera_->transform()->position(); }

    engine::Camera* camera_ = nullptr;
    game::CameraShaker* shaker_ = nullptr;
    game::CameraSystem* director_ = nullptr;
};

}  // namespace testing_support
