#include "game/pawns/controls/freeform_controls.hpp"

#include "engine/core/time.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"

namespace game {

namespace {
engine::Vector2 PixelsOf(const TouchData& touch) {
    return engine::Vector2(touch.pixelPosition.x, touch.pixelPosition.y);
}
}  // namespace

void FreeformControls::Setup(PlayerControls* owner) {
    ControlsBase::Setup(owner);
    if (owner) push_ = owner->StartSequence(PushSequence(), weak_from_this());
}

engine::Sequence FreeformControls::PushSequence() {
    // After each physics step, where a frame's push landed at 60 frames a second: the next
    // step's damping and speed limit take it in. Pushed once a frame, a frame longer than a
    // step left every other step unpushed and the run was slower; pushed in the pawn's own
    // step, after the body's, the push would pass the speed limit.
    for (;;) {
        co_yield engine::WaitForFixedUpdate{};
        Push();
    }
}

void FreeformControls::Push() {
    // Only while the frame's touch loop runs: the controls on and unlocked, the pawn on (it
    // is off once dead) and unlocked.
    if (!controls || !controls->enabled() || controls->locker.locked()) return;
    if (!player || !player->enabled() || player->locker.locked()) return;
    PawnPhysics* physics = controls->physics.get();
    if (controls->inputMoving &&
        engine::math::Magnitude(controls->inputVec) > PlayerControls::ANALOG_DEADZONE &&
        !controls->movementLocker.locked() && physics) {
        physics->LocalMove(controls->inputVec, engine::Time::fixedDeltaTime(), 1.0f);
    }
}

void FreeformControls::OnPressed(TouchData& touch) {
    ControlsBase::OnPressed(touch);
    if (!joystickTouch) joystickAppearTime = engine::Time::unscaledTime() + JOYSTICK_APPEAR_DELAY;
}

void FreeformControls::Holding(TouchData& touch) {
    ControlsBase::Holding(touch);
    if (joystickTouch && joystickTouch.get() != &touch) return;
    IControlsScreen* screen = controls->screen.get();
    engine::Vector3 stick = (touch.position - touch.initialPosition) * JOYSTICK_SCALE;
    const float length = engine::math::Magnitude(stick);
    if (length > JOYSTICK_DEADZONE || engine::Time::unscaledTime() > joystickAppearTime) {
        if (!joystickTouch) joystickTouch = controls->touchDictionary[touch.touch.fingerId];
        controls->inputMoving = true;
        if (screen) screen->EnableMoveJoystick(PixelsOf(touch));
    }
    if (length > JOYSTICK_DEADZONE) {
        if (length < JOYSTICK_MIN) stick = engine::math::Normalize(stick) * JOYSTICK_MIN;
        if (length > 1.0f) stick = engine::math::Normalize(stick);
        controls->inputVec.x = stick.x;
        controls->inputVec.z = stick.y;
    } else {
        controls->inputVec = engine::Vector3(0.0f);
    }
    if (screen) screen->UpdateMovementJoystick(PixelsOf(touch));
}

void FreeformControls::OnReleased(TouchData& touch) {
    ControlsBase::OnReleased(touch);
    if (joystickTouch.get() != &touch) return;
    controls->inputMoving = false;
    joystickTouch = nullptr;
    controls->inputVec.x = 0.0f;
    controls->inputVec.z = 0.0f;
    if (controls->screen) controls->screen->DisableMoveJoystick();
}

void FreeformControls::OnSwiped(TouchData&, Direction4 direction, engine::Vector3) {
    PawnTraversalSystem* traversal = player ? player->traversal.get() : nullptr;
    if (!traversal || traversal->type != TraversalType::Normal) return;
    if (NormalTraversalBehaviour* normal = traversal->normalBehaviour()) normal->Dodge(direction);
}

void FreeformControls::Tick() {
    if (player && player->locker.locked()) return;
    ControlsBase::Tick();
}

void FreeformControls::Shutdown() {
    if (controls) controls->StopSequence(push_);
    push_ = {};
    if (controls && controls->screen) controls->screen->DisableMoveJoystick();
}

}  // namespace game
