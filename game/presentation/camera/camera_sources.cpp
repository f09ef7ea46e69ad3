#include "game/presentation/camera/camera_sources.hpp"

#include "engine/core/static_resets.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"
#include "game/presentation/camera/i_level_view.hpp"

namespace game {

namespace {
struct Sources {
    ICameraTargetSource* target = nullptr;
    const ILevelView* level = nullptr;
    CameraTarget record;
};

Sources& State() {
    static Sources sources;
    return sources;
}

[[maybe_unused]] const bool CAMERA_SOURCES_RESET_REGISTERED =
    engine::StaticResets::Add("CameraSources", &CameraSources::Reset);
}  // namespace

ICameraTargetSource* CameraSources::TargetSource() {
    return State().target;
}

void CameraSources::SetTargetSource(ICameraTargetSource* source) {
    State().target = source;
}

void CameraSources::ClearTargetSource(const ICameraTargetSource* source) {
    Sources& state = State();
    if (!source || state.target != source) return;
    state.target = nullptr;
    state.record = {};
}

const ILevelView* CameraSources::LevelView() {
    return State().level;
}

void CameraSources::SetLevelView(const ILevelView* view) {
    State().level = view;
}

void CameraSources::ClearLevelView(const ILevelView* view) {
    Sources& state = State();
    if (view && state.level == view) state.level = nullptr;
}

const CameraTarget& CameraSources::Target() {
    return State().record;
}

const CameraTarget& CameraSources::WriteTarget() {
    Sources& state = State();
    state.record = {};
    if (state.target) state.target->WriteCameraTarget(state.record);
    return state.record;
}

void CameraSources::Reset() {
    State() = {};
}

}  // namespace game
