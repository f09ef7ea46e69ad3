#pragma once
// The combat controls of a mounted weapon. Dragging a finger moves a crosshair around the
// screen's centre; at the edge of its box the first-person view turns instead. A finger held
// past a tap fires at the crosshair's world target whenever the combat lock is free; a tap
// moves the crosshair to the tapped point (inside the box) and fires once.
#include <memory>

#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/controls/combat_controls.hpp"

namespace game {

class AimCombatControls : public CombatControls {
  public:
    static constexpr float CROSSHAIR_FADE_DURATION = 0.1f;
    static constexpr float TARGET_DISTANCE = 10.0f;   // the aim point, along the aim direction
    static constexpr float TAP_SHOW_DURATION = 0.3f;  // a tap's crosshair stays this long

    bool tapped = false;          // the current touch was a tap
    bool resetCrosshair = false;  // recentres on each press and fades in and out
    bool initialTouchDetected = false;
    float aspectRatio = 1.0f;
    float clampWidth = 0.0f;  // half-size of the crosshair's box, pixels
    float clampHeight = 0.0f;
    float cameraClampWidth = 0.0f;  // limits of the view's yaw and pitch offsets, degrees
    float cameraClampHeight = 0.0f;
    engine::Vector3 screenSize{0.0f};
    engine::Vector3 offset{0.0f};  // the crosshair from the screen's centre, pixels
    engine::Vector3 initialOffset{0.0f};
    engine::Vector3 targetDirection{0.0f, 0.0f, 1.0f};
    engine::Vector3 targetPosition{0.0f};

    engine::Vector3 TargetDirection() const { return targetDirection; }
    engine::Vector3 TargetPosition() const { return targetPosition; }

    void Setup(ControlsBase* owner) override;
    void Holding(TouchData& touch) override;
    void OnPressed(TouchData& touch) override;
    void OnReleased(TouchData& touch) override;
    void OnTapped(TouchData& touch) override;

    // The touch can no longer become a tap.
    bool TapMissed(const TouchData& touch) const;
    void UpdateTarget();
    engine::Sequence FadeCrosshair(float startAlpha, float targetAlpha);

  private:
    engine::Sequence PressSequence(std::shared_ptr<TouchData> touch);
    engine::Sequence TapSequence();
    // Turns the view by the part of the offset beyond the box on one axis and keeps the
    // crosshair on the edge; true when it did.
    bool ClampAxis(float& value, float limit, float& cameraOffset, float cameraLimit, float sign) const;
    void RestartSlot(engine::SequenceHandle& slot, engine::Sequence sequence);

    engine::SequenceHandle pressedSequenceCo_;
    engine::SequenceHandle releasedSequenceCo_;
};

}  // namespace game
