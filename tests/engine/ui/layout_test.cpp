/*
 * Places rectangles on the fixture's 1000 x 2000 canvas and compares their world corners, in
 * screen pixels, with positions worked out by hand. The tests go from anchors, pivot and
 * stretching to the canvas scale and on to turning screen points back into local ones. Those that
 * change the screen need a Refresh or a frame before the canvas matches it.
 */
#include <gtest/gtest.h>

#include "engine/platform/screen.hpp"
#include "engine/scene/transform.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using ui_test::CanvasTest;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CanvasTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // Top-right corner anchor, pivot at its own top right, 200 x 100, 10 in from both edges.
    auto* r = Rect("badge", {1, 1}, {1, 1}, {200, 100});
    r->SetPivot({1, 1});
    r->SetAnchoredPosition({-10, -10});
    auto corners = r->GetWorldCorners();
    // The anchor is the canvas corner (1000, 2000), so the top right lies at (990, 1990) and the
    // bottom left 200 x 100 further in. Corner 0 is the bottom left, corner 2 the top right.
    ExpectNear(corners[0], {790, 1890, 0});
    ExpectNear(corners[2], {990, 1990, 0});
    EXPECT_EQ(r->anchoredPosition(), Vector2(-10, -10));
}

TEST_F(CanvasTest, StretchedChildrenFollowTheirParentAndKeepAnchoredPositions) {
    auto* panel = Rect("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    auto* bar = Rect("bar", {0, 0}, {1, 0}, {-20, 50}, {0, 30}, panel);  // full width less 20, 30 up
    EXPECT_FLOAT_EQ(bar->rect().width, 380.0f);
    panel->SetSizeDelta({600, 400});
    EXPECT_FLOAT_EQ(bar->rect().width, 580.0f);
    EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 30));
    // The panel spans 200 to 800 across and starts at 800 in height. The bar, 580 x 50, is centred
    // at (500, 830), which puts its corner at (210, 805).
    ExpectNear(bar->GetWorldCorners()[0], {500 - 290, 1000 - 200 + 30 - 25, 0});
}

TEST_F(CanvasTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* r = Rect("icon", {0, 0}, {0, 0}, {50, 50}, {100, 100});
    r->transform()->SetLocalPosition(r->transform()->localPosition() + Vector3(5, 0, 0));
    EXPECT_EQ(r->anchoredPosition(), Vector2(105, 100));
}

TEST_F(CanvasTest, ScaleFollowsTheScreenByWidthHeightOrBoth) {
    struct Case {
        float match, expectedScale;
    };
    engine::Screen::SetResolution(2000, 2000, true);  // twice as wide, as tall
    // The width ratio is 2 and the height ratio 1. Halfway between them is the geometric mean, the
    // square root of 2, not 1.5.
    for (Case c : {Case{0, 2}, Case{1, 1}, Case{0.5f, 1.41421356f}}) {
        canvas->matchWidthOrHeight = c.match;
        canvas->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f) << c.match;
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), 2000.0f, 1e-2f);
        ExpectNear(canvas->rectTransform()->GetWorldCorners()[2], {2000, 2000, 0});
    }
}

// Code reading corners in a frame after the screen changed sees the new layout, with no touch
// or conversion having laid the canvas out first.
TEST_F(CanvasTest, AFrameAfterTheScreenChangesTheCanvasesFollowIt) {
    auto* full = Rect("full", {0, 0}, {1, 1}, {0, 0});
    canvas->matchWidthOrHeight = 0;
    Frames(1);
    engine::Screen::SetResolution(800, 1600, true);
    Frames(1);
    ExpectNear(full->GetWorldCorners()[2], {800, 1600, 0});
}

TEST_F(CanvasTest, ScreenPointToLocalPointInARotatedScaledRectangle) {
    auto* r = Rect("dial", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {100, 0});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    r->transform()->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The centre is at (600, 1000), so the point lies 20 above it. Undoing the quarter turn makes
    // that 20 along local x, and undoing the scale makes it 10.
    ASSERT_TRUE(engine::RectTransform::ScreenPointToLocalPointInRectangle(*r, {600, 1020}, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Half the height is 50 x 2 = 100 pixels, so the edge is at 1100.
    EXPECT_TRUE(r->ContainsScreenPoint({600, 1090}));
    EXPECT_FALSE(r->ContainsScreenPoint({600, 1110}));
}

TEST_F(CanvasTest, PointsOutsideAnyCanvasHaveNoLocalPoint) {
    auto* loose = Create("loose")->AddComponent<engine::RectTransform>();
    Vector2 local;
    EXPECT_FALSE(engine::RectTransform::ScreenPointToLocalPointInRectangle(*loose, {0, 0}, local));
}

}  // namespace
