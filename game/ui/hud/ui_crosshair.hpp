#pragma once
// The aiming crosshair of the aim controls: four pieces that spread apart with the player's
// speed and close when the player stands, and a body that moves to the aimed world point and
// fades. It is free, moving to a point, or locked on a followed point; a new move or lock
// always stops the one before. Everything runs on game time.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class UICrosshair final : public engine::Component {
  public:
    static constexpr float PIECE_SPEED = 15.0f;  // share of the way a piece closes per second
    static constexpr float LOCK_SECONDS = 0.3f;
    static constexpr float CENTER_SECONDS = 0.3f;

    struct CrosshairPiece {
        engine::Ref<engine::Image> image;
        engine::Vector2 basePosition{0.0f};  // as authored
        engine::Vector2 openPosition{0.0f};  // twice the base position
    };

    // Authored.
    engine::Ref<engine::RectTransform> rect;  // anchored at the canvas centre
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SceneObject> contentHolder;
    float attackSizeIncrease = 50.0f;
    std::vector<engine::Ref<engine::Image>> crosshairPieceImages{4};
    engine::Ref<engine::CanvasGroup> crosshairDotGroup;
    float dotFadeTime = 0.0f;

    // Run time.
    float defaultAlpha = 0.0f;
    float inaccuracy = 0.0f;  // 0 closed, 1 fully open
    bool lockedOnPawn = false;
    engine::Vector3 targetWorldPosition{0.0f};
    engine::SequenceHandle changeTargetRoutine;
    std::vector<CrosshairPiece> crosshairPieces;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    // The spread follows the player's speed unless the game runs itself.
    void LateUpdate() override;

    // At once for a duration of 0 or less.
    void GotoWorldPoint(engine::Vector3 worldPoint, float alpha, float movementDuration);
    // Locks onto targetWorldPosition and keeps following it.
    void RefreshTarget();
    // One unit straight ahead of the scene camera, at the default alpha.
    void GotoCenter();
    // Pushes every piece outward; the spread pulls them back.
    void Attack();
    // The content holder's activity; the alpha is the group's.
    void Show(bool shown);
    float Alpha() const;
    void SetAlpha(float alpha);

  private:
    // False without a scene camera or a canvas.
    bool CanvasPoint(const engine::Vector3& worldPoint, engine::Vector2& point) const;
    void StopRoutine();
    engine::Sequence MoveSequence(engine::Vector3 worldPoint, float alpha, float duration);
    engine::Sequence LockSequence();
};

}  // namespace game
