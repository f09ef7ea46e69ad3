#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/ui/widgets/snap_carousel.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

// A horizontal scroll view of four pages, each as wide as the viewport.
class SnapCarouselTest : public testing_support::EngineTest {
  protected:
    static constexpr float PAGE = 400.0f;
    static constexpr int PAGES = 4;

    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* view = Create("Strip");
        Must(view->AddComponent<engine::RectTransform>()).SetSizeDelta({PAGE, 300.0f});
        engine::SceneObject* contentObject = Create("Content", view->transform());
        content_ = contentObject->AddComponent<engine::RectTransform>();
        for (int i = 0; i < PAGES; ++i) {
            engine::SceneObject* page = Create("Page", contentObject->transform());
            Must(page->AddComponent<engine::RectTransform>()).SetSizeDelta({PAGE, 300.0f});
        }
        scroll_ = view->AddComponent<engine::ScrollRect>();
        scroll_->content = content_;
        scroll_->vertical = false;
        carousel_ = view->AddComponent<game::SnapCarousel>();
        carousel_->Setup();
        carousel_->pageChangedEvent.Add([this] { ++pageChanges_; });
    }

    // Glides to the page and lets the glide end, which also sets the fast-swipe size limit.
    void SettleOn(int page) {
        carousel_->LerpToPage(page);
        Frames(120);
    }

    // The content follows the finger by `moved` units toward the next page over `seconds`.
    void Swipe(float moved, float seconds) {
        engine::PointerEventData data;
        carousel_->OnBeginDrag(data);
        carousel_->OnDrag(data);
        Frames(static_cast<int>(seconds * 60.0f));
        engine::Vector2 position = content_->anchoredPosition();
        content_->SetAnchoredPosition({position.x - moved, position.y});
        carousel_->OnEndDrag(data);
    }

    engine::RectTransform* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    game::SnapCarousel* carousel_ = nullptr;
    int pageChanges_ = 0;
};

TEST_F(SnapCarouselTest, PagesLieEndToEndAndSetPageCentresOne) {
    ASSERT_EQ(carousel_->pagePositions().size(), static_cast<std::size_t>(PAGES));
    for (int i = 0; i < PAGES; ++i)
        EXPECT_FLOAT_EQ(carousel_->pagePositions()[i].x, -(-PAGES * PAGE / 2.0f + PAGE * i + PAGE / 2.0f));
    carousel_->SetPage(2);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().x, carousel_->pagePositions()[2].x);
    EXPECT_EQ(pageChanges_, 1);
    carousel_->SetPage(9);
    EXPECT_EQ(carousel_->GetCurrentPageIndex(), PAGES - 1);
    EXPECT_TRUE(carousel_->IsFocusedOnLastPage());
}

TEST_F(SnapCarouselTest, AReleasedDragSnapsAndAQuickShortSwipeMovesOnePage) {
    struct Case {
        const char* what;
        int from;
        float moved;
        float seconds;
        int page;
    };
    const Case cases[] = {
        {"a quick short swipe moves one page", 1, 150.0f, 0.2f, 2},
        {"a quick short swipe back moves one page back", 1, -150.0f, 0.2f, 0},
        {"the same swipe held too long snaps back", 1, 150.0f, 0.4f, 1},
        {"a slow drag past half a page snaps to that page", 1, 250.0f, 0.5f, 2},
        {"a quick swipe longer than a page snaps to the nearest", 0, 850.0f, 0.2f, 2},
        {"a drag past the last page stays on it", 3, 300.0f, 0.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettleOn(c.from);
        pageChanges_ = 0;
        Swipe(c.moved, c.seconds);
        Frames(120);
        EXPECT_EQ(carousel_->GetCurrentPageIndex(), c.page);
        EXPECT_EQ(carousel_->GetNearestPage(), c.page);
        EXPECT_FLOAT_EQ(content_->anchoredPosition().x, carousel_->pagePositions()[c.page].x);
        EXPECT_FALSE(carousel_->gliding());
        EXPECT_EQ(pageChanges_, 1) << "one page change per glide";
    }
}

TEST_F(SnapCarouselTest, ADragDuringAGlideCancelsItsPageChange) {
    carousel_->SetPage(0);
    pageChanges_ = 0;
    carousel_->LerpToPage(3);
    Frames(1);
    engine::PointerEventData data;
    carousel_->OnBeginDrag(data);
    Frames(120);
    EXPECT_EQ(pageChanges_, 0);
    EXPECT_FALSE(carousel_->gliding());
}

TEST_F(SnapCarouselTest, WithoutCentredEndsTheContentStopsAtTheSecondPage) {
    carousel_->centerEndElements = false;
    carousel_->SetPage(0);
    EXPECT_EQ(carousel_->GetCurrentPageIndex(), 0);
    EXPECT_EQ(carousel_->GetCurrentClampedPageIndex(), 1);
    EXPECT_TRUE(carousel_->IsFocusedOnFirstPage());
    EXPECT_FLOAT_EQ(content_->anchoredPosition().x, carousel_->pagePositions()[1].x);
}

}  // namespace
