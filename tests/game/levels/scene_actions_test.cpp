// The scene action components in a scene made in memory: the moments each reacts to, the
// action limit, parents kept across destruction, the dispenser's replacements in game time
// and the health thresholds of a spawner's pawns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/levels/actions/action_executer_base.hpp"
#include "game/levels/actions/object_dispenser.hpp"
#include "game/levels/actions/object_toggler.hpp"
#include "game/levels/actions/parent_switcher.hpp"
#include "game/levels/actions/pawn_on_damage_events.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "support/asset_refs.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using game::ExecuteOnType;

// Counts its runs.
class CountingAction final : public game::ActionExecuterBase {
  public:
    // Goes up once for each run that the base class lets through, so it can stay behind the number
    // of Execute calls when a limit applies.
    int runs = 0;

  protected:
    void ExecuteAction() override { ++runs; }
};

// Notes the labels it is called with, in order; with thresholds to re-arm, re-arms them at
// each note, so that every walk of the entries shows.
class CallLog final : public engine::Component {
  public:
    std::vector<std::string> notes;
    // Not owned. Null means that notes are only recorded; the wave test sets it to make repeated
    // walks visible.
    game::PawnOnDamageEvents* rearm = nullptr;
    void Note(std::string label) {
        notes.push_back(std::move(label));
        if (rearm) {
            for (auto& entry : rearm->events) entry.invoked = false;
        }
    }
};

// Runs during static initialisation, before any test, so that a wired call can find Note by its
// name. Nothing reads the constant itself, hence the attribute.
[[maybe_unused]] const bool CALL_LOG_OPERATIONS_REGISTERED =
    engine::Operations::Register<CallLog>("SceneActionsTestLog", {{"Note", &CallLog::Note}});

// Builds by hand the kind of call that an event holds: a target, the registered name of an
// operation and one argument. The kind must say String for the label to be the argument passed on,
// and the name must match the registration above.
engine::WiredCall NoteCall(CallLog* log, const std::string& label) {
    engine::WiredCall call;
    call.target = engine::Ref<engine::Object>(log);
    call.operation = "SceneActionsTestLog.Note";
    call.argumentKind = engine::ArgumentKind::String;
    call.stringArgument = label;
    return call;
}

using SceneActionsTest = testing_support::EngineTest;

TEST_F(SceneActionsTest, AnExecuterOnEnableWithALimitOfTwoRunsOnTheFirstTwoEnablesOnly) {
    engine::SceneObject* object = Create("Executer");
    // Inactive while it is set up, so that the first enable comes after the moment and the limit
    // are in place and the loop's four enables are the only ones.
    object->SetActive(false);
    auto* action = object->AddComponent<CountingAction>();
    action->executeOn = ExecuteOnType::OnEnable;
    // The number is the limit and the flag switches it on. Of the four enables the first two run
    // and the other two are refused.
    action->maxExecutionCount = {2, true};
    for (int i = 0; i < 4; ++i) {
        object->SetActive(true);
        object->SetActive(false);
    }
    EXPECT_EQ(action->runs, 2);
    // The limit also holds for a direct call, and a refused call does not raise executionCount.
    action->Execute();
    EXPECT_EQ(action->runs, 2);
    EXPECT_EQ(action->executionCount, 2);
}

TEST_F(SceneActionsTest, AManualExecuterRunsOnlyWhenCalledAndWithoutALimitEveryTime) {
    auto* action = Create("Executer")->AddComponent<CountingAction>();
    Frames(2);
    EXPECT_EQ(action->runs, 0);
    for (int i = 0; i < 3; ++i) {
        // The operation is registered under the base class's name and still reaches the override
        // in CountingAction.
        EXPECT_TRUE(engine::Operations::Find("ActionExecuterBase.Execute")->Invoke(*action, {}));
    }
    EXPECT_EQ(action->runs, 3);
}

TEST_F(SceneActionsTest, ATogglerShowsItsObjectsAtStartAndHidesThemWheneverItIsDisabled) {
    engine::SceneObject* shown = Create("Shown");
    shown->SetActive(false);
    auto* toggler = Create("Toggler")->AddComponent<game::ObjectToggler>();
    toggler->enableOn = ExecuteOnType::Start;
    toggler->disableOn = ExecuteOnType::OnDisable;
    // The empty reference comes first on purpose: the toggler has to pass over it and still reach
    // the object behind it.
    toggler->objects = {engine::Ref<engine::SceneObject>(), engine::Ref<engine::SceneObject>(shown)};
    EXPECT_FALSE(shown->activeSelf());
    Frames(1);
    EXPECT_TRUE(shown->activeSelf());
    toggler->SetEnabled(false);
    EXPECT_FALSE(shown->activeSelf());
    // Enabling again does not bring the object back, since showing is tied to Start. It is
    // switched on by hand so that the second disable has something to hide.
    shown->SetActive(true);
    toggler->SetEnabled(true);
    toggler->SetEnabled(false);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(SceneActionsTest, ATogglerOfOneMomentForBothEndsWithItsObjectsOff) {
    engine::SceneObject* shown = Create("Shown");
    engine::SceneObject* object = Create("Toggler");
    object->SetActive(false);
    auto* toggler = object->AddComponent<game::ObjectToggler>();
    toggler->enableOn = ExecuteOnType::OnEnable;
    toggler->disableOn = ExecuteOnType::OnEnable;
    toggler->objects = {engine::Ref<engine::SceneObject>(shown)};
    object->SetActive(true);
    // Both actions fall on the same enable, so the final state tells their order: showing comes
    // first and hiding last.
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(SceneActionsTest, ASwitcherElementOnDestructionSavesItsTargetFromTheSwitchersHierarchy) {
    engine::SceneObject* holder = Create("Holder");
    holder->transform()->SetPosition({1, 2, 3});
    engine::SceneObject* target = Create("Target", holder->transform());
    target->transform()->SetLocalPosition({0, 0, 1});
    engine::SceneObject* safe = Create("Safe");
    safe->transform()->SetPosition({-5, 0, 0});
    auto* switcher = holder->AddComponent<game::ParentSwitcher>();
    game::ParentSwitcher::ParentSwitchElement element;
    // The flag marks the target as given; without it the switcher would move its own transform.
    element.target = {engine::Ref<engine::Transform>(target->transform()), true};
    element.parent = safe->transform();
    element.parentOn = ExecuteOnType::OnDestroy;
    switcher->parentingActions = {element};
    Frames(1);
    // A frame with the component alive must move nothing, since this element waits for
    // destruction.
    EXPECT_EQ(target->transform()->parent(), holder->transform());

    // The switcher goes first and the holder a frame later. The target has to be out of the
    // holder's hierarchy by then, because destroying a parent destroys its children with it.
    engine::Destroy(switcher);
    Frames(1);
    engine::Destroy(holder);
    Frames(1);
    ASSERT_FALSE(engine::Ref<engine::SceneObject>(target).get() == nullptr);
    EXPECT_EQ(target->transform()->parent(), safe->transform());
    // The world position survives the change of parent: (1, 2, 3) plus the local (0, 0, 1) is (1,
    // 2, 4), although the new parent stands at (-5, 0, 0).
    EXPECT_TRUE(testing_support::Near(target->transform()->position(), {1, 2, 4}));
}

TEST_F(SceneActionsTest, ASwitcherMovesOnlyTheElementsOfTheMomentAndManuallyAllOfThem) {
    engine::SceneObject* parent = Create("Parent");
    engine::SceneObject* first = Create("First");
    engine::SceneObject* second = Create("Second");
    engine::SceneObject* object = Create("Switcher");
    object->SetActive(false);
    auto* switcher = object->AddComponent<game::ParentSwitcher>();
    game::ParentSwitcher::ParentSwitchElement atStart{
        {engine::Ref<engine::Transform>(first->transform()), true},
        engine::Ref<engine::Transform>(parent->transform()),
        ExecuteOnType::Start};
    game::ParentSwitcher::ParentSwitchElement whenCalled{
        {engine::Ref<engine::Transform>(second->transform()), true},
        engine::Ref<engine::Transform>(parent->transform()),
        ExecuteOnType::Manual};
    // Without a target, the switcher's own transform moves.
    game::ParentSwitcher::ParentSwitchElement itself{
        {}, engine::Ref<engine::Transform>(parent->transform()), ExecuteOnType::Awake};
    switcher->parentingActions = {atStart, whenCalled, itself};
    // Activation runs the Awake element at once, so the switcher has already moved while the Start
    // element still waits for the first frame.
    object->SetActive(true);
    EXPECT_EQ(object->transform()->parent(), parent->transform());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    Frames(1);
    EXPECT_EQ(first->transform()->parent(), parent->transform());
    EXPECT_EQ(second->transform()->parent(), nullptr);
    // The manual call goes through all the elements whatever their moment. The two already moved
    // get the same parent again, so only the second object visibly changes.
    switcher->ExecuteManually();
    EXPECT_EQ(second->transform()->parent(), parent->transform());
    // A null parent detaches the switcher's own transform and leaves it at the root.
    switcher->SetSpecificParent(nullptr);
    EXPECT_EQ(object->transform()->parent(), nullptr);
}

class ObjectDispenserTest : public SceneActionsTest {
  protected:
    // A barrel template under an inactive holder, as loaded templates sit.
    void SetUp() override {
        SceneActionsTest::SetUp();
        engine::SceneObject* templates = Create("Templates");
        templates->SetActive(false);
        barrel_ = Create("Barrel", templates->transform());
        barrel_->AddComponent<game::DestructibleObject>();
    }
    // The dispenser sits under a level object so that a test can tell a copy placed beside it from
    // one placed at the root. The template and the delay are set before the first frame, which is
    // when the first copy appears.
    game::ObjectDispenser* MakeDispenser(float delay) {
        engine::SceneObject* level = Create("Level");
        engine::SceneObject* object = Create("Dispenser", level->transform());
        object->transform()->SetPosition({4, 0, 2});
        auto* dispenser = object->AddComponent<game::ObjectDispenser>();
        testing_support::SetAsset(dispenser->objectTemplate, barrel_);
        dispenser->spawnDelay = delay;
        return dispenser;
    }
    game::DestructibleObject* Live() {
        // A copy is known by its name alone: the template lacks the suffix and BreakLive renames a
        // broken copy, so a match is an unbroken one.
        engine::SceneObject* copy = engine_->Find("Barrel(Clone)");
        return copy ? copy->GetComponent<game::DestructibleObject>() : nullptr;
    }
    // Breaks the live copy and leaves it in the bin, as a broken barrel is put away.
    void BreakLive() {
        game::DestructibleObject* live = Live();
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_NE(live, nullptr);
        live->DestroyInstantly();
        // With no delay the replacement already exists here under the same name. Renaming the old
        // copy through the saved pointer, not through another lookup, keeps the two apart.
        live->gameObject()->SetName("Broken");
    }

    engine::SceneObject* barrel_ = nullptr;
};

TEST_F(ObjectDispenserTest, ADispenserWithoutDelayReplacesADestroyedBarrelInTheSameFrame) {
    game::ObjectDispenser* dispenser = MakeDispenser(0.0f);
    Frames(1);
    game::DestructibleObject* first = Live();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), dispenser->transform()->parent());
    EXPECT_TRUE(testing_support::Near(first->transform()->position(), {4, 0, 2}));
    // No frame runs from here to the end, so each replacement has to be made within the call that
    // breaks its predecessor. The second break shows that a replacement is watched as the first
    // copy was.
    BreakLive();
    game::DestructibleObject* second = Live();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    BreakLive();
    EXPECT_NE(Live(), nullptr);
}

TEST_F(ObjectDispenserTest, ADispenserOfOneSecondReplacesABarrelAfterASecondOfGameTimeAndNotWhilePaused) {
    MakeDispenser(1.0f);
    Frames(1);
    BreakLive();
    engine::Time::SetTimeScale(0.0f);
    // At a time scale of zero these frames add no game time, so the delay must not advance however
    // many of them run.
    Frames(120);
    EXPECT_EQ(Live(), nullptr);
    engine::Time::SetTimeScale(1.0f);
    // The delay has to run out between the 54th and the 64th unpaused frame. With steps of 1/60 s
    // those are 0.9 s and about 1.07 s, on either side of the one second asked for.
    Frames(54);
    EXPECT_EQ(Live(), nullptr);
    Frames(10);
    EXPECT_NE(Live(), nullptr);
}

TEST_F(ObjectDispenserTest, TheDispensedBodyTakesOnlyTheEnabledOverrides) {
    // The body is added to the template before the first frame, so the copy made in that frame has
    // one for the overrides to act on.
    barrel_->AddComponent<engine::Rigidbody>();
    game::ObjectDispenser* dispenser = MakeDispenser(0.0f);
    dispenser->rigidbodyMutator.mass = {3.0f, true};
    dispenser->rigidbodyMutator.isKinematic = {true, true};
    // The value differs from what the body has, but its flag is off. If the flag were ignored,
    // gravity would be off in the last check.
    dispenser->rigidbodyMutator.useGravity = {false, false};
    Frames(1);
    auto* body = Live()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
}

class PawnOnDamageEventsTest : public SceneActionsTest {
  protected:
    void SetUp() override {
        SceneActionsTest::SetUp();
        log_ = Create("Log")->AddComponent<CallLog>();
        spawner_ = Create("Spawner")->AddComponent<game::PawnSpawner>();
        // Keeps the spawner from spawning by itself, so the only pawns are those the tests add
        // through SpawnPawn.
        spawner_->spawnOn = ExecuteOnType::Manual;
        engine::SceneObject* object = Create("Thresholds");
        // Inactive until the spawner and the entries are filled in, so that the component becomes
        // active with all of them in place.
        object->SetActive(false);
        events_ = object->AddComponent<game::PawnOnDamageEvents>();
        events_->pawnSpawner = spawner_;
        for (const float threshold : {0.75f, 0.5f, 0.25f}) {
            game::PawnOnDamageEvents::HealthEvent entry;
            entry.percentage = threshold;
            // The label is the threshold in percent, so 0.75 logs "75" and the notes read as a
            // list of the entries fired.
            entry._event.calls = {NoteCall(log_, std::to_string(static_cast<int>(threshold * 100)))};
            events_->events.push_back(entry);
        }
        object->SetActive(true);
    }
    // A pawn of the spawner, told as the spawner tells a spawned one.
    game::PawnHealth* SpawnPawn() {
        engine::SceneObject* object = Create("Pawn");
        auto* pawn = object->AddComponent<game::Pawn>();
        auto* health = object->AddComponent<game::PawnHealth>();
        pawn->health = health;
        // The announcement below carries no pawn, so a listener can only find the new one in this
        // list. The pawn, with its health already linked, must be in it first.
        spawner_->spawnedPawns.emplace_back(pawn);
        spawner_->events.spawnedListeners.Invoke();
        return health;
    }
    static void Hit(game::PawnHealth* health, float percentage) {
        // The value is set before the event is raised, since the event carries no number and the
        // listener has to read the health itself.
        health->healthPercentage = percentage;
        health->onTakeDamageEvent.Invoke();
    }

    CallLog* log_ = nullptr;
    game::PawnSpawner* spawner_ = nullptr;
    game::PawnOnDamageEvents* events_ = nullptr;
};

TEST_F(PawnOnDamageEventsTest, OneHeavyHitFiresTheThresholdsLastListedFirstAndNothingAfter) {
    game::PawnHealth* health = SpawnPawn();
    Hit(health, 0.9f);
    EXPECT_TRUE(log_->notes.empty());
    // 0.2 lies below all three thresholds, so a single hit fires them all, walking the entries
    // from the last to the first: 25, 50, 75.
    Hit(health, 0.2f);
    EXPECT_EQ(log_->notes, (std::vector<std::string>{"25", "50", "75"}));
    Hit(health, 0.1f);
    EXPECT_EQ(log_->notes.size(), 3u);
    for (const auto& entry : events_->events) EXPECT_TRUE(entry.invoked);
}

TEST_F(PawnOnDamageEventsTest, AnEntryThatOnePawnFiredDoesNotFireAgainForASecondPawn) {
    game::PawnHealth* first = SpawnPawn();
    game::PawnHealth* second = SpawnPawn();
    // 0.45 is under 0.75 and 0.5 but not under 0.25, so two entries fire. Their invoked flags
    // belong to the entries and not to a pawn, so the second pawn's 0.4 finds both spent.
    Hit(first, 0.45f);
    EXPECT_EQ(log_->notes, (std::vector<std::string>{"50", "75"}));
    Hit(second, 0.4f);
    EXPECT_EQ(log_->notes.size(), 2u);
    // Exactly on the threshold counts as reached, and the entry that the first pawn left unused is
    // still open to the second.
    Hit(second, 0.25f);
    EXPECT_EQ(log_->notes, (std::vector<std::string>{"50", "75", "25"}));
}

TEST_F(PawnOnDamageEventsTest, EachPawnOfAWaveIsHeardOnceHoweverManyPawnsFollowIt) {
    game::PawnHealth* first = SpawnPawn();
    SpawnPawn();
    SpawnPawn();
    // The spawner announced pawns three times, so a listener added at each announcement would hear
    // the first pawn three times. The invoked flags would normally hide that; with re-arming, each
    // extra walk would add another "75".
    log_->rearm = events_;
    Hit(first, 0.7f);
    EXPECT_EQ(log_->notes, (std::vector<std::string>{"75"}));
}

}  // namespace
