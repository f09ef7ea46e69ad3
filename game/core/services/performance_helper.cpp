#include "game/core/services/performance_helper.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/coroutine_ext.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PERFORMANCE_HELPER_REGISTERED =
    engine::ComponentTypes::Register<PerformanceHelper>("PerformanceHelper");
}  // namespace

void PerformanceHelper::SetPhysicsEnabled(bool enabled) {
    engine::Physics::SetAutoSimulation(enabled);
}

void PerformanceHelper::Awake() {
    EventManager::onLoadingScreenOpened().Add(this, &PerformanceHelper::OnLoadingScreenOpened);
    EventManager::onLoadingScreenClosing().Add(this, &PerformanceHelper::OnLoadingScreenClosing);
    auto& application = engine::Engine::Current().GetSystem<engine::Application>();
    application.onFocusChanged.Add(this, &PerformanceHelper::OnFocusChanged);
    application.onPauseChanged.Add(this, &PerformanceHelper::OnPauseChanged);
}

void PerformanceHelper::OnDestroy() {
    EventManager::onLoadingScreenOpened().Remove(this, &PerformanceHelper::OnLoadingScreenOpened);
    EventManager::onLoadingScreenClosing().Remove(this, &PerformanceHelper::OnLoadingScreenClosing);
    if (auto* application = engine::Engine::Current().FindSystem<engine::Application>()) {
        application->onFocusChanged.Remove(this, &PerformanceHelper::OnFocusChanged);
        application->onPauseChanged.Remove(this, &PerformanceHelper::OnPauseChanged);
    }
}

void PerformanceHelper::OnLoadingScreenOpened() {
    SetPhysicsEnabled(false);
}
void PerformanceHelper::OnLoadingScreenClosing() {
    SetPhysicsEnabled(true);
}

void PerformanceHelper::OnFocusChanged(bool hasFocus) {
    if (hasFocus) RefreshResolution();
}

void PerformanceHelper::OnPauseChanged(bool paused) {
    if (!paused) RefreshResolution();
}

void PerformanceHelper::RefreshResolution() {
    if (!isActiveAndEnabled()) return;
    CoroutineExt::Restart(refreshResolution, this, RefreshResolutionSequence());
}

// The system may have changed the surface while the game was in the background.
engine::Sequence PerformanceHelper::RefreshResolutionSequence() {
    co_yield CoroutineExt::WaitForEndOfFrame;
    co_yield CoroutineExt::WaitForEndOfFrame;
    engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(),
                                  engine::Screen::fullScreen());
}

}  // namespace game
