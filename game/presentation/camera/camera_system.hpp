#pragma once
// The camera director. The game renders through one real camera; what it shows comes from
// the current virtual camera, which the director lets move itself after each frame and
// copies, with the camera shake, onto the real camera. A switch cuts at once or blends from
// wherever the real camera is toward the new virtual camera along an easing curve.
#include "engine/core/animation_curve.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/game_camera_type.hpp"

namespace game {

class VirtualCamera;
class FirstPersonCamera;
class GameOverCamera;
class LevelCompleteCamera;
class OrbitingCamera;
class SpeedLinesEffect;

class CameraSystem final : public engine::Component {
  public:
    static constexpr float DEFAULT_TRANSITION_DURATION = 0.75f;
    // The first-person eye height, at which the level-complete camera follows the player.
    static constexpr float PLAYER_EYE_HEIGHT = 1.59f;

    struct CommonCurves {
        engine::AnimationCurve defaultCurve;
        engine::AnimationCurve levelCompleteCurve;

        CommonCurves();
        void Describe(engine::Fields& f);
    };

    struct CommonCameras {
        engine::Ref<VirtualCamera> firstPerson;
        engine::Ref<VirtualCamera> mainMenu;
        engine::Ref<VirtualCamera> introMainMenu;
        engine::Ref<GameOverCamera> gameOver;
        engine::Ref<LevelCompleteCamera> levelComplete;
        engine::Ref<OrbitingCamera> cutsceneCamera;

        void Describe(engine::Fields& f);
    };

    // The newest director.
    static CameraSystem* I;

    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraShaker> shaker;
    engine::Ref<engine::Transform> focusPoint;
    CommonCurves curves;
    CommonCameras cameras;
    engine::Ref<SpeedLinesEffect> speedLines;  // the screen's speed lines, for the zipline ride

    engine::Camera* Camera() const { return camera.get(); }
    CameraShaker* Shaker() const { return shaker.get(); }
    engine::Transform* FocusPoint() const { return focusPoint.get(); }
    const CommonCurves& TransitionCurves() const { return curves; }
    const CommonCameras& Cameras() const { return cameras; }
    SpeedLinesEffect* SpeedLines() const { return speedLines.get(); }
    // The common first-person camera, none when the scene holds another kind there.
    FirstPersonCamera* FirstPerson() const;
    VirtualCamera* currentVirtualCamera() const { return currentVirtualCamera_.get(); }
    bool transitioning() const { return transitioning_; }
    bool setupDone() const { return setupDone_; }

    // Enables the director; until then its after-frame pass does nothing.
    void Setup() { setupDone_ = true; }
    void SetCameraByType(GameCameraType type, float transitionDuration = DEFAULT_TRANSITION_DURATION);
    // The level-complete camera always blends along the level-complete curve.
    void SetCameraByType(GameCameraType type, const engine::AnimationCurve& curve,
                         float transitionDuration = DEFAULT_TRANSITION_DURATION);
    void SetVirtualCamera(VirtualCamera* targetCamera,
                          float transitionDuration = DEFAULT_TRANSITION_DURATION);
    // Makes the target current and cuts (a duration of 0 or less) or blends to it.
    void SetVirtualCamera(VirtualCamera* targetCamera, const engine::AnimationCurve& curve,
                          float transitionDuration = DEFAULT_TRANSITION_DURATION);
    void StopTransitionCoroutine();

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    VirtualCamera* LevelCompleteCameraOfLevel() const;
    engine::Sequence TransitionSequence(engine::AnimationCurve curve, float duration);

    engine::Ref<VirtualCamera> currentVirtualCamera_;
    engine::SequenceHandle transitionCo_;
    bool transitioning_ = false;
    bool setupDone_ = false;
};

}  // namespace game
