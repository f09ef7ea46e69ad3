/*
 * Tests the aiming crosshair and the rescue marker by comparing their canvas positions with the
 * projection of the world points they are sent to. RefreshTarget locks the crosshair on
 * targetWorldPosition, which it then follows frame by frame; GotoWorldPoint ends the lock and
 * moves it to a fixed point, at once or over a duration. The spread of its four pieces depends on
 * the inaccuracy and on attacks instead. Most checks hold only after a certain number of frames,
 * so the Frames calls are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/ui/hud/ui_corgi_rescue_crosshair.hpp"
#include "game/ui/hud/ui_crosshair.hpp"
#include "hud_fixture.hpp"

namespace hud_test {

using engine::Vector2;
using engine::Vector3;

class CrosshairTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        // The controls write the spread themselves while the game runs by itself.
        SetRemoteValues({{"controlsAutoMovement", 1}});
        engine::SceneObject* object = Create("Crosshair", root_->transform());
        // Kept inactive until the rect, the canvas group and the four images are assigned, because
        // the component builds crosshairPieces from them.
        object->SetActive(false);
        rect_ = object->AddComponent<engine::RectTransform>();
        group_ = object->AddComponent<engine::CanvasGroup>();
        crosshair_ = object->AddComponent<game::UICrosshair>();
        crosshair_->rect = rect_;
        crosshair_->canvasGroup = group_;
        // One piece on each side of the centre, 20 units out. The index order matters to the
        // tests: 1 is the piece at positive x, 3 the one at negative x.
        const Vector2 bases[] = {{0, 20}, {20, 0}, {0, -20}, {-20, 0}};
        for (int i = 0; i < 4; ++i) {
            engine::RectTransform* piece =
                Rect("Piece" + std::to_string(i), object->transform(), {0.5f, 0.5f}, bases[i]);
            crosshair_->crosshairPieceImages[static_cast<std::size_t>(i)] =
                piece->gameObject()->AddComponent<engine::Image>();
        }
        object->SetActive(true);
        Frames(1);
    }
    Vector2 Piece(int i) const {
        return crosshair_->crosshairPieces[static_cast<std::size_t>(i)]
            .image->rectTransform()
            ->anchoredPosition();
    }
    // Uses the game's own projection, so the tests judge where the crosshair goes, not how a world
    // point is projected.
    Vector2 CanvasPoint(const Vector3& world) const {
        return game::UIExt::WorldToCanvas(world, *camera_, *canvas_->rectTransform(), nullptr);
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    engine::RectTransform* rect_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    game::UICrosshair* crosshair_ = nullptr;
};

TEST_F(CrosshairTest, PiecesSpreadWithInaccuracyAndCloseAgain) {
    struct Case {
        float inaccuracy;
        float factor;  // of the base offsets
    };
    // The factor is 1 plus the inaccuracy held between 0 and 1: 0.5 puts a piece at 30 instead of
    // 20, 4 counts as 1 and gives 40, and -1 counts as 0.
    const Case cases[] = {{1.0f, 2.0f}, {0.0f, 1.0f}, {0.5f, 1.5f}, {4.0f, 2.0f}, {-1.0f, 1.0f}};
    for (const Case& c : cases) {
        crosshair_->inaccuracy = c.inaccuracy;
        Frames(120);
        ExpectNear(Piece(0), Vector2(0, 20) * c.factor);
        ExpectNear(Piece(3), Vector2(-20, 0) * c.factor);
    }
    // The last case left the pieces at rest, so the attack throws piece 1 from 20 to 70 within the
    // call, and it then settles back.
    crosshair_->Attack();
    ExpectNear(Piece(1), {70, 0});
    Frames(120);
    ExpectNear(Piece(1), {20, 0});
}

TEST_F(CrosshairTest, MovesToAWorldPointAtOnceOrOverItsDuration) {
    const Vector3 right(3, 1, 10);
    // Takes a lock first, so that there is one for GotoWorldPoint to end.
    crosshair_->RefreshTarget();
    crosshair_->GotoWorldPoint(right, 0.6f, 0.0f);
    EXPECT_FALSE(crosshair_->lockedOnPawn);
    ExpectNear(rect_->anchoredPosition(), CanvasPoint(right));
    EXPECT_FLOAT_EQ(group_->alpha(), 0.6f);
    Frames(30);  // no lock keeps pulling it
    ExpectNear(rect_->anchoredPosition(), CanvasPoint(right));

    const Vector3 left(-3, -1, 10);
    // The arguments are the point, the alpha to reach and the duration. At 60 frames a second 0.3
    // s is 18 frames: after 10 the crosshair is still on its way, after 20 it has arrived and
    // faded out.
    crosshair_->GotoWorldPoint(left, 0.0f, 0.3f);
    Frames(10);
    EXPECT_GT(rect_->anchoredPosition().x, CanvasPoint(left).x + 1.0f);
    EXPECT_GT(group_->alpha(), 0.0f);
    Frames(10);
    ExpectNear(rect_->anchoredPosition(), CanvasPoint(left));
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
}

TEST_F(CrosshairTest, ALockFollowsItsTargetUntilTheNextMove) {
    crosshair_->targetWorldPosition = Vector3(2, 0, 10);
    crosshair_->RefreshTarget();
    EXPECT_TRUE(crosshair_->lockedOnPawn);
    Frames(25);
    ExpectNear(rect_->anchoredPosition(), CanvasPoint({2, 0, 10}));
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    // While locked, a new position is followed without another RefreshTarget.
    crosshair_->targetWorldPosition = Vector3(-1, 2, 10);
    Frames(2);
    ExpectNear(rect_->anchoredPosition(), CanvasPoint({-1, 2, 10}));

    crosshair_->GotoWorldPoint({0, 0, 10}, 1.0f, 0.0f);
    // Changed after the lock has ended, so it must have no effect: the crosshair stays at the
    // canvas centre, where the point straight ahead projects.
    crosshair_->targetWorldPosition = Vector3(4, 4, 10);
    Frames(5);
    ExpectNear(rect_->anchoredPosition(), {0, 0});
}

TEST_F(CrosshairTest, APointBehindTheCameraLeavesTheScreen) {
    crosshair_->GotoWorldPoint({0, 0, -10}, 1.0f, 0.0f);
    // The point is parked 100 canvas sizes away. Coordinates that large are coarse in a float, so
    // the tolerance is 1 instead of 0.01.
    ExpectNear(rect_->anchoredPosition(), canvas_->size() * -100.0f, 1.0f);
}

TEST_F(CrosshairTest, TheRescueMarkerGlidesToItsTargetAndKeepsItWhenGivenNone) {
    engine::SceneObject* object = Create("Rescue", root_->transform());
    auto* marker = object->AddComponent<game::UICorgiRescueCrosshair>();
    marker->rect = object->AddComponent<engine::RectTransform>();
    engine::SceneObject* drone = Create("Drone");
    drone->transform()->SetPosition({2, 1, 10});
    marker->UpdateTarget(drone->transform());
    // A single frame has to leave the marker strictly between the centre and the target, which
    // rules out a jump.
    Frames(1);
    Vector2 first = marker->rect->anchoredPosition();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, CanvasPoint({2, 1, 10}).x);
    // Null must not drop the drone: the marker still arrives at its position.
    marker->UpdateTarget(nullptr);
    Frames(60);
    ExpectNear(marker->rect->anchoredPosition(), CanvasPoint({2, 1, 10}));
}

}  // namespace hud_test
