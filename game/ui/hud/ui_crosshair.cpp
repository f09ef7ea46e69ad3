#include "game/ui/hud/ui_crosshair.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;
using engine::Vector2;
using engine::Vector3;

namespace {
[[maybe_unused]] const bool UI_CROSSHAIR_REGISTERED =
    engine::ComponentTypes::Register<UICrosshair>("UICrosshair");
}  // namespace

void UICrosshair::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("rect", rect);
    f("canvasGroup", canvasGroup);
    f("contentHolder", contentHolder);
    f("attackSizeIncrease", attackSizeIncrease);
    f("crosshairPieceImages", crosshairPieceImages);
    f("crosshairDotGroup", crosshairDotGroup);
    f("dotFadeTime", dotFadeTime);
}

void UICrosshair::Awake() {
    crosshairPieces.clear();
    for (const engine::Ref<engine::Image>& image : crosshairPieceImages) {
        if (!image) continue;
        Vector2 base = image->rectTransform()->anchoredPosition();
        crosshairPieces.push_back({image, base, base * 2.0f});
    }
}

void UICrosshair::LateUpdate() {
    if (GameConfig().controlsAutoMovement == 0 && Player::I && Player::I->physics)
        inaccuracy = Player::I->physics->GetSpeedPercentage();
    float spread = math::Clamp01(inaccuracy);
    float step = math::Clamp01(engine::Time::deltaTime() * PIECE_SPEED);
    for (const CrosshairPiece& piece : crosshairPieces) {
        if (!piece.image) continue;
        engine::RectTransform* pieceRect = piece.image->rectTransform();
        Vector2 target = piece.basePosition + (piece.openPosition - piece.basePosition) * spread;
        pieceRect->SetAnchoredPosition(math::Lerp(pieceRect->anchoredPosition(), target, step));
    }
}

bool UICrosshair::CanvasPoint(const Vector3& worldPoint, Vector2& point) const {
    engine::Camera* camera = HudHost::SceneCamera();
    engine::RectTransform* canvasRect = HudHost::CanvasRect(this);
    if (!camera || !canvasRect) return false;
    point = UIExt::WorldToCanvas(worldPoint, *camera, *canvasRect, nullptr, false);
    return true;
}

void UICrosshair::Show(bool shown) {
    if (contentHolder) contentHolder->SetActive(shown);
}

float UICrosshair::Alpha() const {
    return canvasGroup ? canvasGroup->alpha() : 0.0f;
}

void UICrosshair::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void UICrosshair::StopRoutine() {
    if (changeTargetRoutine) engine::Engine::Current().routines().Stop(changeTargetRoutine);
    changeTargetRoutine = {};
}

void UICrosshair::GotoWorldPoint(Vector3 worldPoint, float alpha, float movementDuration) {
    lockedOnPawn = false;
    StopRoutine();
    if (movementDuration > 0.0f) {
        changeTargetRoutine = StartRoutine(MoveSequence(worldPoint, alpha, movementDuration));
        return;
    }
    Vector2 point;
    if (rect && CanvasPoint(worldPoint, point)) rect->SetAnchoredPosition(point);
    SetAlpha(alpha);
}

engine::Sequence UICrosshair::MoveSequence(Vector3 worldPoint, float alpha, float duration) {
    if (!rect) co_return;
    Vector2 start = rect->anchoredPosition();
    float startAlpha = Alpha();
    Vector2 end = start;
    CanvasPoint(worldPoint, end);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        float e = Curves::easeOut.Evaluate(t);
        rect->SetAnchoredPosition(start + (end - start) * math::Clamp01(e));
        SetAlpha(math::LerpUnclamped(startAlpha, alpha, e));
        co_yield nullptr;
    }
}

void UICrosshair::RefreshTarget() {
    lockedOnPawn = true;
    StopRoutine();
    changeTargetRoutine = StartRoutine(LockSequence());
}

engine::Sequence UICrosshair::LockSequence() {
    if (!rect) co_return;
    Vector2 start = rect->anchoredPosition();
    float startAlpha = Alpha();
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / LOCK_SECONDS;
        float e = Curves::easeOut.Evaluate(t);
        Vector2 end = start;
        CanvasPoint(targetWorldPosition, end);
        rect->SetAnchoredPosition(start + (end - start) * math::Clamp01(e));
        SetAlpha(math::LerpUnclamped(startAlpha, 1.0f, e));
        co_yield nullptr;
    }
    while (true) {
        Vector2 point;
        if (CanvasPoint(targetWorldPosition, point)) rect->SetAnchoredPosition(point);
        co_yield nullptr;
    }
}

void UICrosshair::GotoCenter() {
    engine::Camera* camera = HudHost::SceneCamera();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    GotoWorldPoint(eye->position() + eye->forward(), defaultAlpha, CENTER_SECONDS);
}

void UICrosshair::Attack() {
    for (const CrosshairPiece& piece : crosshairPieces) {
        if (!piece.image) continue;
        engine::RectTransform* pieceRect = piece.image->rectTransform();
        Vector2 position = pieceRect->anchoredPosition();
        if (glm::length(position) > 0.0f)
            pieceRect->SetAnchoredPosition(position + math::Normalize(position) * attackSizeIncrease);
    }
}

}  // namespace game
