// Every kind of call the engine makes into game code, each arranged as a callback that
// throws followed by one of the same kind that must still run: the failure is logged
// naming what failed, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "support/engine_fixture.hpp"

namespace guard_test {

// The two ways a callback can fail: with an exception that has a text to log, and with a value
// that has none.
enum class Thrown { StdException, Int };

// Read by Fail at the moment it throws, so it must be set before the frames run, not before the
// callback is registered.
Thrown g_thrown = Thrown::StdException;
// Filled by Hear; an empty list after the frames means that the callback behind the failing one
// was skipped.
std::vector<std::string> g_heard;

// Throws on every path, so nothing placed after a call to it runs.
void Fail() {
    if (g_thrown == Thrown::StdException) throw std::runtime_error("boom");
    throw 42;
}

void Hear() {
    g_heard.push_back("after");
}

// Runs the test's code in Update and counts the frames that reached LateUpdate.
class Host final : public engine::Component {
  public:
    // Left empty by the cases whose callbacks are started by the engine itself, such as tweens and
    // loads, hence the check in Update.
    std::function<void()> onUpdate;
    int lateUpdates = 0;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { ++lateUpdates; }
};

// Operations for wired calls and keyframe events.
class Target final : public engine::Component {
  public:
    void GuardFail() { Fail(); }
    void GuardHear() { Hear(); }
};

// Runs during static initialisation, so the operations are known by name before any test starts.
// The wired case names them with the type, "Target.GuardFail", and the keyframe case by the bare
// "GuardFail", but the log uses the full name for both.
[[maybe_unused]] const bool TARGET_OPERATIONS = engine::Operations::Register<Target>(
    "Target", {{"GuardFail", &Target::GuardFail}, {"GuardHear", &Target::GuardHear}});

// Made first, so its slot runs before the other system's.
struct FailingSystem final : engine::System {
    void EarlyUpdate() override { Fail(); }
};
struct HearingSystem final : engine::System {
    void EarlyUpdate() override { Hear(); }
};

// Adds a host component to the engine fixture. The host both starts callbacks from its Update and
// shows, by its LateUpdate count, whether frames ran to their end.
class GuardedCallbacks : public testing_support::EngineTest {
  public:
    // Public because the arrange functions of the cases are plain functions outside the fixture
    // and can't reach its protected members.
    engine::Engine& engine() { return *engine_; }

  protected:
    // The base runs first, as the host object is created through it. The globals outlive a
    // fixture, so what an earlier case left in them is reset here.
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
        g_thrown = Thrown::StdException;
        host = Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// One kind of callback: how to set up a failing and a hearing one, and which words the log must
// use for the failure.
struct Case {
    const char* kind;
    // What the log names; "failed" wording where that text is the established one.
    const char* what;
    bool failedWording;
    // A plain function pointer, so the lambdas in the table can't capture and get all they need
    // through the two parameters.
    void (*arrange)(GuardedCallbacks& test, Host& host);
};

// Builds the text to look for from the case and the kind of throw. "A click listener" gives "A
// click listener ended by an exception: boom" for the std exception; "The operation
// Target.GuardFail", with failedWording set, gives "The operation Target.GuardFail failed with an
// exception of unknown type" for the int.
std::string Expected(const Case& c, Thrown thrown) {
    std::string text = c.what;
    if (thrown == Thrown::StdException)
        return text + (c.failedWording ? " failed: boom" : " ended by an exception: boom");
    return text + (c.failedWording ? " failed with" : " ended by") + " an exception of unknown type";
}

// Makes a controller with a single state whose clip carries one event for each name. The events
// share the time 0.05, so the order of the names decides which comes first, and the failing one
// must lead.
std::shared_ptr<engine::AnimatorController> PlayingEvents(std::vector<std::string> names) {
    auto clip = std::make_shared<engine::AnimationClip>("Clip", 1.0f, true);
    for (std::string& name : names) {
        engine::AnimationEvent e;
        e.time = 0.05f;
        e.functionName = std::move(name);
        clip->events.push_back(e);
    }
    auto controller = std::make_shared<engine::AnimatorController>("Player");
    engine::AnimatorControllerLayer base;
    engine::AnimatorState state;
    state.name = "Clip";
    state.clip = clip;
    // push_back copies, so the state has to be complete before it goes into the layer, and the
    // layer before it goes into the controller. The clip is held by a shared pointer and isn't
    // duplicated.
    base.states.push_back(state);
    controller->layers.push_back(base);
    return controller;
}

// Each entry sets up Fail ahead of Hear; the other way round, Hear would run even if the exception
// stopped everything after it.
const Case CASES[] = {
    {"click listener", "A click listener", false,
     [](GuardedCallbacks&, Host& host) {
         auto* button = host.gameObject()->AddComponent<engine::Button>();
         button->onClick.Add(Fail);
         button->onClick.Add(Hear);
         host.onUpdate = [button] { button->Press(); };
     }},
    {"slider listener", "A value-changed listener", false,
     [](GuardedCallbacks&, Host& host) {
         auto* slider = host.gameObject()->AddComponent<engine::Slider>();
         slider->onValueChanged.Add([](float) { Fail(); });
         slider->onValueChanged.Add([](float) { Hear(); });
         // Moves the slider to the mirrored value, from 0 to 1 and back for instance, so that a
         // frame brings a change for the listeners to hear about.
         host.onUpdate = [slider] { slider->SetValue(1.0f - slider->value()); };
     }},
    {"wired operation", "The operation Target.GuardFail", true,
     [](GuardedCallbacks&, Host& host) {
         auto* target = host.gameObject()->AddComponent<Target>();
         auto event = std::make_shared<engine::WiredEvent>();
         for (const char* op : {"Target.GuardFail", "Target.GuardHear"}) {
             engine::WiredCall call;
             call.target = engine::Ref<engine::Object>(target);
             call.operation = op;
             event->calls.push_back(call);
         }
         // The lambda holds the shared pointer by value, which keeps the event alive after the
         // arranging function has returned.
         host.onUpdate = [event] { event->Invoke(); };
     }},
    {"keyframe event", "The operation Target.GuardFail", true,
     [](GuardedCallbacks&, Host& host) {
         // The animator and the Target share one game object, which is where the keyframe's
         // operation finds its component; the names in the clip carry no type.
         host.gameObject()->AddComponent<engine::Animator>()->SetController(
             PlayingEvents({"GuardFail", "GuardHear"}));
         host.gameObject()->AddComponent<Target>();
     }},
    {"asset callback", "A completion callback of the load of 'Crate'", true,
     [](GuardedCallbacks& test, Host&) {
         auto& loader = test.engine().GetSystem<engine::AssetLoader>();
         loader.catalogue().AddMemory("Crate", "Template", "{}");
         engine::AssetHandle handle = loader.Load("Crate");
         // Both callbacks hang on the same handle, so the second is reached only if the failure of
         // the first is caught between them.
         handle.Completed([](const engine::AssetHandle&) { Fail(); });
         handle.Completed([](const engine::AssetHandle&) { Hear(); });
     }},
    {"SDK callback", "QuorvKit rewarded callback", true,
     [](GuardedCallbacks& test, Host&) {
         engine::SdkScript script;
         script.initializationDelay = 0.0;
         script.rewardedAvailability = {{0.0, false, ""}};
         auto& kit = test.engine().GetSystem<engine::QuorvKit>();
         kit.SetScript(script);
         kit.showRewarded("ad_rewarded_revive", [](bool) { Fail(); });
         kit.showRewarded("ad_rewarded_revive", [](bool) { Hear(); });
     }},
    {"tween step callback", "A tween's step callback", false,
     [](GuardedCallbacks&, Host&) {
         for (void (*callback)() : {Fail, Hear}) {
             // With a length of 10 the tween is still running through the few frames of the test,
             // so its step callback gets called. The completion case below uses 0 so that the end
             // comes within those frames.
             engine::tween::To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 10.0f)
                 .OnUpdate(callback);
         }
     }},
    {"tween completion callback", "A tween's completion callback", false,
     [](GuardedCallbacks&, Host&) {
         for (void (*callback)() : {Fail, Hear}) {
             engine::tween::To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.0f)
                 .OnComplete(callback);
         }
     }},
    {"delayed call", "A delayed call", false,
     [](GuardedCallbacks&, Host&) {
         engine::tween::DelayedCall(0.0f, Fail);
         engine::tween::DelayedCall(0.0f, Hear);
     }},
    {"system slot", "guard_test::FailingSystem.EarlyUpdate", false,
     [](GuardedCallbacks& test, Host&) {
         // The failing system has to be requested first; swapped, the hearing one would run ahead
         // of it and the case would prove nothing.
         test.engine().GetSystem<FailingSystem>();
         test.engine().GetSystem<HearingSystem>();
     }},
};

TEST_F(GuardedCallbacks, AThrowingCallbackIsLoggedAndTheNextOneAndTheFrameGoOn) {
    for (const Case& c : CASES) {
        for (Thrown thrown : {Thrown::StdException, Thrown::Int}) {
            // gtest has already called SetUp before the body, so each round starts by undoing the
            // previous one, and gtest's own TearDown closes the last. A fresh engine and log for
            // each round keep one case's message from passing for another's.
            TearDown();
            SetUp();
            // Has to come after SetUp, which puts g_thrown back to StdException.
            g_thrown = thrown;
            c.arrange(*this, *host);
            Frames(6);
            std::string expected = Expected(c, thrown);
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, expected))
                << c.kind << ": " << expected;
            EXPECT_FALSE(g_heard.empty()) << c.kind << ": the callback after the failing one didn't run";
            // An exception that escaped its guard would cut the frame short before LateUpdate,
            // leaving the count below the 6 frames run.
            EXPECT_EQ(host->lateUpdates, 6) << c.kind;
        }
    }
}

TEST_F(GuardedCallbacks, AFailedLoaderIsAProblemOfItsFileWhateverItThrows) {
    // A function-local static, so the kind is registered once even if the test is repeated in one
    // process.
    [[maybe_unused]] static const bool FAILING_KIND = engine::AssetKinds::Register(
        {"Failing", ".failing.json", true,
         [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Object> {
             // The text of the asset picks the kind of throw, so one loader serves both addresses:
             // "std" throws the exception with a text, and other text throws the int.
             g_thrown = context.ReadText() == "std" ? Thrown::StdException : Thrown::Int;
             Fail();
             return nullptr;
         }});
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    loader.catalogue().AddMemory("Std", "Failing", "std");
    loader.catalogue().AddMemory("Int", "Failing", "int");
    // Counts completions, because a failed load must still complete its handle, with a null
    // result, rather than leave the caller waiting.
    int delivered = 0;
    for (const char* address : {"Std", "Int"}) {
        loader.Load(address).Completed([&](const engine::AssetHandle& done) {
            ++delivered;
            EXPECT_EQ(done.result(), nullptr);
        });
    }
    Frames(2);
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "loading failed: boom"));
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "loading failed: an exception of unknown type"));
}

// Listeners added as member functions are removed by the same pair or by their owner,
// like Event's, while each still runs guarded.
class Listener {
  public:
    // Keeps a reference to the list, which therefore has to outlive the listener.
    explicit Listener(std::vector<std::string>& heard, std::string name)
        : heard_(heard), name_(std::move(name)) {}
    void Heard(int value) { heard_.push_back(name_ + " " + std::to_string(value)); }
    void Failed(int) { Fail(); }

  private:
    std::vector<std::string>& heard_;
    std::string name_;
};

TEST_F(GuardedCallbacks, AGuardedEventRemovesListenersAsAnEventDoes) {
    std::vector<std::string> heard;
    Listener a(heard, "a"), b(heard, "b");
    // The text given here opens the log message when a listener of this event throws.
    engine::Event<int> event("A test listener", host);
    event.Add(&a, &Listener::Failed);
    event.Add(&a, &Listener::Heard);
    event.Add(&b, &Listener::Heard);
    engine::ListenerToken token =
        event.Add([&](int value) { heard.push_back("token " + std::to_string(value)); });
    event(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1", "b 1", "token 1"}));
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "A test listener ended by an exception: boom"));

    event.Remove(&a, &Listener::Heard);
    event.Remove(token);
    // The token's callable was added last and would be the last one heard, so ending on "b 2"
    // shows that it is gone. Failed of a and Heard of b remain, hence the count of 2.
    event(2);
    EXPECT_EQ(heard.back(), "b 2");
    EXPECT_EQ(event.Count(), 2u);

    // Removes what is left of a, the failing listener, without naming the member; b alone remains.
    event.RemoveOwner(&a);
    event(3);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(heard.back(), "b 3");

    engine::Event<int> other("Another listener", host);
    // Assignment brings over no listeners and also drops those the target had, so b is gone too.
    event = other;
    EXPECT_TRUE(event.Empty());
}

}  // namespace guard_test
