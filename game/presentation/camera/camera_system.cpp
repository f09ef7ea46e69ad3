#include "game/presentation/camera/camera_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/game_over_camera.hpp"
#include "game/presentation/camera/i_level_view.hpp"
#include "game/presentation/camera/level_complete_camera.hpp"
#include "game/presentation/camera/virtual_camera.hpp"
#include "game/presentation/effects/speed_lines_effect.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<CameraSystem>("CameraSystem");
}  // namespace

CameraSystem* CameraSystem::I = nullptr;

CameraSystem::CommonCurves::CommonCurves()
    : defaultCurve(Curves::CreateSmooth(1.0f)), levelCompleteCurve(Curves::CreateSmooth(1.0f)) {}

void CameraSystem::CommonCurves::Describe(engine::Fields& f) {
    f("defaultCurve", defaultCurve);
    f("levelCompleteCurve", levelCompleteCurve);
}

void CameraSystem::CommonCameras::Describe(engine::Fields& f) {
    f("firstPerson", firstPerson);
    f("mainMenu", mainMenu);
    f("introMainMenu", introMainMenu);
    f("gameOver", gameOver);
    f("levelComplete", levelComplete);
    f("cutsceneCamera", cutsceneCamera);
}

void CameraSystem::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("camera", camera);
    f("shaker", shaker);
    f("focusPoint", focusPoint);
    f("curves", curves);
    f("cameras", cameras);
    f("speedLines", speedLines);
}

void CameraSystem::Awake() {
    I = this;
}

void CameraSystem::OnDestroy() {
    if (I == this) I = nullptr;
}

FirstPersonCamera* CameraSystem::FirstPerson() const {
    return dynamic_cast<FirstPersonCamera*>(cameras.firstPerson.get());
}

void CameraSystem::SetCameraByType(GameCameraType type, float transitionDuration) {
    SetCameraByType(type, curves.defaultCurve, transitionDuration);
}

void CameraSystem::SetCameraByType(GameCameraType type, const engine::AnimationCurve& curve,
                                   float transitionDuration) {
    switch (type) {
        case GameCameraType::FirstPerson:
            SetVirtualCamera(cameras.firstPerson.get(), curve, transitionDuration);
            break;
        case GameCameraType::MainMenu:
            SetVirtualCamera(cameras.mainMenu.get(), curve, transitionDuration);
            break;
        case GameCameraType::GameOver:
            SetVirtualCamera(cameras.gameOver.get(), curve, transitionDuration);
            break;
        case GameCameraType::LevelComplete:
            SetVirtualCamera(LevelCompleteCameraOfLevel(), curves.levelCompleteCurve, transitionDuration);
            break;
        case GameCameraType::MainMenuIntro:
            SetVirtualCamera(cameras.introMainMenu.get(), curve, transitionDuration);
            break;
        case GameCameraType::Cutscene:
            SetVirtualCamera(cameras.cutsceneCamera.get(), curve, transitionDuration);
            break;
    }
}

VirtualCamera* CameraSystem::LevelCompleteCameraOfLevel() const {
    if (const ILevelView* level = CameraSources::LevelView()) {
        if (VirtualCamera* picked = CollectionExt::GetRandomOrDefault(level->LevelCompleteCameras()).get()) {
            return picked;
        }
    }
    LevelCompleteCamera* common = cameras.levelComplete.get();
    const CameraTarget& target = CameraSources::WriteTarget();
    if (common && target.present) {
        common->follow.followTargetPoint = target.position + engine::Vector3(0.0f, PLAYER_EYE_HEIGHT, 0.0f);
    }
    return common;
}

void CameraSystem::SetVirtualCamera(VirtualCamera* targetCamera, float transitionDuration) {
    SetVirtualCamera(targetCamera, curves.defaultCurve, transitionDuration);
}

void CameraSystem::SetVirtualCamera(VirtualCamera* targetCamera, const engine::AnimationCurve& curve,
                                    float transitionDuration) {
    if (!targetCamera) return;
    if (VirtualCamera* current = currentVirtualCamera_.get()) current->isCurrentCamera = false;
    currentVirtualCamera_ = targetCamera;
    CameraSources::WriteTarget();
    targetCamera->Activate();
    targetCamera->isCurrentCamera = true;
    StopTransitionCoroutine();
    if (transitionDuration > 0.0f) {
        transitioning_ = true;
        transitionCo_ = StartRoutine(TransitionSequence(curve, transitionDuration));
    }
}

void CameraSystem::StopTransitionCoroutine() {
    if (transitionCo_) engine::Engine::Current().routines().Stop(transitionCo_);
    transitionCo_ = {};
    transitioning_ = false;
}

void CameraSystem::LateUpdate() {
    if (!setupDone_) return;
    VirtualCamera* current = currentVirtualCamera_.get();
    engine::Camera* real = camera.get();
    if (!current || !real) return;
    CameraSources::WriteTarget();
    current->OnLateUpdate();
    if (transitioning_) return;
    engine::Vector3 shakePosition = shaker ? shaker->shakePosition : engine::Vector3(0.0f);
    engine::Quaternion shakeRotation = shaker ? shaker->shakeRotation : engine::math::Identity;
    engine::Transform* pose = current->transform();
    real->transform()->SetPositionAndRotation(pose->position() + shakePosition,
                                              pose->rotation() * shakeRotation);
    real->fieldOfView = current->fieldOfView;
    if (current->nearClipPlane.enabled) real->nearClipPlane = current->nearClipPlane.value;
    if (current->farClipPlane.enabled) real->farClipPlane = current->farClipPlane.value;
}

engine::Sequence CameraSystem::TransitionSequence(engine::AnimationCurve curve, float duration) {
    engine::Camera* real = camera.get();
    if (!real) {
        transitioning_ = false;
        co_return;
    }
    const float startFieldOfView = real->fieldOfView;
    const float startNear = real->nearClipPlane;
    const float startFar = real->farClipPlane;
    const engine::Vector3 startPosition = real->transform()->position();
    const engine::Quaternion startRotation = real->transform()->rotation();
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        float a = curve.Evaluate(t);
        VirtualCamera* target = currentVirtualCamera_.get();
        real = camera.get();
        if (!target || !real) break;
        engine::Vector3 shakePosition = shaker ? shaker->shakePosition : engine::Vector3(0.0f);
        engine::Quaternion shakeRotation = shaker ? shaker->shakeRotation : engine::math::Identity;
        engine::Transform* pose = target->transform();
        real->transform()->SetPositionAndRotation(
            engine::math::LerpUnclamped(startPosition, pose->position(), a) + shakePosition,
            engine::math::SlerpUnclamped(startRotation, pose->rotation(), a) * shakeRotation);
        real->fieldOfView = startFieldOfView + (target->fieldOfView - startFieldOfView) * a;
        if (target->nearClipPlane.enabled)
            real->nearClipPlane = startNear + (target->nearClipPlane.value - startNear) * a;
        if (target->farClipPlane.enabled)
            real->farClipPlane = startFar + (target->farClipPlane.value - startFar) * a;
        co_yield nullptr;
    }
    transitioning_ = false;
}

}  // namespace game
