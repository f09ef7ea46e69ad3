#include "controls_fixture.hpp"

#include <algorithm>

#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/controls/controls_base.hpp"

namespace controls_test {

int RecordingCombat::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void ControlsTest::SetUp() {
    PawnTest::SetUp();
    engine::Screen::SetResolution(static_cast<int>(SCREEN_WIDTH), static_cast<int>(SCREEN_HEIGHT), false);
    engine::SceneObject* view = Create("Camera");
    view->SetTag("MainCamera");
    view->transform()->SetPosition({0.0f, 1.2f, 0.0f});
    camera_ = view->AddComponent<engine::Camera>();

    player_ = MakeHumanoid("Player", {0, 0, 0}, false, true);
    engine::SceneObject* root = player_.pawn->gameObject();
    combat_ = root->AddComponent<game::PlayerCombatSystem>();
    controls_ = root->AddComponent<game::PlayerControls>();
    AddPlayerParts(root);
    root->SetActive(true);
    player_.health->SetupData(&healthData_);
    screen_ = std::make_shared<RecordingScreen>();
    controls_->screen = screen_;
    feed_ = &engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
}

RecordingCombat& ControlsTest::RecordCombat() {
    auto recording = std::make_shared<RecordingCombat>();
    recording->Setup(controls_->controlScheme.get());
    controls_->controlScheme->combatControls = recording;
    return *recording;
}

}  // namespace controls_test
