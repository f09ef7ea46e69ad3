#pragma once
// A game scene's camera rig: the real camera, the director with its shaker, and helpers to
// make virtual cameras at a pose. What the cameras read of the player and the level comes
// from stand-ins the test sets: the player's record (`target_`) and the level (`level_`).
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"
#include "game/presentation/camera/i_level_view.hpp"
#include "game/presentation/camera/static_camera.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

// The player's side: writes the record as the test left it and keeps the view's requests.
class FakeCameraTarget final : public game::ICameraTargetSource {
  public:
    game::CameraTarget record;
    bool clearAllowed = true;                                  // the detector's cooldown is over
    std::optional<game::CameraTarget::AimTarget> nearestPawn;  // a switch moves the target to it
    std::optional<float> turnedTo;                             // the latest body turn asked for

    void WriteCameraTarget(game::CameraTarget& target) const override {
        target = record;
        if (target.detector) target.detector->nearestPawn = nearestPawn.has_value();
    }
    void TurnBody(float yaw) override { turnedTo = yaw; }
    bool ClearAimTarget() override {
        if (!clearAllowed) return false;
        if (record.detector) record.detector->target.reset();
        return true;
    }
    void SwitchAimTargetToNearest() override {
        if (record.detector && nearestPawn) record.detector->target = *nearestPawn;
    }
};

class FakeLevelView final : public game::ILevelView {
  public:
    std::function<engine::Vector3(float)> path;  // none: the origin everywhere
    std::vector<engine::Ref<game::VirtualCamera>> levelCompleteCameras;
    std::optional<engine::Vector3> helicopterPivot;

    engine::Vector3 GetPathPositionAtLevelTime(float levelTime) const override {
        return path ? path(levelTime) : engine::Vector3(0.0f);
    }
    std::span<const engine::Ref<game::VirtualCamera>> LevelCompleteCameras() const override {
        return levelCompleteCameras;
    }
    std::optional<engine::Vector3> HelicopterPivotPoint() const override { return helicopterPivot; }
};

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
        game::CameraSources::SetTargetSource(&target_);
        game::CameraSources::SetLevelView(&level_);
    }

    template <class T = game::StaticCamera>
    T* MakeCamera(const char* name, engine::Vector3 position,
                  engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0)) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<T>();
    }

    // A player standing at the position, with nothing but its root.
    game::CameraTarget& PlaceTarget(engine::Vector3 position) {
        target_.record.present = true;
        target_.record.position = position;
        return target_.record;
    }

    engine::Vector3 RealPosition() const { return camera_->transform()->position(); }

    engine::Camera* camera_ = nullptr;
    game::CameraShaker* shaker_ = nullptr;
    game::CameraSystem* director_ = nullptr;
    FakeCameraTarget target_;
    FakeLevelView level_;
};

}  // namespace testing_support
