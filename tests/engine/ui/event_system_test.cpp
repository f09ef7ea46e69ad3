/*
 * Plays scripted touches against a canvas and checks which object gets them and whether the game
 * sees them too. The fixture sets up a button in the middle of the screen, a click counter and a
 * GameTouches component that stands for the game. Touches are scripted on feed and take effect as
 * Frames runs the engine, so a test runs frames before it looks at the results. Other tests call
 * Raycast, which answers for the scene as it is at that moment without a frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/component_types.hpp"
#include "engine/content/template.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace engine;

// The game's side: counts the touches that the interface left to it.
class GameTouches final : public Component {
  public:
    // Counts once per frame for each touch, so one held finger adds several. The tests therefore
    // check for zero or for more than zero, not for an exact number.
    void Update() override {
        for (const Touch& t : Engine::Current().GetSystem<Input>().touches()) {
            if (!t.overUI) ++seen;
        }
    }
    int seen = 0;
};

// Hears the drag events sent to its object.
class DragRecorder final : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
  public:
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Runs of drag events become a single entry, so the log doesn't depend on how many frames
        // a drag takes.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

class EventSystemTest : public ui_test::CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Puts scripted input in place of the input source. The Input system keeps the source;
        // feed is a plain pointer for adding steps to it.
        feed = &engine_->GetSystem<Input>().UseSource<ScriptedInput>();
        game = Create("player")->AddComponent<GameTouches>();
        // A 200 x 100 button in the middle of the screen.
        RectTransform* rect = Rect("button", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        rect->gameObject()->AddComponent<Image>();
        button = rect->gameObject()->AddComponent<Button>();
        // The button spans x from 400 to 600 and y from 950 to 1050, so (500, 1000) hits it and
        // (100, 100) doesn't.
        button->onClick.Add([this] { ++clicks; });
    }
    void Tap(Vector2 at) {
        // This scripts the touch, and the frames below play it. Press and release are a step
        // apart, so that the finger is seen down before it lifts.
        feed->Press(0, at).Wait(1).Release(0).Wait(1);
        Frames(3);
    }
    ScriptedInput* feed = nullptr;
    GameTouches* game = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItAndDoesNotReachTheGame) {
    Tap({500, 1000});
    EXPECT_EQ(clicks, 1);
    // Checked before the second tap, because seen adds up over the whole test.
    EXPECT_EQ(game->seen, 0);
    Tap({100, 100});  // off the button: the game's
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(game->seen, 0);
}

TEST_F(EventSystemTest, ATouchThatLandsOnTheInterfaceStaysItsWhenItSlidesOff) {
    // Goes down on the button and moves off it without lifting.
    feed->Press(0, {500, 1000}).Wait(1).MoveTo(0, {100, 100}).Wait(1);
    Frames(2);
    // Asked while the finger is still down at (100, 100), where there is no interface: what counts
    // is where the touch began.
    EXPECT_TRUE(engine_->GetSystem<EventSystem>().IsPointerOverGameObject(0));
    feed->Release(0);
    Frames(2);
    EXPECT_EQ(game->seen, 0);
    EXPECT_EQ(clicks, 0);  // lifted elsewhere: no click
}

TEST_F(EventSystemTest, GroupsThatDontBlockRaycastsLetTouchesThrough) {
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    // The button stays visible and enabled; the group just takes it out of the search for a
    // target, and the touch passes on to the game.
    group->blocksRaycasts = false;
    Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(game->seen, 0);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesTheTap) {
    // A later sibling covers the button, and a canvas of higher order covers both.
    RectTransform* cover = Rect("cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    cover->gameObject()->AddComponent<Image>();
    // Both the cover and the button contain this point. The cover is the later sibling, is drawn
    // on top and so wins.
    EXPECT_EQ(engine_->GetSystem<EventSystem>().Raycast({500, 1000}), cover->gameObject());
    auto* top = Create("popup")->AddComponent<Canvas>();
    top->referenceResolution = {1000, 2000};
    top->sortingOrder = 5;
    auto* shade = Create("shade", top->transform())->AddComponent<RectTransform>();
    shade->SetAnchorMin({0, 0});
    shade->SetAnchorMax({1, 1});
    shade->SetSizeDelta({0, 0});
    shade->gameObject()->AddComponent<Image>();
    EXPECT_EQ(engine_->GetSystem<EventSystem>().Raycast({500, 1000}), shade->gameObject());
    Tap({500, 1000});
    // The shade has no click handler, and the tap still doesn't fall through to the button
    // beneath.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragsGoToEveryHandlerOnTheScrollViewAndCancelTheClick) {
    // The view's middle is at (500, 500), so the viewport spans 300 to 700 both ways.
    RectTransform* view = Rect("view", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, -500});
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = Rect("content", {0, 0.5f}, {0, 0.5f}, {1200, 400}, {0, 0}, view);
    // With anchor and pivot both at the left edge, an anchored x of 0 lines the content's left
    // edge up with the viewport's, and scrolling to the right-hand part makes x negative. The
    // position is set again after the pivot, as the two depend on each other.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    auto* recorder = view->gameObject()->AddComponent<DragRecorder>();
    // A button inside the content: a drag that starts on it still scrolls, and doesn't click it.
    RectTransform* item = Rect("item", {0, 0.5f}, {0, 0.5f}, {100, 100}, {200, 0}, content);
    item->gameObject()->AddComponent<Image>();
    int itemClicks = 0;
    item->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++itemClicks; });

    // The finger travels 200 to the left in two moves, the first of them a short one of 20.
    feed->Press(0, {500, 500}).Wait(1).MoveTo(0, {480, 500}).Wait(1).MoveTo(0, {300, 500}).Wait(1).Release(0);
    Frames(5);
    // The touch began on the item, yet the recorder on the view hears it: drag events go up to an
    // ancestor that handles them, and the ScrollRect beside the recorder gets them as well.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "drag", "end"}));
    // The bound of -150 leaves 50 of the 200 for movement used up before the drag begins.
    EXPECT_LT(content->anchoredPosition().x, -150.0f);
    // The item moves along with the content under the finger, so it is the drag that drops the
    // click and not sliding off the button.
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(game->seen, 0);
}

// The screen that an authored button opens.
class Menu final : public Component {
  public:
    void Open(const std::string& screen) { opened.push_back(screen); }
    std::vector<std::string> opened;
};

// Runs while the program starts, before any test, so that the JSON below can use the type "Menu"
// and the operation "Menu.Open". The && registers the operation after the type and leaves it out
// if that failed. The variable exists for this effect alone; its value isn't read.
[[maybe_unused]] const bool MENU =
    ComponentTypes::Register<Menu>("Menu") && Operations::Register<Menu>("Menu", {{"Open", &Menu::Open}});

TEST_F(EventSystemTest, ATapOnAnAuthoredButtonRunsItsWiredCallsThenItsListenersAndNotTheGame) {
    using testing_support::Must;
    auto document = nlohmann::json::parse(R"({"components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1000, 2000]}}, {"type": "Menu"}],
      "children": [{"name": "Shop", "components": [
        {"type": "RectTransform",
         "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [150, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": {"calls": [{"target": "", "operation": "Menu.Open", "argument": "Shop"}]}}}
      ]}]})");
    ContentProblems problems;
    FieldReadContext context;
    context.problems = &problems;
    context.file = "Menu.template.json";
    auto authored = Template::Read(document, "Menu", context);
    ASSERT_TRUE(problems.empty()) << problems.all().front().Text();
    SceneObject* copy = Instantiate(authored->root());
    Menu& menu = Must(copy->GetComponent<Menu>());
    Button& shop = Must(Must(Must(copy->transform()->Find("Shop")).gameObject()).GetComponent<Button>());
    // Added in code after the copy was made, so the button holds an authored call as well as a
    // listener. Both write to the same list, which shows their order.
    shop.onClick.Add([&] { menu.opened.push_back("listener"); });

    // The shop button is 200 x 100 around (150, 100), clear of the fixture's button, so clicks
    // must stay 0.
    Tap({150, 100});
    // "Shop" is the authored argument, handed to Menu::Open as its screen.
    EXPECT_EQ(menu.opened, (std::vector<std::string>{"Shop", "listener"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->seen, 0);
}

// A canvas of its own covering the screen with one image, at the given order.
Image* CoverScreen(SceneObject* canvasObject, int sortingOrder) {
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1000, 2000};
    canvas->sortingOrder = sortingOrder;
    SceneObject* shade = canvasObject->scene()->CreateObject("shade", canvasObject->transform());
    auto* rect = shade->AddComponent<RectTransform>();
    // Anchors in opposite corners and a size delta of zero make the shade exactly as large as its
    // canvas.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return shade->AddComponent<Image>();
}

// A finger rests beside the button while a covering canvas is enabled, disabled,
// deactivated and destroyed: the finger is over the interface exactly while it is there.
TEST_F(EventSystemTest, AHeldFingerIsOverACanvasOnlyWhileItIsEnabled) {
    // There is no release in this test: the finger stays down and still, so any change in the
    // answer comes from the canvas.
    feed->Press(0, {100, 100});
    Frames(2);
    auto& events = engine_->GetSystem<EventSystem>();
    // The starting point has to be free of interface, or the steps below would prove nothing.
    ASSERT_FALSE(events.IsPointerOverGameObject(0));
    SceneObject* popup = Create("popup");
    CoverScreen(popup, 1);
    Canvas* popupCanvas = &testing_support::Must(popup->GetComponent<Canvas>());
    struct Step {
        const char* name;
        std::function<void()> change;
        bool over;
    };
    // The steps build on one another: each starts from the state the one before it left, and
    // "enabled" and "activated" undo their predecessors. "destroyed" has to stay last, since popup
    // and popupCanvas are not usable after it.
    const Step steps[] = {
        {"added", [] {}, true},
        {"disabled", [&] { popupCanvas->SetEnabled(false); }, false},
        {"enabled", [&] { popupCanvas->SetEnabled(true); }, true},
        {"deactivated", [&] { popup->SetActive(false); }, false},
        {"activated", [&] { popup->SetActive(true); }, true},
        {"destroyed", [&] { engine::Destroy(popup); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Gives the change time to take effect, including the deferred removal by Destroy, and
        // lets the event system look at the finger again.
        Frames(2);
        EXPECT_EQ(events.IsPointerOverGameObject(0), step.over);
    }
    SceneObject* again = Create("again");
    CoverScreen(again, 1);
    Frames(1);
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    engine::DestroyImmediate(again);
    // No frame has run since the destruction, so Raycast must not return anything of the dead
    // canvas. The state kept for the finger is asked for after the next frame.
    EXPECT_EQ(events.Raycast({100, 100}), nullptr);
    Frames(1);
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
}

// Canvases of equal order are hit in hierarchy order: scenes as the engine lists them
// (the persistent scene last), then roots in order.
TEST_F(EventSystemTest, CanvasesOfEqualOrderAreHitInHierarchyOrder) {
    auto& events = engine_->GetSystem<EventSystem>();
    SceneObject* first = Create("first");
    Image* firstShade = CoverScreen(first, 2);
    SceneObject* kept = Create("kept");
    Image* keptShade = CoverScreen(kept, 2);
    // Moves the object to the persistent scene, which is listed last. It was created before
    // "later" and must still come after it.
    engine_->DontDestroyOnLoad(kept);
    // Loaded additively, so the fixture's scene and the canvases in it stay.
    SceneObject* later = engine_->LoadScene("later", engine::LoadSceneMode::Additive)->CreateObject("later");
    Image* laterShade = CoverScreen(later, 2);
    SceneObject* second = Create("second");
    Image* secondShade = CoverScreen(second, 2);
    // Roots without a canvas must not disturb the order of those that have one.
    for (int i = 0; i < 3; ++i) Create("filler");
    EXPECT_EQ(events.Raycast({100, 100}), firstShade->gameObject());
    // Among the roots of one scene the sibling position decides, not the order of creation, and
    // the move counts at once without a frame.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(events.Raycast({100, 100}), secondShade->gameObject());
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(second);
    // With the two in the fixture's scene gone, the added scene comes before the persistent one.
    EXPECT_EQ(events.Raycast({100, 100}), laterShade->gameObject());
    // An order of 1 is below the 2 of the kept canvas. Sorting order outranks hierarchy, so the
    // persistent scene wins although it is listed last.
    testing_support::Must(later->GetComponent<Canvas>()).sortingOrder = 1;
    EXPECT_EQ(events.Raycast({100, 100}), keptShade->gameObject());
}

}  // namespace
