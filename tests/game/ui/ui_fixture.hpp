#pragma once
// A UI root with a canvas and plain screens of the given types under it, and the frames
// that run its fades.
#include <initializer_list>
#include <map>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "support/game/services_fixture.hpp"

namespace testing_support {

class UiTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root_ = Create("UI");
    }

    // Screens first, then the root's component, which registers them as it awakes.
    template <class Screen = game::GameScreen>
    Screen* AddScreen(game::GameScreenType type, const std::string& name) {
        engine::SceneObject* object = Create(name, root_->transform());
        object->AddComponent<engine::CanvasGroup>();
        auto* screen = object->AddComponent<Screen>();
        screen->type = type;
        return screen;
    }

    game::GameUI* MakeRoot() {
        ui_ = root_->AddComponent<game::GameUI>();
        return ui_;
    }

    // The screens' fades last 0.1 s of real time.
    void FinishFades() { Frames(10); }

    engine::SceneObject* root_ = nullptr;
    game::GameUI* ui_ = nullptr;
};

}  // namespace testing_support
