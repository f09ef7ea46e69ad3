/*
 * Pins down which callbacks a component gets, how often and in what order, while objects are
 * activated, enabled, destroyed and cloned. Recorders add tagged lines to the fixture's list; a
 * test changes something, runs a frame and compares what was written. Take empties the list, so
 * each expectation covers only what came after the previous call, and a bare Take drops the lines
 * of the set-up. Several tests make their change from inside a callback, where the engine is in
 * the middle of walking its components. The final test counts calls directly and needs no
 * recorder.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::SceneObject;
using Lines = std::vector<std::string>;

// Writes "<tag>.<callback>" for every lifecycle call it gets.
class Recorder : public Component {
  public:
    // Keeps only a pointer to the list, so the list has to outlive every recorder that may still
    // write, including from OnDestroy.
    Recorder(Lines* lines, std::string tag) : lines_(lines), tag_(std::move(tag)) {}
    // Each hook runs after its callback has written its own line, so anything the hook causes
    // appears behind that line.
    std::function<void()> onUpdate;
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override {
        Write("OnDisable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy) onDestroy();
    }

  private:
    void Write(const char* what) { lines_->push_back(tag_ + "." + what); }
    Lines* lines_;
    std::string tag_;
};

class LifecycleTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One physics step per frame keeps the expected lines short.
        engine::Time::SetFixedDeltaTime(STEP);
    }
    void Frame() { Frames(1, STEP); }
    // AddComponent passes the arguments on to the constructor. On an active object the recorder
    // has already written Awake and OnEnable when this returns.
    Recorder* Add(SceneObject* o, const std::string& tag) { return o->AddComponent<Recorder>(&lines, tag); }
    // Lines written since the last call.
    Lines Take() { return std::exchange(lines, {}); }

    // Both the frame length and the fixed step, which is what makes it one physics step per frame.
    static constexpr float STEP = 0.02f;
    Lines lines;
};

// A frame of a component that has already started, hence without Start.
const Lines FULL_FRAME{"a.FixedUpdate", "a.Update", "a.LateUpdate"};

TEST_F(LifecycleTest, AddedToAnActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    SceneObject* o = Create("o");
    Add(o, "a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    // Start comes ahead of the first FixedUpdate as well, not just of the first Update.
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), FULL_FRAME);
}

TEST_F(LifecycleTest, AddedToAnInactiveObjectAwakesWhenFirstActivated) {
    SceneObject* o = Create("o");
    o->SetActive(false);
    Add(o, "a");
    // An inactive object gets nothing at all from a frame, not even the Awake it still has to
    // come.
    Frame();
    EXPECT_EQ(Take(), Lines{});
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutAwakeOrStartAgain) {
    SceneObject* o = Create("o");
    Add(o, "a");
    Add(o, "b");
    Frame();
    Take();
    o->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "b.OnDisable"}));
    Frame();
    EXPECT_EQ(Take(), Lines{});
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "b.OnEnable"}));
    Frame();
    // The frame goes phase by phase over all components: both run FixedUpdate before either runs
    // Update.
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                             "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ADisabledComponentAwakesButWaitsForEnablingToEnableAndStart) {
    SceneObject* o = Create("o");
    o->SetActive(false);
    Recorder* a = Add(o, "a");
    // Disabled while the object is still inactive. Activation then brings only Awake, which does
    // not depend on the enabled flag as OnEnable and Start do.
    a->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    Frame();
    EXPECT_EQ(Take(), Lines{});
    a->SetEnabled(true);
    // OnEnable comes inside SetEnabled, while Start waits for the next frame.
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivation) {
    SceneObject* parent = Create("parent");
    SceneObject* child = Create("child", parent->transform());
    parent->SetActive(false);
    Add(parent, "p");
    Add(child, "c");
    child->SetActive(false);
    child->SetActive(true);  // still inactive in the hierarchy
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // The parent finishes both Awake and OnEnable before the child begins.
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // The child keeps its own flag; only its state in the hierarchy follows the parent, so
    // activating the parent again would bring it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DeactivatingItselfInAwakeLeavesTheLaterComponentsAsleep) {
    SceneObject* o = Create("o");
    o->SetActive(false);
    // Switches its object off in the middle of the activation that is waking the components. It
    // has to be added first, so that b is still waiting when this happens.
    struct SelfDeactivating : Component {
        void Awake() override { gameObject()->SetActive(false); }
    };
    o->AddComponent<SelfDeactivating>();
    Add(o, "b");
    o->SetActive(true);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(Take(), Lines{});
    // The first component has had its Awake and does not switch the object off again, so this time
    // the activation reaches b.
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsBeforeItsOwnFirstUpdate) {
    SceneObject* o = Create("o");
    Recorder* a = Add(o, "a");
    a->onUpdate = [&] {
        Add(o, "b");
        a->onUpdate = nullptr;
    };
    Take();
    Frame();
    // The new component awakes and is enabled within the running Update, but gets no LateUpdate in
    // this frame because it has not started. Its Start opens the next frame, ahead of the fixed
    // step.
    EXPECT_EQ(Take(),
              (Lines{"a.Start", "a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameWithDisableThenDestroy) {
    SceneObject* parent = Create("parent");
    SceneObject* child = Create("child", parent->transform());
    Recorder* p = Add(parent, "p");
    Add(child, "c");
    Frame();
    Take();
    // The rest of the frame still runs for the whole tree, the child's Update included. At the end
    // every OnDisable comes before the first OnDestroy, parent before child in both.
    p->onUpdate = [&] { engine::Destroy(parent); };
    Frame();
    EXPECT_EQ(Take(), (Lines{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate",
                             "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    Frame();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(LifecycleTest, ANeverAwokenComponentGetsNoDestroyCallbacks) {
    SceneObject* o = Create("o");
    o->SetActive(false);
    Add(o, "a");
    // The object was never active, so there is no Awake or OnEnable for the two destroy callbacks
    // to answer.
    engine::Destroy(o);
    Frame();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthersRunning) {
    SceneObject* o = Create("o");
    Recorder* a = Add(o, "a");
    Add(o, "b");
    Frame();
    Take();
    engine::Destroy(a);
    Frame();
    // The component still takes part in every phase of this frame; only from the next one on does
    // b run alone.
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                             "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
}

// The first two flags describe the destruction the test starts, the last two the nested one that
// a's callback makes while the first is under way.
struct DestroyInCallbackCase {
    const char* name;
    bool destroyObject;      // the test destroys the object (else the component a alone)
    bool deferred;           // at the end of the frame (else at once)
    bool inOnDestroy;        // a's callback that destroys (else its OnDisable)
    bool callbackTakesSelf;  // it destroys a itself, at once (else a's object)
    Lines expected;
};

// Whatever a's callbacks destroy at once, each component of what goes hears OnDisable and
// OnDestroy once, and what stays hears nothing.
TEST_F(LifecycleTest, DestroyCallbacksThatDestroyAtOnceStillCallEachComponentOnce) {
    // When the object goes, all components are disabled before the first of them is destroyed.
    const Lines allGo{"a.OnDisable", "b.OnDisable", "c.OnDisable",
                      "a.OnDestroy", "b.OnDestroy", "c.OnDestroy"};
    const Lines aGoes{"a.OnDisable", "a.OnDestroy"};
    // The last two cases differ in how far a has come when it takes the object. In OnDisable the
    // others can still be disabled before a's OnDestroy. In OnDestroy a has already been through
    // both callbacks, so b and c follow with their own pair afterwards.
    const DestroyInCallbackCase cases[] = {
        {"the object; a destroys itself in OnDisable", true, false, false, true, allGo},
        {"the object later; a destroys itself in OnDisable", true, true, false, true, allGo},
        {"the object; a destroys itself in OnDestroy", true, false, true, true, allGo},
        {"the object; a destroys the object in OnDisable", true, false, false, false, allGo},
        {"a; a destroys itself in OnDisable", false, false, false, true, aGoes},
        {"a; a destroys itself in OnDestroy", false, false, true, true, aGoes},
        {"a later; a destroys itself in OnDestroy", false, true, true, true, aGoes},
        {"a; a destroys its object in OnDisable", false, false, false, false, allGo},
        {"a; a destroys its object in OnDestroy",
         false,
         false,
         true,
         false,
         {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}},
    };
    for (const DestroyInCallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by Ref because the object may be gone by the end of the case, and whether it is
        // gone is checked below.
        engine::Ref<SceneObject> o = Create(c.name);
        Recorder* a = Add(o.get(), "a");
        Add(o.get(), "b");
        Add(o.get(), "c");
        Frame();
        Take();
        std::function<void()> destroy = [a, o, self = c.callbackTakesSelf] {
            // The cast gives both branches one type, as a component pointer and an object pointer
            // have no conversion to each other.
            engine::DestroyImmediate(self ? static_cast<engine::Object*>(a) : o.get());
        };
        (c.inOnDestroy ? a->onDestroy : a->onDisable) = destroy;
        engine::Object* target = c.destroyObject ? static_cast<engine::Object*>(o.get()) : a;
        if (c.deferred) {
            engine::Destroy(target);
        } else {
            engine::DestroyImmediate(target);
        }
        // Runs for the immediate cases too, so that a second callback coming late, in the
        // end-of-frame pass, would be seen.
        Frame();
        Lines got = Take();
        // "FixedUpdate" and "LateUpdate" contain "Update" as well, so this drops every phase line
        // and leaves only the disable and destroy calls.
        std::erase_if(got, [](const std::string& line) { return line.find("Update") != std::string::npos; });
        EXPECT_EQ(got, c.expected);
        // The object stays only when neither the test nor the callback aims at it, which holds for
        // the three cases where a alone goes.
        const bool objectStays = !c.destroyObject && c.callbackTakesSelf;
        ASSERT_EQ(static_cast<bool>(o), objectStays);
        if (objectStays) {
            EXPECT_EQ(o->GetComponents<Recorder>().size(), 2u);
            // Clears the survivor away with its lines so that the next case starts from an empty
            // list.
            engine::DestroyImmediate(o.get());
            Take();
        }
    }
}

TEST_F(LifecycleTest, AnExceptionInAnUpdateIsLoggedAndTheOthersStillRun) {
    SceneObject* o = Create("o");
    Add(o, "a")->onUpdate = [] { throw std::runtime_error("update failed"); };
    Add(o, "b");
    // The hook throws in both frames. Two LateUpdate lines from b show that neither the rest of
    // the frame nor the next one was lost.
    Frame();
    Frame();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "update failed"));
    Lines got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.LateUpdate"), 2);
}

// Enables its target once, from the given phase of a frame.
class Switch : public Component {
  public:
    enum class Phase { Fixed, Frame, Late };
    Component* target = nullptr;
    Phase phase = Phase::Frame;
    void FixedUpdate() override { Act(Phase::Fixed); }
    void Update() override { Act(Phase::Frame); }
    void LateUpdate() override { Act(Phase::Late); }

  private:
    void Act(Phase now) {
        // Without a target the switch does nothing, so it can sit through the frames of the
        // set-up. Clearing the target after use makes it act once.
        if (now != phase || !target) return;
        target->SetEnabled(true);
        target = nullptr;
    }
};

struct MidPhaseCase {
    const char* name;
    Switch::Phase phase;
    bool switchFirst;    // the switch was added before its target
    bool targetStarted;  // the target ran a frame before it was disabled
    Lines enablingFrame;
    Lines nextFrame;
};

// A component enabled in the middle of a phase runs in it when it comes later in the
// update order, else from the next frame; one that never started starts at the next
// start pass, which follows the fixed steps.
TEST_F(LifecycleTest, AComponentEnabledInThePhaseRunsInItOnlyWhenItComesLater) {
    // The case enabled in Update without having started shows the rule: the start pass has gone
    // by, so the frame brings only OnEnable. Enabled in FixedUpdate, the same component is still
    // caught by the pass after the fixed steps and runs Update and LateUpdate in that frame.
    const Lines full{"b.FixedUpdate", "b.Update", "b.LateUpdate"};
    const MidPhaseCase cases[] = {
        {"later, in update",
         Switch::Phase::Frame,
         true,
         true,
         {"b.OnEnable", "b.Update", "b.LateUpdate"},
         full},
        {"earlier, in update", Switch::Phase::Frame, false, true, {"b.OnEnable", "b.LateUpdate"}, full},
        {"later, in late update", Switch::Phase::Late, true, true, {"b.OnEnable", "b.LateUpdate"}, full},
        {"earlier, in fixed update",
         Switch::Phase::Fixed,
         false,
         true,
         {"b.OnEnable", "b.Update", "b.LateUpdate"},
         full},
        {"not started, in update",
         Switch::Phase::Frame,
         true,
         false,
         {"b.OnEnable"},
         {"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}},
        {"not started, later, in fixed update",
         Switch::Phase::Fixed,
         true,
         false,
         {"b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"},
         full},
        {"not started, earlier, in fixed update",
         Switch::Phase::Fixed,
         false,
         false,
         {"b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"},
         full},
    };
    for (const MidPhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Create(c.name);
        // The order of adding is the update order, so this line and the one after the recorder
        // decide which of the two comes first.
        Switch* toggle = c.switchFirst ? o->AddComponent<Switch>() : nullptr;
        Recorder* b = Add(o, "b");
        if (!toggle) toggle = o->AddComponent<Switch>();
        // With this frame b has its Start behind it when it is disabled; without it the Start is
        // still to come.
        if (c.targetStarted) Frame();
        b->SetEnabled(false);
        // Gives the switch a frame of its own before it is armed, so that only b's state differs
        // between the cases.
        Frame();
        Take();
        toggle->phase = c.phase;
        toggle->target = b;
        Frame();
        EXPECT_EQ(Take(), c.enablingFrame);
        Frame();
        EXPECT_EQ(Take(), c.nextFrame);
        // Removes the pair so that no component of this case writes into the next, and drops the
        // lines this produces.
        engine::DestroyImmediate(o);
        Take();
    }
}

// The frame loop calls a phase only on the types that override it; an override that
// comes from a base class, sits beside an overload or is private counts too, also on a copy.
struct UpdatesInBase : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Declares no Update itself, so looking only at the type's own members would miss the inherited
// one.
struct InheritsUpdate : UpdatesInBase {};
struct OverloadsUpdate : Component {
    int updates = 0;
    void Update() override { ++updates; }
    // With two functions of this name, &OverloadsUpdate::Update is ambiguous unless a type picks
    // one.
    void Update(int times) { updates += times; }
};
class PrivateUpdate : public Component {
  public:
    int updates = 0;

  private:
    // Access is checked against the name used in a call, so a virtual call through Component
    // reaches this, while naming it from outside the class does not compile.
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, EveryKindOfOverrideRunsInItsPhase) {
    SceneObject* o = Create("o");
    auto* inherited = o->AddComponent<InheritsUpdate>();
    auto* overloaded = o->AddComponent<OverloadsUpdate>();
    auto* hidden = o->AddComponent<PrivateUpdate>();
    // Cloned before the first frame, while every count is 0, so three frames must bring source and
    // copy to 3 alike.
    SceneObject* copy = engine::Instantiate(o);
    Frames(3, STEP);
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(overloaded->updates, 3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(copy->GetComponent<InheritsUpdate>()->updates, 3);
    EXPECT_EQ(copy->GetComponent<OverloadsUpdate>()->updates, 3);
    EXPECT_EQ(copy->GetComponent<PrivateUpdate>()->updates, 3);
}

}  // namespace
