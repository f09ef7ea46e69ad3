/*
 * Works in content positions: a page is centred by moving the content, so the layout works out one
 * anchored position for each page and paging means heading for one of them. Setup has to run
 * first, since it finds the scroll view, lays out the pages and jumps to the starting one. Drags
 * and buttons then choose a target through LerpToPage, and Update glides the content there frame
 * by frame. lerp_ says that a glide runs, changingPage_ that its page change is still to be
 * announced.
 */
#include "game/ui/widgets/snap_carousel.hpp"

#include <cmath>
#include <limits>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SNAP_CAROUSEL_REGISTERED =
    engine::ComponentTypes::Register<SnapCarousel>("SnapCarousel");

constexpr int NEXT_CLICK = 1;
constexpr int PREVIOUS_CLICK = 2;

int Whole(float value) {
    return static_cast<int>(value);
}

float SquaredDistance(const engine::Vector2& a, const engine::Vector2& b) {
    engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void SnapCarousel::Describe(engine::Fields& f) {
    f("startingPage", startingPage);
    f("fastSwipeThresholdTime", fastSwipeThresholdTime);
    f("fastSwipeThresholdDistance", fastSwipeThresholdDistance);
    f("decelerationRate", decelerationRate);
    f("surroundingOffset", surroundingOffset);
    f("centerEndElements", centerEndElements);
    f("autoSnapToNearest", autoSnapToNearest);
    f("snapToNearestMaxSpeed", snapToNearestMaxSpeed);
}

void SnapCarousel::Setup() {
    // Listeners have to be added after Setup: earlier ones are dropped here, and the SetPage below
    // reaches none.
    pageChangedEvent.Clear();
    scrollRect_ = GetComponent<engine::ScrollRect>();
    scrollRectRect_ = GetComponent<engine::RectTransform>();
    container_ = scrollRect_ ? scrollRect_->content : engine::Ref<engine::RectTransform>();
    pageCount_ = container_ ? container_->transform()->childCount() : 0;
    screenSide_ = scrollRectRect_ ? scrollRectRect_->rect().width * 0.5f : 0.0f;

    bool scrollsHorizontally = scrollRect_ && scrollRect_->horizontal;
    bool scrollsVertically = scrollRect_ && scrollRect_->vertical;
    // Vertical needs vertical scrolling alone; with both directions on, or neither, the pages form
    // a row.
    horizontal_ = !(scrollsVertically && !scrollsHorizontally);
    if (scrollsHorizontally == scrollsVertically)
        engine::Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.",
                             this);

    lerp_ = false;
    changingPage_ = false;
    LayOutPages();
    SetPage(startingPage);
    if (surroundingOffset != 0.0f) {
        for (int pass = 0; pass < SURROUNDING_SETUP_PASSES; ++pass) ApplySurroundingPull();
    }
}

void SnapCarousel::LayOutPages() {
    if (!container_ || pageCount_ < 1) return;
    pages_.clear();
    pagePositions_.clear();
    pageLocalPositions_.clear();
    engine::Transform* content = container_->transform();
    int width = 0;
    int height = 0;
    for (int i = 0; i < pageCount_; ++i) {
        auto* page = content->GetChild(i)->GetComponent<engine::RectTransform>();
        pages_.emplace_back(page);
        if (!page) continue;
        if (horizontal_) {
            width += Whole(page->rect().width);
        } else {
            height += Whole(page->rect().height);
        }
    }
    if (horizontal_) {
        height = Whole(container_->rect().height);
    } else {
        width = scrollRectRect_ ? Whole(scrollRectRect_->rect().width) : 0;
    }
    container_->SetSizeDelta(engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
    container_->SetAnchoredPosition(engine::Vector2(width / 2.0f, height / 2.0f));

    // Pages are placed from the negative end of a content centred on zero. Three pages 100 wide
    // give a width of 300 and offsets -150, -50 and 50; adding half a page and flipping the sign
    // gives the centring positions 100, 0 and -100.
    engine::Vector2 offset = horizontal_ ? engine::Vector2(static_cast<float>(Whole(-width / 2.0f)), 0.0f)
                                         : engine::Vector2(0.0f, static_cast<float>(Whole(-height / 2.0f)));
    for (const engine::Ref<engine::RectTransform>& ref : pages_) {
        engine::RectTransform* page = ref.get();
        if (!page) {
            // A child without a rect transform takes no room but keeps its entry, so an index
            // means the same page in all three lists.
            pagePositions_.push_back(-offset);
            pageLocalPositions_.push_back(offset);
            continue;
        }
        page->SetAnchoredPosition(offset);
        float size = static_cast<float>(horizontal_ ? Whole(page->rect().width) : Whole(page->rect().height));
        engine::Vector2 half =
            horizontal_ ? engine::Vector2(size / 2.0f, 0.0f) : engine::Vector2(0.0f, size / 2.0f);
        pagePositions_.push_back(-(offset + half));
        engine::Vector3 local = page->transform()->localPosition();
        pageLocalPositions_.emplace_back(local.x, local.y);
        offset += horizontal_ ? engine::Vector2(size, 0.0f) : engine::Vector2(0.0f, size);
    }
}

void SnapCarousel::ClampPage(int page, int& clamped, int& centred) const {
    clamped = std::max(0, std::min(page, pageCount_ - 1));
    centred = clamped;
    // Without centred end pages the centred one stays off both ends. Of 5 pages, asking for 0
    // gives clamped 0 and centred 1, and asking for 9 gives 4 and 3.
    if (!centerEndElements && pageCount_ >= 2) centred = std::max(1, std::min(clamped, pageCount_ - 2));
}

void SnapCarousel::SetPage(int page) {
    if (pagePositions_.empty()) return;
    int clamped = 0;
    int centred = 0;
    ClampPage(page, clamped, centred);
    lerp_ = false;
    changingPage_ = false;
    if (container_) container_->SetAnchoredPosition(pagePositions_[centred]);
    currentPage_ = clamped;
    currentClampedPage_ = centred;
    pageChangedEvent.Invoke();
}

int SnapCarousel::PageSize(int page) const {
    const engine::RectTransform* rect = pages_[page].get();
    if (!rect) return 0;
    return horizontal_ ? Whole(rect->rect().width) : Whole(rect->rect().height);
}

// The page indices change here at once, while pageChangedEvent waits until Update has brought the
// content close. The target's size also becomes the upper limit for the length of a quick swipe.
void SnapCarousel::LerpToPage(int page) {
    if (pagePositions_.empty()) return;
    int clamped = 0;
    int centred = 0;
    ClampPage(page, clamped, centred);
    fastSwipeThresholdMaxLimit_ = PageSize(centred);
    lerpTo_ = pagePositions_[centred];
    lerp_ = true;
    changingPage_ = true;
    currentPage_ = clamped;
    currentClampedPage_ = centred;
}

void SnapCarousel::NextScreen() {
    // Counts from the centred page, since the current one may be an end page that isn't centred.
    // With current 0 and centred 1 this heads for 2; counting from 0 would give 1 and no movement.
    LerpToPage(currentClampedPage_ + 1);
    if (SoundManager::I) SoundManager::I->ShopButtonClick(NEXT_CLICK);
}

void SnapCarousel::PreviousScreen() {
    LerpToPage(currentClampedPage_ - 1);
    if (SoundManager::I) SoundManager::I->ShopButtonClick(PREVIOUS_CLICK);
}

engine::Vector2 SnapCarousel::ContentPosition() const {
    return container_ ? container_->anchoredPosition() : engine::Vector2(0.0f);
}

int SnapCarousel::GetNearestPage() const {
    int nearest = currentPage_;
    float best = std::numeric_limits<float>::max();
    engine::Vector2 position = ContentPosition();
    for (std::size_t i = 0; i < pagePositions_.size(); ++i) {
        float distance = SquaredDistance(position, pagePositions_[i]);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool SnapCarousel::IsFocusedOnFirstPage() const {
    // Without centred end pages, pages 0 and 1 share one resting position, so both count as first.
    return centerEndElements ? currentPage_ < 1 : currentPage_ < 2;
}

bool SnapCarousel::IsFocusedOnLastPage() const {
    return centerEndElements ? currentPage_ > pageCount_ - 2 : currentPage_ > pageCount_ - 3;
}

void SnapCarousel::Update() {
    if (!container_) return;
    if (lerp_) {
        // Covers a share of the remaining way, so the glide slows as it nears. At rate 10 a frame
        // of 0.02 s covers 0.2 of it; one of 0.2 s would give 2 and overshoot without the cap.
        float fraction = std::min(decelerationRate * engine::Time::deltaTime(), 1.0f);
        engine::Vector2 position = ContentPosition();
        position += (lerpTo_ - position) * fraction;
        container_->SetAnchoredPosition(position);
        float left = SquaredDistance(position, lerpTo_);
        if (left < PAGE_CHANGE_DISTANCE_SQUARED && changingPage_) {
            // Cleared before the event, so that a listener which starts another glide keeps the
            // flag it set.
            changingPage_ = false;
            pageChangedEvent.Invoke();
        } else if (left < ARRIVAL_DISTANCE_SQUARED) {
            // Landing exactly on the target matters to the inequality below, which would otherwise
            // start a new glide over the last fraction.
            container_->SetAnchoredPosition(lerpTo_);
            lerp_ = false;
            if (scrollRect_) scrollRect_->StopMovement();
        }
    } else if (!dragging_ && !autoSnapToNearest && scrollRect_) {
        engine::Vector2 velocity = scrollRect_->velocity();
        float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        if (speed < snapToNearestMaxSpeed && ContentPosition() != lerpTo_) LerpToPage(GetNearestPage());
    }
    if (surroundingOffset != 0.0f) ApplySurroundingPull();
}

void SnapCarousel::ApplySurroundingPull() {
    if (!scrollRectRect_) return;
    engine::Transform* viewport = scrollRectRect_->transform();
    for (std::size_t i = 0; i < pages_.size() && i < pageLocalPositions_.size(); ++i) {
        engine::RectTransform* page = pages_[i].get();
        if (!page) continue;
        float x = viewport->InverseTransformPoint(page->transform()->position()).x;
        // a is negative when the page lies beyond the right limit, b positive when its far edge
        // lies before the left one. Half the excess is added to the laid-out x, but the excess is
        // measured on the page as already pulled: at equal scales an excess of 30 is answered with
        // pulls of 15, 7.5 and 11.25, closing in on 10. That is why Setup runs several passes.
        float a = std::min(screenSide_ - surroundingOffset - x, 0.0f);
        float b = std::max(surroundingOffset - screenSide_ - (x + page->rect().width), 0.0f);
        page->transform()->SetLocalPosition(
            engine::Vector3(pageLocalPositions_[i].x + (a + b) / 2.0f, pageLocalPositions_[i].y, 0.0f));
    }
}

void SnapCarousel::OnBeginDrag(engine::PointerEventData&) {
    // Taking hold of the content ends a glide, and a page change not yet announced is dropped with
    // it. dragging_ stays false until the first OnDrag, which records the start.
    lerp_ = false;
    changingPage_ = false;
    dragging_ = false;
}

void SnapCarousel::OnDrag(engine::PointerEventData&) {
    if (dragging_) return;
    dragging_ = true;
    timeStamp_ = engine::Time::unscaledTime();
    startPosition_ = ContentPosition();
}

void SnapCarousel::OnEndDrag(engine::PointerEventData&) {
    engine::Vector2 position = ContentPosition();
    // In a row, content positions fall as page numbers rise, so a positive value means onwards.
    // From x 100 to -50 is 150: above a threshold of 100, below a page width of 400 and done in
    // time, that's one page on.
    float moved = horizontal_ ? startPosition_.x - position.x : position.y - startPosition_.y;
    float distance = std::abs(moved);
    if (engine::Time::unscaledTime() - timeStamp_ < fastSwipeThresholdTime &&
        static_cast<float>(fastSwipeThresholdDistance) < distance &&
        distance < static_cast<float>(fastSwipeThresholdMaxLimit_)) {
        if (moved > 0.0f) {
            NextScreen();
        } else {
            PreviousScreen();
        }
    } else if (autoSnapToNearest) {
        LerpToPage(GetNearestPage());
    }
    // With autoSnapToNearest off a slow release has chosen no page yet; clearing the flag lets
    // Update wait for the speed to drop.
    dragging_ = false;
}

}  // namespace game
