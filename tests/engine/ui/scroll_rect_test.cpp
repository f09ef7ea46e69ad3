/*
 * Drags a wide strip of content inside a smaller viewport by calling ScrollRect's drag handlers
 * directly, then reads the content's anchored position. Drag runs a frame after each step and
 * leaves the content held; Release is separate, so a test can look at the content before and after
 * letting go. Only the clamped test sets a movement type, the others use the default.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::PointerEventData;
using engine::ScrollRect;
using engine::Vector2;

// A 400 x 400 viewport in the middle of the screen with content 1200 wide, left edges aligned.
class ScrollRectTest : public ui_test::CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        viewport = Rect("view", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
        content = Rect("content", {0, 0.5f}, {0, 0.5f}, {1200, 400}, {0, 0}, viewport);
        content->SetPivot({0, 0.5f});
        // With anchor and pivot both on the left, x = 0 lines up the left edges and 400 - 1200 =
        // -800 lines up the right ones. Tests rely on this range.
        content->SetAnchoredPosition({0, 0});
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    void Drag(Vector2 from, Vector2 to, int steps) {
        PointerEventData e;
        e.position = from;
        scroll->OnBeginDrag(e);
        for (int i = 1; i <= steps; ++i) {
            e.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            scroll->OnDrag(e);
            Frames(1);
        }
    }
    void Release() {
        PointerEventData e;
        scroll->OnEndDrag(e);
    }
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentOnlyAlongAllowedAxes) {
    Drag({600, 1000}, {400, 1100}, 4);
    // The pointer went 200 left and 100 up; the upward part is dropped because vertical is off.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown) {
    Drag({600, 1000}, {400, 1000}, 4);
    Release();
    float speed = scroll->velocity().x;
    ASSERT_LT(speed, -100.0f);
    float released = content->anchoredPosition().x;
    Frames(10);
    EXPECT_LT(content->anchoredPosition().x, released);
    // Both speeds are negative, so the greater one is the slower glide to the left.
    EXPECT_GT(scroll->velocity().x, speed);
}

TEST_F(ScrollRectTest, ElasticContentStretchesLittleAndSpringsBack) {
    Drag({400, 1000}, {600, 1000}, 4);  // past the left edge
    EXPECT_GT(content->anchoredPosition().x, 0.0f);
    EXPECT_LT(content->anchoredPosition().x, 200.0f);
    Release();
    // Drops what speed the drag left, so the way back is the spring's work.
    scroll->StopMovement();
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheViewport) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({400, 1000}, {600, 1000}, 4);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    Drag({1000, 1000}, {-1000, 1000}, 4);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800.0f);
    // The content is at its right limit, so 10 further left would open a gap of 10, and the offset
    // is what closes it.
    EXPECT_EQ(scroll->CalculateOffset({-10, 0}), Vector2(10, 0));
}

}  // namespace
