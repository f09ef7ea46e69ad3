#pragma once
// Turns the scroll view on the same object into a row (or column) of pages that always comes
// to rest with one page centred: the content's children are laid out end to end, a quick
// short swipe moves exactly one page, any other release snaps to the nearest page (at once,
// or once the scroll view's inertia has slowed down), and pageChangedEvent fires when a page
// change is under way. Neighbouring pages can be kept peeking in from the viewport's edges.
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class SnapCarousel final : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IDragHandler {
  public:
    // Within this squared distance of its target a glide raises its page change.
    static constexpr float PAGE_CHANGE_DISTANCE_SQUARED = 2000.0f;
    // Within this squared distance a glide ends exactly on its target.
    static constexpr float ARRIVAL_DISTANCE_SQUARED = 0.25f;
    static constexpr int SURROUNDING_SETUP_PASSES = 5;

    // Authored.
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;  // seconds
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10.0f;  // fraction of the way per second
    float surroundingOffset = 0.0f;
    bool centerEndElements = true;
    bool autoSnapToNearest = true;
    float snapToNearestMaxSpeed = 250.0f;

    // Made by Setup.
    engine::Event<> pageChangedEvent{"A page-change listener", this};

    void Describe(engine::Fields& f) override;
    void Update() override;

    // Measures and lays out the pages and shows startingPage. The owner calls it once its
    // pages exist (and again after changing them).
    void Setup();
    // Jumps to the page without gliding.
    void SetPage(int page);
    void LerpToPage(int page);
    // One page on from the centred page, or back.
    void NextScreen();
    void PreviousScreen();
    // The page whose centring position is nearest to the content's; the earlier on a tie.
    int GetNearestPage() const;
    int GetCurrentPageIndex() const { return currentPage_; }
    int GetCurrentClampedPageIndex() const { return currentClampedPage_; }
    int GetPageCount() const { return pageCount_; }
    bool IsFocusedOnFirstPage() const;
    bool IsFocusedOnLastPage() const;
    bool gliding() const { return lerp_; }
    bool horizontal() const { return horizontal_; }
    // The content positions that centre each page.
    const std::vector<engine::Vector2>& pagePositions() const { return pagePositions_; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

  private:
    // The requested page within the pages, and the page actually centred.
    void ClampPage(int page, int& clamped, int& centred) const;
    void LayOutPages();
    void ApplySurroundingPull();
    engine::Vector2 ContentPosition() const;
    int PageSize(int page) const;

    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::Ref<engine::RectTransform> scrollRectRect_;
    engine::Ref<engine::RectTransform> container_;
    int fastSwipeThresholdMaxLimit_ = 0;
    bool horizontal_ = true;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int currentClampedPage_ = 0;
    bool lerp_ = false;
    bool changingPage_ = false;
    engine::Vector2 lerpTo_{0.0f};
    std::vector<engine::Ref<engine::RectTransform>> pages_;
    std::vector<engine::Vector2> pagePositions_;
    std::vector<engine::Vector2> pageLocalPositions_;
    bool dragging_ = false;
    float timeStamp_ = 0.0f;
    engine::Vector2 startPosition_{0.0f};
    float screenSide_ = 0.0f;
};

}  // namespace game
