/*
 * Drives an Animator frame by frame and compares state names, times and received events with
 * values worked out by hand. JumpController supplies a two-state machine that tests copy and alter
 * before handing it over, while Playing wraps a single clip for the event tests. Frames passes a
 * number of frames of a given length, so the count times STEP is the time played. Steps of 0.125 s
 * are exact in binary, which lets a state change on the very frame the sums predict. The groups
 * cover states and parameters, root motion, and keyframe events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "support/allocation_count.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace engine;
using Type = AnimatorControllerParameterType;

// Parameters are addressed by the hash of their name, worked out once here; the names have to
// match those in JumpController.
const int JUMP = Animator::StringToHash("Jump");
const int SPEED = Animator::StringToHash("Speed");
const int RELOADING = Animator::StringToHash("Reloading");

// Sets neither exit time nor duration: such a transition is taken once its conditions hold, as a
// cut and not a fade.
AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorStateTransition t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    return t;
}

// exitTime counts in lengths of the clip: 1 is its end, 0.5 halfway. Conditions given as well have
// to hold too.
AnimatorStateTransition AtExit(std::string destination, float exitTime,
                               std::vector<AnimatorCondition> c = {}) {
    AnimatorStateTransition t = To(std::move(destination), std::move(c));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

AnimatorState State(std::string name, float length, bool loop,
                    std::vector<AnimatorStateTransition> transitions) {
    AnimatorState s;
    // Copied, not moved, because the clip on the next line takes the same name.
    s.name = name;
    s.clip = std::make_shared<AnimationClip>(name, length, loop);
    s.transitions = std::move(transitions);
    return s;
}

// Idle (looping, 1 s) jumps on a trigger; Jump (0.5 s) goes back to Idle when played out.
std::shared_ptr<AnimatorController> JumpController() {
    auto c = std::make_shared<AnimatorController>("Jumper");
    // No transition uses Reloading; it's there for the test of parameter kinds, which reaches it
    // as parameters[2], so the order counts.
    c->parameters = {{"Jump", Type::Trigger}, {"Speed", Type::Float, 1.0f}, {"Reloading", Type::Trigger}};
    AnimatorControllerLayer base;
    base.name = "Base";
    base.states.push_back(State("Idle", 1.0f, true, {To("Jump", {{AnimatorConditionMode::If, "Jump"}})}));
    base.states.push_back(State("Jump", 0.5f, false, {AtExit("Idle", 1.0f)}));
    // states[1] is Jump. At Speed 0.5 it plays half as fast and its reported length doubles from
    // 0.5 s to 1 s.
    base.states[1].speedParameter = "Speed";
    c->layers.push_back(base);
    return c;
}

class AnimatorTest : public testing_support::EngineTest {
  protected:
    static constexpr float STEP = 0.125f;
    void SetUp() override {
        EngineTest::SetUp();
        object = Create("model");
        animator = object->AddComponent<Animator>();
        animator->SetController(JumpController());
    }
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
};

// Jump is entered at time 0 by the first frame. Three more bring it to 0.375 s of 0.5, or 0.75;
// the fourth reaches 1 and takes the exit.
TEST_F(AnimatorTest, TriggerEntersAStateWhoseLengthIsReportedAndExitTimeReturns) {
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    animator->SetTrigger(JUMP);
    Frames(1, STEP);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Jump"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    Frames(3, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Frames(1, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    // The trigger was used up by the transition that took it.
    Frames(4, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
}

// A clip of 0.5 s at speed 0.5 lasts 1 s, or 8 frames after entry: 7 leave it in Jump at 0.875,
// the eighth ends it.
TEST_F(AnimatorTest, SpeedParameterScalesTheStateAndItsLength) {
    animator->SetFloat(SPEED, 0.5f);
    animator->SetTrigger(JUMP);
    Frames(1, STEP);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    Frames(7, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
    Frames(1, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
}

// The animator's own speed and the global time scale multiply, so either at 0 holds the state. At
// 2 and 1, a frame of 0.125 s moves the 1 s Idle on by 0.25.
TEST_F(AnimatorTest, PlaybackSpeedAndPauseHoldTheClock) {
    animator->speed = 0.0f;
    Frames(4, STEP);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->speed = 2.0f;
    Time::SetTimeScale(0.0f);
    Frames(4, STEP);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(1, STEP);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

// The same name, and so the same hash, is a trigger in one controller and a bool in the other. An
// animator has to find the kind in its own controller, not by the hash alone.
TEST_F(AnimatorTest, ParameterKindsBelongToTheController) {
    auto other = std::make_shared<AnimatorController>(*JumpController());
    other->parameters[2].type = Type::Bool;  // "Reloading" is a bool here
    auto* second = Create("turret")->AddComponent<Animator>();
    second->SetController(other);

    animator->SetBool(RELOADING, true);  // a trigger in this controller: no effect
    second->SetBool(RELOADING, true);
    second->SetTrigger(RELOADING);  // a bool there: no effect either
    EXPECT_TRUE(second->GetBool(RELOADING));
    EXPECT_FALSE(animator->GetBool(RELOADING));

    // Writing to a hash the controller doesn't have is ignored and adds no parameter; reading it
    // gives 0.
    int unknown = Animator::StringToHash("NoSuchParameter");
    animator->SetFloat(unknown, 3.0f);
    animator->SetTrigger(unknown);
    EXPECT_FALSE(animator->HasParameter(unknown));
    EXPECT_FLOAT_EQ(animator->GetFloat(unknown), 0.0f);
}

// Deactivating drops the run: the animator is back in Idle with Speed at its default 1, not the
// 0.25 set before. No frame passes between activating and checking, so entry can't wait for the
// next update.
TEST_F(AnimatorTest, StartsFromTheEntryStateWhenActivatedOrGivenAController) {
    animator->SetTrigger(JUMP);
    animator->SetFloat(SPEED, 0.25f);
    Frames(1, STEP);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat(SPEED), 1.0f);

    auto swapped = std::make_shared<AnimatorController>(*JumpController());
    // A named default state takes the place of the first state in the list as the entry.
    swapped->layers[0].defaultState = "Jump";
    animator->SetController(swapped);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
}

// The fade starts with the first frame and needs 0.25 s, two frames more. After the second frame
// it is half done, with Idle still current and Jump as next; the third ends it.
TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    c->layers[0].states[0].transitions[0].duration = 0.25f;
    animator->SetController(c);
    animator->SetTrigger(JUMP);
    Frames(2, STEP);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
    Frames(1, STEP);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
}

// Exit time is a point to be passed, not a minimum. The trigger comes at 0.75, after this loop's
// 0.5, so it has to wait; 12 frames in all make 1.5, the same point one loop later.
TEST_F(AnimatorTest, LoopingExitTimeWaitsForTheNextPassOnceConditionsHold) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    // Idle leaves at 0.5 of a loop, and only with the trigger set.
    c->layers[0].states[0].transitions[0] = AtExit("Jump", 0.5f, {{AnimatorConditionMode::If, "Jump"}});
    animator->SetController(c);
    Frames(6, STEP);  // 0.75 of the loop: its 0.5 has passed
    animator->SetTrigger(JUMP);
    Frames(1, STEP);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    Frames(5, STEP);  // 1.5: the next pass
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
}

TEST_F(AnimatorTest, LayerWeightsAreKeptInRange) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    AnimatorControllerLayer arms = c->layers[0];
    arms.defaultWeight = 0.0f;
    c->layers.push_back(arms);
    animator->SetController(c);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    // Weights are held to at most 1, so 3 is read back as 1.
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    // Asking for a layer that doesn't exist gives an info that doesn't match Idle, not a failure.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(5).IsName("Idle"));
}

TEST_F(AnimatorTest, PlayEntersTheNamedStateAtOnceAndItsTransitionsTakeOverFromThere) {
    // Jump lasts 0.5 s, which is 4 frames of STEP; entered halfway, it has 0.25 s left, or 2
    // frames.
    const struct {
        const char* what;
        float normalizedTime;
        bool crossFading;
        int framesInJump;  // at STEP each, before its exit time returns to Idle
    } cases[] = {
        {"from its start", 0.0f, false, 4},
        {"from halfway", 0.5f, false, 2},
        {"over a running cross-fade", 0.0f, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<AnimatorController>(*JumpController());
        // The long fade keeps the third case inside its transition after one frame. Setting the
        // controller also puts each case back into Idle.
        controller->layers[0].states[0].transitions[0].duration = 0.5f;
        animator->SetController(controller);
        if (c.crossFading) {
            animator->SetTrigger(JUMP);
            Frames(1, STEP);
            ASSERT_TRUE(animator->IsInTransition(0));
        }
        animator->Play("Jump", 0, c.normalizedTime);
        // Play takes effect without a frame passing and drops a running fade.
        EXPECT_FALSE(animator->IsInTransition(0));
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Jump"));
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime);
        // One frame short of the end still shows Jump, and the next reaches the exit time, so a
        // count wrong by one either way fails.
        Frames(c.framesInJump - 1, STEP);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
        Frames(1, STEP);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    }
}

// Idle is first brought to 0.25, so that a refused Play which restarted it would show as time 0.
// Each refused call has to log exactly one warning.
TEST_F(AnimatorTest, PlayingAStateOrLayerThatDoesNotExistIsLoggedAndChangesNothing) {
    const struct {
        const char* state;
        int layer;
    } cases[] = {{"Run", 0}, {"Jump", 3}, {"Jump", -1}, {"", 0}};
    Frames(2, STEP);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " on " + std::to_string(c.layer));
        const std::size_t warnings = Log::Count(LogLevel::Warning);
        animator->Play(c.state, c.layer);
        EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    }
}

// Takes the root motion instead of the animator.
class RootMotionRecorder final : public Component, public IRootMotionHandler {
  public:
    void OnAnimatorMove(Animator& animator) override {
        ++calls;
        moved += animator.deltaPosition();
        // The new turn multiplies from the left, so it is applied after the turns gathered so far,
        // in world axes.
        turned = animator.deltaRotation() * turned;
    }
    int calls = 0;
    Vector3 moved{0.0f};
    Quaternion turned = math::Identity;
};

class RootMotionTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        auto c = std::make_shared<AnimatorController>(*JumpController());
        auto clip = std::make_shared<AnimationClip>("Walk", 1.0f, true);
        // Two units along the clip's own forward axis and 40 degrees of turn each second: 4 frames
        // of 0.125 s make 1 unit and 20 degrees.
        clip->rootVelocity = {0, 0, 2};
        clip->rootTurnRate = 40.0f;
        c->layers[0].states[0].clip = clip;
        animator->SetController(c);
        animator->applyRootMotion = true;
        object->transform()->SetRotation(math::Euler(0, 90, 0));  // forward is +x
    }
};

// With a handler the object stays put and keeps facing +x, so the four deltas of 0.25 add up in a
// straight line to 1, and the turns of 5 degrees to 20.
TEST_F(RootMotionTest, HandlerReceivesEachEvaluationsWorldDeltaInsteadOfTheTransform) {
    auto* handler = object->AddComponent<RootMotionRecorder>();
    Frames(4, STEP);
    EXPECT_EQ(handler->calls, 4);
    EXPECT_NEAR(handler->moved.x, 1.0f, 1e-5f);
    EXPECT_NEAR(handler->moved.z, 0.0f, 1e-5f);
    EXPECT_NEAR(math::Angle(handler->turned, math::Euler(0, 20, 0)), 0.0f, 0.01f);
    EXPECT_EQ(object->transform()->position(), Vector3(0.0f));
}

TEST_F(RootMotionTest, WithoutAHandlerTheAnimatorMovesItsObjectWhenAsked) {
    Frames(4, STEP);
    // It turns as it walks, so the 1 unit it covers bends away from +x.
    Vector3 walked = object->transform()->position();
    // The tolerance allows for the bend: four steps of 0.25, each turned 5 degrees from the last,
    // end a little under 1 unit away.
    EXPECT_NEAR(math::Magnitude(walked), 1.0f, 0.01f);
    EXPECT_GT(walked.x, 0.9f);
    // The 90 degrees it started with plus the 20 it turned.
    EXPECT_NEAR(object->transform()->eulerAngles().y, 110.0f, 0.01f);
    animator->applyRootMotion = false;
    Frames(4, STEP);
    EXPECT_EQ(object->transform()->position(), walked);
}

// Hears the keyframe events sent to its object.
class EventListener final : public Component {
  public:
    void Step() { calls.push_back("Step"); }
    void Shout(const std::string& text) { calls.push_back("Shout " + text); }
    void Wait(float seconds) { calls.push_back("Wait " + std::to_string(seconds)); }
    void Count(int times) { calls.push_back("Count " + std::to_string(times)); }
    void Swap() { GetComponent<Animator>()->SetController(JumpController()); }
    // Destroys the listener along with its object while this method still runs, so nothing may use
    // a member after the call.
    void Vanish() { Engine::Current().DestroyImmediate(gameObject()); }
    std::vector<std::string> calls;
};

// Events name their operation as text, and this table links those names to methods with different
// parameter types. It is registered at static initialisation, before a test runs.
[[maybe_unused]] const bool LISTENER_OPERATIONS =
    Operations::Register<EventListener>("EventListener", {
                                                             {"Step", &EventListener::Step},
                                                             {"Shout", &EventListener::Shout},
                                                             {"Wait", &EventListener::Wait},
                                                             {"Count", &EventListener::Count},
                                                             {"Swap", &EventListener::Swap},
                                                             {"Vanish", &EventListener::Vanish},
                                                         });

// The time is in seconds of the clip, not a share of its length. The number parameters keep their
// defaults, and a test that needs them sets them afterwards.
AnimationEvent At(float time, std::string name, std::string text = {}) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(name);
    e.stringParameter = std::move(text);
    return e;
}

// One state playing the clip.
std::shared_ptr<AnimatorController> Playing(std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>("Player");
    AnimatorControllerLayer base;
    AnimatorState s;
    // The name has to be read before the next line moves the clip away.
    s.name = clip->name();
    s.clip = std::move(clip);
    base.states.push_back(s);
    c->layers.push_back(base);
    return c;
}

class KeyframeEventTest : public testing_support::EngineTest {
  protected:
    static constexpr float STEP = 0.125f;
    // A new animated object with a listener, playing the controller.
    EventListener* Play(std::shared_ptr<const AnimatorController> controller) {
        // Animator and listener are both in place before a frame passes, so events at time 0 are
        // heard too.
        SceneObject* o = Create("model");
        o->AddComponent<Animator>()->SetController(std::move(controller));
        return o->AddComponent<EventListener>();
    }
};

TEST_F(KeyframeEventTest, AnEventFiresOncePerPassOfItsClip) {
    struct Case {
        const char* what;
        float length;
        bool loop;
        float eventTime;
        float step;
        int frames;
        std::size_t fired;
    };
    // fired counts how often the played time passes the event. Ten frames of 0.3 s reach 3 s and
    // step over 0.5, 1.5 and 2.5. Eight of 0.25 s reach 2 s, so an event at the end of a 1 s loop
    // fires at 1 and 2, the seam counting once. Two of 0.3125 s cover 0.625 s of a 0.125 s loop
    // and pass its middle 5 times.
    const Case cases[] = {
        {"once per loop", 1.0f, true, 0.5f, 0.125f, 16, 2},
        {"a frame that skips past it", 1.0f, true, 0.5f, 0.3f, 10, 3},
        {"on the loop's seam, not twice", 1.0f, true, 1.0f, 0.25f, 8, 2},
        {"at the last frame, frames of a thirtieth", 1.0f, true, 1.0f, 1.0f / 30.0f, 95, 3},
        {"at the last frame of a clip that doesn't loop", 0.5f, false, 0.5f, 0.125f, 16, 1},
        {"at the start: on entry and on each loop", 1.0f, true, 0.0f, 0.25f, 7, 2},
        {"several passes in one frame", 0.125f, true, 0.0625f, 0.3125f, 2, 5},
        {"a clip that doesn't loop, played long after", 0.5f, false, 0.25f, 0.125f, 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = std::make_shared<AnimationClip>("Clip", c.length, c.loop);
        clip->events.push_back(At(c.eventTime, "Step"));
        // A new object for each case, whose listener holds its own calls, so counts from earlier
        // cases don't mix in.
        EventListener* listener = Play(Playing(clip));
        Frames(c.frames, c.step);
        EXPECT_EQ(listener->calls.size(), c.fired);
    }
}

TEST_F(KeyframeEventTest, EveryComponentWithTheOperationGetsTheArgumentItTakes) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f, false);
    AnimationEvent wait = At(0.25f, "Wait");
    wait.floatParameter = 2.5f;
    AnimationEvent count = At(0.25f, "Count");
    count.intParameter = 3;
    // The list isn't in time order: the events at 0.25 s have to be sent before the one at 0.5 s
    // and keep their order among themselves. The name without an operation is passed over and
    // doesn't disturb the others.
    clip->events = {At(0.5f, "Shout", "go"), wait, count, At(0.25f, "NoSuchOperation")};
    EventListener* first = Play(Playing(clip));
    auto* second = first->gameObject()->AddComponent<EventListener>();
    auto* elsewhere = Create("other")->AddComponent<EventListener>();
    Frames(4, STEP * 2);
    const std::vector<std::string> heard{"Wait 2.500000", "Count 3", "Shout go"};
    EXPECT_EQ(first->calls, heard);
    EXPECT_EQ(second->calls, heard);
    EXPECT_TRUE(elsewhere->calls.empty());
}

TEST_F(KeyframeEventTest, BothStatesOfACrossFadeFireTheirEventsOnce) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    AnimatorState& idle = c->layers[0].states[0];
    AnimatorState& jump = c->layers[0].states[1];
    auto idleClip = std::make_shared<AnimationClip>(*idle.clip);
    idleClip->events = {At(0.375f, "Step")};
    idle.clip = idleClip;
    idle.transitions[0].duration = 0.25f;
    auto jumpClip = std::make_shared<AnimationClip>(*jump.clip);
    // Takeoff, at 0, comes with the entry into Jump and so is heard first. Frame 3 brings Idle to
    // 0.375 s and sends Step as the fade ends; frame 4 takes Jump from 0.25 to 0.375 s and sends
    // land.
    jumpClip->events = {At(0.0f, "Shout", "takeoff"), At(0.375f, "Shout", "land")};
    jump.clip = jumpClip;
    EventListener* listener = Play(c);
    listener->GetComponent<Animator>()->SetTrigger(JUMP);
    // The fade starts after the first frame and hands over to Jump, at 0.25 s into it, after the third.
    Frames(4, STEP);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Shout takeoff", "Step", "Shout land"}));
}

TEST_F(KeyframeEventTest, ALayerWithoutWeightFiresNone) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    AnimatorControllerLayer arms;
    auto clip = std::make_shared<AnimationClip>("Aim", 1.0f, true);
    clip->events = {At(0.5f, "Step")};
    arms.states.push_back(State("Aim", 1.0f, true, {}));
    // State makes a clip without events, so the one with the event takes its place.
    arms.states[0].clip = clip;
    arms.defaultWeight = 0.0f;
    c->layers.push_back(arms);
    EventListener* listener = Play(c);
    Frames(8, STEP);
    EXPECT_TRUE(listener->calls.empty());
    listener->GetComponent<Animator>()->SetLayerWeight(1, 0.5f);
    // The first second passed 0.5 s without sending the event. With weight the next second sends
    // one, and the missed one isn't made up for.
    Frames(8, STEP);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(KeyframeEventTest, PlayingAStateAgainMakesTheEventsAtItsNewTimeDue) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f, false);
    clip->events = {At(0.0f, "Step"), At(0.5f, "Shout", "half")};
    EventListener* listener = Play(Playing(clip));
    auto* animator = listener->GetComponent<Animator>();
    // Six frames reach 0.75 s and send both events. Playing from 0 then makes Step due again, and
    // playing from 0.5 makes the event at that very time due without Step.
    Frames(6, STEP);
    animator->Play("Clip");
    Frames(1, STEP);
    animator->Play("Clip", 0, 0.5f);
    Frames(1, STEP);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step", "Shout half", "Step", "Shout half"}));
}

TEST_F(KeyframeEventTest, AnOperationMayReplaceTheControllerOrDestroyTheObject) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f, false);
    // Both events fall into one frame and Swap comes first, so Step is sent after the controller
    // it belongs to has been replaced.
    clip->events = {At(0.125f, "Swap"), At(0.125f, "Step")};
    EventListener* swapper = Play(Playing(clip));
    Frames(1, STEP);
    // The events of an evaluation are all sent, the old controller's clips kept for them.
    EXPECT_EQ(swapper->calls, std::vector<std::string>{"Step"});
    EXPECT_EQ(swapper->GetComponent<Animator>()->GetCurrentStateName(0), "Idle");

    auto doomed = std::make_shared<AnimationClip>("Clip", 1.0f, false);
    doomed->events = {At(0.125f, "Vanish"), At(0.125f, "Step")};
    EventListener* vanishing = Play(Playing(doomed));
    // The frame below destroys the listener, after which the raw pointer may not be used; the Ref
    // turns false instead.
    Ref<EventListener> ref(vanishing);
    // Sits on another object, to show that the event after Vanish isn't delivered elsewhere.
    auto* witness = Create("witness")->AddComponent<EventListener>();
    Frames(1, STEP);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(witness->calls.empty());
}

// Frames that fire events and pose a bone, on a layer in a cross-fade: once bound, none
// allocates. The events are heard by no operation, so that only the animator's work counts.
TEST_F(KeyframeEventTest, EvaluationsThatFireEventsAllocateNothing) {
    auto c = std::make_shared<AnimatorController>(*JumpController());
    AnimatorState& idle = c->layers[0].states[0];
    auto idleClip = std::make_shared<AnimationClip>("Idle", 0.25f, true);
    // With steps of 0.125 s in a loop of 0.25 s, evaluations land on the two event times in turn,
    // so each one has an event to send. Copying the long text on the way would allocate and be
    // counted.
    idleClip->events = {At(0.0f, "Unheard"), At(0.125f, "Unheard", "a text too long to fit in place")};
    BoneCurve hips;
    hips.path = "Hips";
    hips.rotation = {{0.0f, math::Identity}, {0.25f, math::Euler(0, 90, 0)}};
    idleClip->curves = {hips};
    idle.clip = idleClip;
    // The 16 counted evaluations take 2 s, so a fade of 10 s lasts through all of them.
    idle.transitions[0].duration = 10.0f;
    SceneObject* o = Create("model");
    Create("Hips", o->transform());
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(c);
    // This evaluation binds the curve to the Hips child, and the one after the trigger starts the
    // fade; what they allocate isn't counted.
    animator->Evaluate(STEP);
    animator->SetTrigger(JUMP);
    animator->Evaluate(STEP);
    ASSERT_TRUE(animator->IsInTransition(0));

    const long allocations = testing_support::CountAllocations([&] {
        for (int i = 0; i < 16; ++i) animator->Evaluate(STEP);
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
