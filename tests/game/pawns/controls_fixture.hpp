#pragma once
// The player with its touch controls and combat part, fed by a scripted finger source on a
// 1000 x 2000 pixel screen, with an interface that records what the controls show.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/render/camera.hpp"
#include "game/pawns/controls/controls_screen.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "pawn_fixture.hpp"

namespace controls_test {

constexpr float SCREEN_WIDTH = 1000.0f;
constexpr float SCREEN_HEIGHT = 2000.0f;

struct RecordingScreen : game::IControlsScreen {
    bool panelOpen = false;
    bool joystickShown = false;
    engine::Vector2 knob{0.0f};
    bool crosshairShown = true;
    float alpha = 1.0f;
    float inaccuracy = 0.0f;
    engine::Vector3 crosshairPoint{0.0f};

    bool IsDeveloperPanelOpen() const override { return panelOpen; }
    void EnableMoveJoystick(engine::Vector2 pixels) override {
        joystickShown = true;
        knob = pixels;
    }
    void UpdateMovementJoystick(engine::Vector2 pixels) override { knob = pixels; }
    void DisableMoveJoystick() override { joystickShown = false; }
    void ShowCrosshair(bool shown) override { crosshairShown = shown; }
    float CrosshairAlpha() const override { return alpha; }
    void SetCrosshairAlpha(float value) override { alpha = value; }
    void SetCrosshairInaccuracy(float value) override { inaccuracy = value; }
    void CrosshairGotoWorldPoint(engine::Vector3 point, float value, float) override {
        crosshairPoint = point;
        alpha = value;
    }
};

// Combat controls that write down every event they hear, by finger.
struct RecordingCombat : game::CombatControls {
    std::vector<std::string> events;

    void Holding(game::TouchData& t) override { Note("hold", t); }
    void OnPressed(game::TouchData& t) override { Note("press", t); }
    void OnReleased(game::TouchData& t) override { Note("release", t); }
    void OnTapped(game::TouchData& t) override { Note("tap", t); }
    void Note(const std::string& what, const game::TouchData& t) {
        events.push_back(what + " " + std::to_string(t.touch.fingerId));
    }
    int Count(const std::string& event) const;
};

class ControlsTest : public pawns_test::PawnTest {
  protected:
    void SetUp() override;
    // More parts on the player before it wakes.
    virtual void AddPlayerParts(engine::SceneObject*) {}

    // Replaces the scheme's combat controls with a recording one.
    RecordingCombat& RecordCombat();

    pawns_test::Humanoid player_;
    game::PlayerControls* controls_ = nullptr;
    game::PlayerCombatSystem* combat_ = nullptr;
    engine::ScriptedInput* feed_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<RecordingScreen> screen_;
};

}  // namespace controls_test
