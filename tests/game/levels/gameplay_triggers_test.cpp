// The gameplay triggers and level events in a scene made in memory: what each does on entry
// and exit, the level end's one completion, the upcoming checkpoints' refresh at the start of
// play, and the conditions these sources give multiple-condition events.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/combat/enemies/humanoid_enemy.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/events/level_event.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/triggers/destructible_object_destroy_trigger.hpp"
#include "game/levels/triggers/generic_trigger.hpp"
#include "game/levels/triggers/level_end_trigger.hpp"
#include "game/levels/triggers/projectile_detect_trigger.hpp"
#include "game/levels/triggers/slow_mo_trigger.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/props/explosive_object.hpp"
#include "support/asset_refs.hpp"
#include "support/game/services_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/wired_calls.hpp"

namespace {

using game::Save;
using testing_support::ConditionCall;
using testing_support::SwitchOnCall;

// Drives the triggers and level events by calling their Enter, Exit, Hit or Execute by hand, then
// running frames and reading what changed. Most effects show as a scene object switched on: a
// wired SwitchOnCall turns an object on, and FiredAndReset reads it and turns it off, so a later
// firing is not mistaken for an earlier one. Sources are usually made switched off, filled in, and
// switched on last, so that they start with their wiring in place. The later fixtures add a
// ready-made level event, and then spawners and enemies.
class GameplayTriggersTest : public testing_support::ServicesTest {
  protected:
    // The bin that removed objects are parked in.
    void SetUp() override {
        ServicesTest::SetUp();
        Create("Trash")->AddComponent<game::Trash>();
    }
    // The object comes back switched off, either to serve as a marker that a firing turns on, or
    // so that a component's fields and wired calls can be filled in before SetActive(true) starts
    // it.
    engine::SceneObject* Off(const std::string& name) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        return object;
    }
    // Reads whether the object was switched on, and switches it off to show the next firing.
    static bool FiredAndReset(engine::SceneObject* object) {
        // The state has to be read before the switch-off, or each firing would read as none.
        const bool fired = object->activeSelf();
        object->SetActive(false);
        return fired;
    }
    // Counts the recorded calls with exactly this name, 0 when there are none. The record is not
    // cleared here, so the result covers the whole test so far, not the last step.
    int SdkCalls(const std::string& name) {
        int count = 0;
        for (const engine::SdkCall& call : engine_->GetSystem<engine::QuorvKit>().calls().calls())
            count += call.name == name ? 1 : 0;
        return count;
    }
    // Each call makes a new object, so two shots in one case come from two different pawns of the
    // same type.
    game::Pawn* PawnOf(game::PawnType type) {
        auto* pawn = Create("Pawn")->AddComponent<game::Pawn>();
        pawn->type = type;
        return pawn;
    }
};

TEST_F(GameplayTriggersTest, TheLevelEndCompletesOnceAndStaysArmedWhileCompletionIsRefused) {
    auto* manager = Create("GameManager")->AddComponent<game::GameManager>();
    engine::SceneObject* content = Create("LevelCompleteContent");
    engine::SceneObject* end = Off("LevelEnd");
    auto* trigger = end->AddComponent<game::LevelEndTrigger>();
    trigger->levelCompleteContent = content;
    end->SetActive(true);
    // The content was created switched on, so finding it off here shows that the trigger hides it
    // when it starts.
    EXPECT_FALSE(content->activeSelf());

    manager->gameState = game::GameState::GameOver;
    trigger->Enter(nullptr);
    // The flag has to stay false after a refusal. If it were set here, the entries below could not
    // complete the level, and the player could never finish it.
    EXPECT_FALSE(trigger->triggered) << "a dead player's completion is refused";
    trigger->Exit(nullptr);

    manager->gameState = game::GameState::Gameplay;
    for (int pass = 0; pass < 2; ++pass) {
        trigger->Enter(nullptr);
        Frames(2);
        trigger->Exit(nullptr);
        // Completing the level moves the state away from Gameplay. Putting it back means the
        // second pass cannot be turned down because of the state, so what stops it is the trigger
        // having completed once.
        manager->gameState = game::GameState::Gameplay;
    }
    EXPECT_TRUE(trigger->triggered);
    // Three entries were made: one refused, one completing and one repeated. Just the middle one
    // may report.
    EXPECT_EQ(SdkCalls("trackLevelCompleted"), 1);
    EXPECT_EQ(Save::gameData().currentLevel, 1);
}

TEST_F(GameplayTriggersTest, ASlowMotionVolumeEasesTimeDownHoldsItAndEasesBack) {
    Create("GameManager")->AddComponent<game::GameManager>();
    auto* trigger = Create("SlowMo")->AddComponent<game::SlowMoTrigger>();
    // Exit is never called in this test, so the return to normal speed comes from the volume's own
    // timing and not from leaving it.
    trigger->Enter(nullptr);
    Frames(30);
    // By this frame the ease down must have ended and the hold must still be running. The
    // comparison allows only rounding error, so a half-finished ease fails.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::SlowMoTrigger::DEFAULT_TIME_SCALE);
    Frames(240);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayTriggersTest, TheUpcomingCheckpointsRefreshTheirCardsByTheSavedCheckpoint) {
    auto* level = Create("Level")->AddComponent<game::Level>();
    std::vector<game::Checkpoint*> checkpoints;
    // Indices start at 1, so a saved checkpoint of 0 matches none of these objects.
    for (int index = 1; index <= 4; ++index) {
        auto* checkpoint = Create("Checkpoint" + std::to_string(index))->AddComponent<game::Checkpoint>();
        checkpoint->index = index;
        level->checkpoints.push_back(checkpoint);
        checkpoints.push_back(checkpoint);
    }
    // The rows fit one rule: the checkpoint with the saved index and the one after it are
    // refreshed, where they exist. Saved 2 gives 2 and 3; saved 0 gives 1 alone, as no checkpoint
    // has index 0; saved -1 would give -1 and 0, so nothing.
    const struct {
        int saved;
        std::vector<int> refreshed;  // indices
    } cases[] = {{-1, {}}, {0, {1}}, {2, {2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A filled itemData is the sign of a refresh, so what the previous row filled in has to be
        // cleared first.
        for (game::Checkpoint* checkpoint : checkpoints) checkpoint->itemData.clear();
        Save::gameData().currentCheckpoint = c.saved;
        level->RefreshUpcomingCheckpoints();
        std::vector<int> refreshed;
        for (const game::Checkpoint* checkpoint : checkpoints) {
            if (!checkpoint->itemData.empty()) refreshed.push_back(checkpoint->index);
        }
        EXPECT_EQ(refreshed, c.refreshed);
    }
}

TEST_F(GameplayTriggersTest, AGenericVolumeWiredTwiceToOneEventMeetsItOnlyByEnteringAndLeaving) {
    auto* event = Create("Event")->AddComponent<game::MultipleConditionEvent>();
    engine::SceneObject* gate = Off("Gate");
    event->allConditionsExecutedEvent.calls.push_back(SwitchOnCall(gate));
    engine::SceneObject* volume = Off("Volume");
    auto* trigger = volume->AddComponent<game::GenericTrigger>();
    // Both calls name the same event and the same source. They must still count as two conditions,
    // or entering alone would meet the event.
    trigger->onEnter.calls.push_back(ConditionCall(event, trigger));
    trigger->onExit.calls.push_back(ConditionCall(event, trigger));
    volume->SetActive(true);
    // An ASSERT, because the steps below mean nothing with another count: with 2 tracked, Enter
    // meets the first and Exit the second.
    ASSERT_EQ(event->trackedEvents.size(), 2u);

    trigger->Enter(nullptr);
    EXPECT_FALSE(FiredAndReset(gate));
    trigger->Exit(nullptr);
    EXPECT_TRUE(FiredAndReset(gate));
    // The gate was switched off by the last check, so a second full round would show if it fired
    // the event again.
    trigger->Enter(nullptr);
    trigger->Exit(nullptr);
    EXPECT_FALSE(FiredAndReset(gate)) << "the event fires once for its life";
}

TEST_F(GameplayTriggersTest, TheProjectileDetectorCountsOnlyShotsOfItsTargetKindAndHoldsHitsDuringItsDelay) {
    // A row such as {3, Player} means three player shots, not two entries: an integer does not
    // convert to the enum, so the vector's count-and-value constructor is chosen. With shots 5
    // frames apart, the second and third fall within the delay opened by the first and add no
    // firing. With 40 frames between them, the first call has already run, so the second shot
    // earns its own.
    const struct {
        const char* name;
        bool delayed;
        bool once;
        std::vector<game::PawnType> shooters;
        int frames;  // after each shot
        int firings;
        bool removed;
    } cases[] = {
        {"an enemy's shot", false, false, {game::PawnType::Enemy}, 1, 0, false},
        {"player shots, each fired",
         false,
         false,
         {game::PawnType::Player, game::PawnType::Player},
         1,
         2,
         false},
        {"player shots, once only",
         false,
         true,
         {game::PawnType::Player, game::PawnType::Player},
         1,
         1,
         true},
        {"three shots within the delay", true, false, {3, game::PawnType::Player}, 5, 1, false},
        {"a shot after the delayed call", true, false, {2, game::PawnType::Player}, 40, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* counter = Create("Counter");
        int firings = 0;
        engine::SceneObject* volume = Off("Detector");
        auto* detector = volume->AddComponent<game::ProjectileDetectTrigger>();
        detector->enterOnlyOnce = c.once;
        detector->onEnterDelay.enabled = c.delayed;
        detector->onEnter.calls.push_back(SwitchOnCall(counter));
        volume->SetActive(true);
        // The once-only detector is removed after firing. Holding it through a Ref lets the checks
        // below ask whether it still exists before they touch it.
        engine::Ref<engine::SceneObject> alive = volume;
        for (game::PawnType shooter : c.shooters) {
            counter->SetActive(false);
            game::HitParams hit;
            hit.hitterPawn = PawnOf(shooter);
            // A removed detector is sent no more shots, as nothing could hit it in play.
            if (alive && alive->activeSelf()) detector->Hit(hit);
            // The counter is a switch and shows at most one firing per reading. Stepping one frame
            // at a time and switching it off after each reading is what allows several firings to
            // be counted.
            for (int frame = 0; frame < c.frames; ++frame) {
                Frames(1);
                if (counter->activeSelf()) {
                    ++firings;
                    counter->SetActive(false);
                }
            }
        }
        // Gives a delayed call still pending after the last shot time to run. The loop has
        // finished, so the line below picks that firing up.
        Frames(40);
        if (counter->activeSelf()) ++firings;
        EXPECT_EQ(firings, c.firings);
        // Either form of removal is accepted, destroyed or switched off, since objects may be
        // parked in the bin instead of being destroyed.
        EXPECT_EQ(!alive || !alive->activeSelf(), c.removed);
    }
}

TEST_F(GameplayTriggersTest, AHitNamingNoShooterIsIgnoredByTheProjectileDetector) {
    engine::SceneObject* counter = Off("Counter");
    auto* detector = Create("Detector")->AddComponent<game::ProjectileDetectTrigger>();
    detector->onEnter.calls.push_back(SwitchOnCall(counter));
    // The hit is left as built, with no hitterPawn set. The detector must check for that before it
    // reads the shooter's type.
    detector->Hit(game::HitParams());
    EXPECT_FALSE(counter->activeSelf());
}

TEST_F(GameplayTriggersTest, AnExplosivePropRollingIntoTheDetectorVanishesOrExplodes) {
    for (const bool forceDisable : {true, false}) {
        SCOPED_TRACE(forceDisable);
        engine::SceneObject* barrel = Create("Barrel");
        barrel->AddComponent<engine::Rigidbody>();
        auto* collider = barrel->AddComponent<engine::BoxCollider>();
        auto* prop = barrel->AddComponent<game::ExplosiveObject>();
        int destroyedEvents = 0;
        prop->destroyedEvent.Add([&destroyedEvents] { ++destroyedEvents; });
        auto* detector = Create("PropDetector")->AddComponent<game::DestructibleObjectDestroyTrigger>();
        detector->forceDisable = forceDisable;
        // Lets the prop and the detector start before they meet.
        Frames(1);

        // The contact is passed in by hand, without the physics step. The detector receives just
        // the collider and has to find the prop from it.
        detector->OnTriggerEnter(*collider);
        Frames(1);
        // Both ways of ending the prop must raise the event exactly once, so listeners hear of it
        // whether it vanished or exploded.
        EXPECT_EQ(destroyedEvents, 1);
        EXPECT_EQ(prop->destroyed, !forceDisable) << "only the explosion breaks the prop";
        EXPECT_EQ(barrel->activeSelf(), !forceDisable) << "a vanished prop is put away";
    }
}

// Adds one level event on a switched-off object. A test fills in its action sets first and then
// calls Start; tests that need a new event for each case build their own and leave this one off.
class LevelEventTest : public GameplayTriggersTest {
  protected:
    void SetUp() override {
        GameplayTriggersTest::SetUp();
        object_ = Off("LevelEvent");
        event_ = object_->AddComponent<game::LevelEvent>();
    }
    void Start() { object_->SetActive(true); }

    engine::SceneObject* object_ = nullptr;
    game::LevelEvent* event_ = nullptr;
};

TEST_F(LevelEventTest, EnteringRunsTheEnterActionsOnceAndLeavingTheExitActionsOnce) {
    engine::SceneObject* shown = Off("Shown");
    engine::SceneObject* hidden = Create("Hidden");
    engine::SceneObject* called = Off("Called");
    engine::SceneObject* left = Off("Left");
    event_->onVolumeEnter.enableObjects.push_back(shown);
    event_->onVolumeEnter.disableObjects.push_back(hidden);
    event_->onVolumeEnter.events.calls.push_back(SwitchOnCall(called));
    event_->onVolumeExit.events.calls.push_back(SwitchOnCall(left));
    Start();

    event_->Enter(nullptr);
    EXPECT_TRUE(FiredAndReset(shown));
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(FiredAndReset(called));
    EXPECT_FALSE(left->activeSelf());
    event_->Exit(nullptr);
    // The second round repeats both calls. The enter markers were switched off by the checks
    // above, so a second run of the enter actions would turn them on again and fail below.
    event_->Enter(nullptr);
    event_->Exit(nullptr);
    EXPECT_FALSE(FiredAndReset(shown));
    EXPECT_FALSE(FiredAndReset(called));
    EXPECT_TRUE(FiredAndReset(left));
}

TEST_F(LevelEventTest, TheCustomActionsRunOnTheLastFlaggedRun) {
    // The custom set waits for the last run that carries the flag. With both flagged, entering
    // leaves it alone and leaving runs it; with the enter alone flagged, it runs at once and
    // leaving does not run it again.
    const struct {
        const char* name;
        bool enterFlagged, exitFlagged;
        bool afterEnter, afterExit;
    } cases[] = {
        {"both flagged: on the exit", true, true, false, true},
        {"only the enter flagged: right after it", true, false, true, false},
        {"none flagged: never", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* custom = Off("Custom");
        engine::SceneObject* object = Off("LevelEvent");
        auto* levelEvent = object->AddComponent<game::LevelEvent>();
        levelEvent->onVolumeEnter.callCustom = c.enterFlagged;
        levelEvent->onVolumeExit.callCustom = c.exitFlagged;
        levelEvent->onCustom.events.calls.push_back(SwitchOnCall(custom));
        object->SetActive(true);
        levelEvent->Enter(nullptr);
        // The reset matters here: without it, a run on entering would still be showing when the
        // exit is checked.
        EXPECT_EQ(FiredAndReset(custom), c.afterEnter);
        levelEvent->Exit(nullptr);
        EXPECT_EQ(FiredAndReset(custom), c.afterExit);
    }
}

TEST_F(LevelEventTest, ExecutingADelayedSetAgainWithinItsDelayRunsItOnceAfterTheLastExecution) {
    engine::SceneObject* shown = Off("Shown");
    event_->onCustom.executionDelay = 2.0f;
    event_->onCustom.enableObjects.push_back(shown);
    Start();
    event_->onCustom.Execute();
    // 150 frames pass between the first execution and the check that nothing has run, but only 130
    // between the second execution and the check that it has. If 130 frames are enough for the
    // delay, so are 150, so the first check can hold only because the second execution restarted
    // the wait.
    Frames(60);
    event_->onCustom.Execute();
    Frames(90);
    EXPECT_FALSE(shown->activeSelf()) << "postponed by the second execution";
    Frames(40);
    EXPECT_TRUE(FiredAndReset(shown));
    // Long enough for another full delay, so a second pending run left by the first execution
    // would show.
    Frames(180);
    EXPECT_FALSE(shown->activeSelf()) << "the actions ran once";
}

TEST_F(LevelEventTest, ItsCallsAreConditionsThatFireAMultipleConditionEventOnce) {
    auto* condition = Create("Event")->AddComponent<game::MultipleConditionEvent>();
    engine::SceneObject* gate = Off("Gate");
    condition->allConditionsExecutedEvent.calls.push_back(SwitchOnCall(gate));
    event_->onVolumeEnter.events.calls.push_back(ConditionCall(condition, event_));
    event_->onVolumeExit.events.calls.push_back(ConditionCall(condition, event_));
    Start();
    ASSERT_EQ(condition->trackedEvents.size(), 2u);
    event_->Enter(nullptr);
    EXPECT_FALSE(FiredAndReset(gate));
    event_->Exit(nullptr);
    EXPECT_TRUE(FiredAndReset(gate));
    // Reports to the condition event directly, past the level event's own once-only limits, so it
    // is the condition event itself that must refuse to fire twice.
    condition->EventExecuted(event_);
    EXPECT_FALSE(FiredAndReset(gate));
}

TEST_F(LevelEventTest, FinishingTheLevelCompletesItWhileInPlay) {
    auto* manager = Create("GameManager")->AddComponent<game::GameManager>();
    // Completion is refused in other states such as GameOver, so the state has to be set before
    // FinishLevel is called.
    manager->gameState = game::GameState::Gameplay;
    Start();
    event_->FinishLevel();
    Frames(2);
    EXPECT_EQ(manager->gameState, game::GameState::LevelComplete);
    EXPECT_EQ(SdkCalls("trackLevelCompleted"), 1);
}

// A spawner that hands out the pawns made for it in turn, switched on, and refuses once none
// is left; it notes the time of every call.
class ReadySpawner final : public game::PawnSpawner {
  public:
    game::Pawn* SpawnPawn() override {
        // Noted before the check for an empty list, so refused calls are timed and counted too.
        callTimes.push_back(engine::Time::time());
        if (ready.empty()) return nullptr;
        game::Pawn* pawn = ready.front();
        // Taken from the front, so pawns leave in the order they were added and the n-th call can
        // be matched to the n-th enemy.
        ready.erase(ready.begin());
        pawn->gameObject()->SetActive(true);
        // This override takes the place of the base's spawning, so it has to enter the pawn in the
        // inherited list itself.
        spawnedPawns.emplace_back(pawn);
        return pawn;
    }
    std::vector<game::Pawn*> ready;
    std::vector<float> callTimes;
};

// Level events spawning pawns: enemies made in memory with a brain and a health, and
// humanoid graphics whose model animator has an entrance layer.
class LevelEventSpawnTest : public LevelEventTest {
  protected:
    // Sets both the length of the clip and the number of frames the entrance test waits, so the
    // two stay in step if it changes.
    static constexpr float EMERGE_SECONDS = 0.5f;

    // Layer 0 idles; layer 1 rests until an entrance plays "Emerge", which returns to rest.
    static std::shared_ptr<engine::AnimatorController> Model() {
        auto model = std::make_shared<engine::AnimatorController>("Model");
        auto state = [](const char* name, float length, bool loop) {
            engine::AnimatorState s;
            s.name = name;
            s.clip = std::make_shared<engine::AnimationClip>(name, length, loop);
            return s;
        };
        engine::AnimatorControllerLayer base;
        base.states = {state("Idle", 1.0f, true)};
        engine::AnimatorControllerLayer entrances;
        entrances.states = {state("Rest", 1.0f, true), state("Emerge", EMERGE_SECONDS, false)};
        engine::AnimatorStateTransition back;
        back.destination = "Rest";
        back.hasExitTime = true;
        // Index 1 is "Emerge" in the list above, so the order of that list matters. The clip does
        // not loop, and the exit time brings the layer back to "Rest" once it has played.
        entrances.states[1].transitions = {back};
        model->layers = {base, entrances};
        return model;
    }
    // An enemy switched off until a spawner hands it out; without a model it has no skin.
    game::Enemy* MakeEnemy(bool withModel = true) {
        engine::SceneObject* object = Off("Enemy");
        auto* graphics = object->AddComponent<game::HumanoidGraphics>();
        object->AddComponent<game::PawnHealth>();
        object->AddComponent<game::EnemyAI>();
        if (withModel) {
            engine::SceneObject* model = Create("Model", object->transform());
            auto* skin = model->AddComponent<game::HumanoidSkin>();
            auto* rig = model->AddComponent<game::PawnRig>();
            auto* animator = model->AddComponent<engine::Animator>();
            animator->SetController(Model());
            // The links are joined by hand from graphics to skin to rig to animator. An entrance
            // needs the whole chain to reach the model's animator.
            rig->anim = animator;
            skin->rig = rig;
            graphics->skinInstance = skin;
            graphics->skin = skin;
        }
        return object->AddComponent<game::HumanoidEnemy>();
    }
    // A manual spawner under the "Spawners" object.
    template <class T = ReadySpawner>
    T* MakeSpawner(engine::Vector3 position = {}) {
        if (!spawners_) spawners_ = Create("Spawners");
        engine::SceneObject* object = Off("Spawner");
        object->transform()->SetParent(spawners_->transform());
        // The quarter turn keeps the spawner's rotation different from the default, so a test
        // comparing rotations cannot pass by leaving an object unturned.
        object->transform()->SetPositionAndRotation(position, engine::math::Euler(0.0f, 90.0f, 0.0f));
        auto* spawner = object->AddComponent<T>();
        // Set while the object is still off, so the spawner does not begin spawning by itself when
        // it is switched on.
        spawner->spawnOn = game::ExecuteOnType::Manual;
        object->SetActive(true);
        return spawner;
    }
    static game::LevelEvent::PawnSpawnAction SpawnAction(game::PawnSpawner* spawner, float delay = 0.0f,
                                                         bool alert = false) {
        game::LevelEvent::PawnSpawnAction action;
        action.spawner = spawner;
        action.delay = delay;
        action.alertImmediately = alert;
        return action;
    }
    // Needs an enemy made with a model: without one there is no animator below it and the result
    // would be a null dereference.
    static const engine::Animator& ModelOf(game::Enemy* enemy) {
        return *enemy->GetComponentInChildren<engine::Animator>();
    }

    engine::SceneObject* spawners_ = nullptr;
};

TEST_F(LevelEventSpawnTest, TheSetSpawnsItsPawnsInTurnEachAfterItsDelayAlertingTheFlaggedOnes) {
    auto* spawner = MakeSpawner();
    std::vector<game::Enemy*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(MakeEnemy());
    for (game::Enemy* enemy : enemies) spawner->ready.push_back(enemy);
    // The spawner-less entry still holds the ones after it back by its delay.
    event_->onVolumeEnter.spawnPawns = {SpawnAction(spawner, 0.0f, true), SpawnAction(spawner, 1.0f),
                                        SpawnAction(nullptr, 0.5f), SpawnAction(spawner, 0.5f, true)};
    Start();
    // Read before Enter, as the first gap is measured from the execution.
    const float start = engine::Time::time();
    event_->Enter(nullptr);
    Frames(180);
    ASSERT_EQ(spawner->callTimes.size(), 3u);
    // Each wait ends on a frame, so it may run over by up to one.
    const struct {
        float gap;  // from the spawn before (the first: from the execution)
        int waits;
    } expected[] = {{0.0f, 1}, {1.0f, 1}, {1.0f, 2}};
    // The third spawn is the fourth entry: it waits 0.5 s for the entry without a spawner and 0.5
    // s of its own, so its gap is 1.0 s over two waits and may run over by two frames. The 1e-3
    // covers float rounding.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float gap = spawner->callTimes[i] - (i == 0 ? start : spawner->callTimes[i - 1]);
        EXPECT_GE(gap, expected[i].gap - 1e-3f);
        EXPECT_LE(gap, expected[i].gap + static_cast<float>(expected[i].waits) * FRAME + 1e-3f);
        EXPECT_TRUE(enemies[i]->gameObject()->activeSelf());
        // The second entry is the one with a spawner and no alert flag, so just the enemy at index
        // 1 stays unaware.
        EXPECT_EQ(enemies[i]->ai->isAlert, i != 1);
    }
}

TEST_F(LevelEventSpawnTest, TheEffectShowsAtTheSpawnerUnderItsParentEvenWhenItRefusesThePawn) {
    engine::SceneObject* templates = Off("Templates");
    // The template sits under a switched-off parent, so it does not show itself, and its copy is
    // told apart by the "(Clone)" name.
    engine::SceneObject* flash = Create("Flash", templates->transform());
    for (const bool refuses : {true, false}) {
        SCOPED_TRACE(refuses);
        // A spawner without a record refuses, as it does by the level limits.
        game::PawnSpawner* spawner =
            refuses ? MakeSpawner<game::PawnSpawner>({3, 0, 4}) : MakeSpawner({3, 0, 4});
        // The cast holds because the branch that does not refuse makes a ReadySpawner. The base
        // spawner has no list of ready pawns to fill.
        if (!refuses) static_cast<ReadySpawner*>(spawner)->ready.push_back(MakeEnemy());
        game::LevelEvent::PawnSpawnAction action = SpawnAction(spawner, 0.0f, true);
        action.animations = {{"Emerge", 1}};
        testing_support::SetAsset(action.effectTemplate, flash);
        engine::SceneObject* object = Off("LevelEvent");
        auto* levelEvent = object->AddComponent<game::LevelEvent>();
        levelEvent->onCustom.spawnPawns = {action};
        object->SetActive(true);
        levelEvent->onCustom.Execute();
        Frames(1);
        engine::SceneObject* shown = engine_->Find("Flash(Clone)");
        ASSERT_NE(shown, nullptr);
        // The effect becomes a sibling of the spawner, not its child, yet takes the spawner's own
        // position and rotation.
        EXPECT_EQ(shown->transform()->parent(), spawners_->transform());
        EXPECT_TRUE(testing_support::Near(shown->transform()->position(), spawner->transform()->position()));
        EXPECT_TRUE(
            testing_support::SameRotation(shown->transform()->rotation(), spawner->transform()->rotation()));
        // Removes this copy, and the next frame lets that take effect, so the following pass
        // cannot find the old effect by name and succeed with it.
        engine::Destroy(shown);
        Frames(1);
    }
}

TEST_F(LevelEventSpawnTest, AnEntranceHoldsThePawnStillForItsClipWhenTheModelPlaysTheState) {
    // The pawn is held only when the named layer of its model has the named state. "Emerge" exists
    // on layer 1, so asking for it on layer 0 fails like an unknown name, and the pawn must then
    // be free at once instead of waiting for a clip that never plays.
    const struct {
        const char* what;
        std::string state;
        int layer;
        bool withModel;
        bool killed;  // during the clip
        bool heldStill;
        bool enabledAfter;
    } cases[] = {
        {"the state of the layer", "Emerge", 1, true, false, true, true},
        {"killed meanwhile: stays disabled", "Emerge", 1, true, true, true, false},
        {"a state the model lacks", "Crawl", 1, true, false, false, true},
        {"a state of another layer", "Emerge", 0, true, false, false, true},
        {"no state named", "", 1, true, false, false, true},
        {"no model", "Emerge", 1, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* spawner = MakeSpawner();
        game::Enemy* enemy = MakeEnemy(c.withModel);
        spawner->ready.push_back(enemy);
        game::LevelEvent::PawnSpawnAction action = SpawnAction(spawner);
        action.animations = {{c.state, c.layer}};
        engine::SceneObject* object = Off("LevelEvent");
        auto* levelEvent = object->AddComponent<game::LevelEvent>();
        levelEvent->onCustom.spawnPawns = {action};
        object->SetActive(true);
        levelEvent->onCustom.Execute();
        Frames(2);
        if (c.heldStill) {
            EXPECT_EQ(ModelOf(enemy).GetCurrentStateName(1), "Emerge");
        }
        EXPECT_EQ(enemy->enabled(), !c.heldStill);
        if (c.killed) enemy->health->InstaKill();
        // With N frames in the clip and 2 already run, this stops at N - 4, inside the clip. The 8
        // frames after it reach N + 4, past the end, which leaves room for a frame or so of
        // start-up.
        Frames(static_cast<int>(EMERGE_SECONDS / FRAME) - 6);
        EXPECT_EQ(enemy->enabled(), !c.heldStill && !c.killed) << "still within the clip";
        Frames(8);
        // A pawn killed during its entrance must stay disabled: the end of the clip may not switch
        // a dead enemy back on.
        EXPECT_EQ(enemy->enabled(), c.enabledAfter);
    }
}

TEST_F(LevelEventSpawnTest, TheKilledSetRunsOnceTheLastListedSpawnerFinishesAndMeetsItsCondition) {
    const struct {
        const char* what;
        bool secondDestroyed;
    } cases[] = {{"both spawners live", false}, {"a destroyed spawner counts as finished", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* first = MakeSpawner();
        auto* second = MakeSpawner();
        game::Enemy* firstEnemy = MakeEnemy(false);
        game::Enemy* secondEnemy = MakeEnemy(false);
        first->ready.push_back(firstEnemy);
        second->ready.push_back(secondEnemy);
        auto* condition = Create("Event")->AddComponent<game::MultipleConditionEvent>();
        engine::SceneObject* gate = Off("Gate");
        condition->allConditionsExecutedEvent.calls.push_back(SwitchOnCall(gate));
        engine::SceneObject* killed = Off("Killed");
        engine::SceneObject* object = Off("LevelEvent");
        auto* levelEvent = object->AddComponent<game::LevelEvent>();
        levelEvent->pawnSpawners = {first, second};
        levelEvent->onPawnsKilled.events.calls = {SwitchOnCall(killed), ConditionCall(condition, levelEvent)};
        object->SetActive(true);
        ASSERT_EQ(condition->trackedEvents.size(), 1u);
        // The spawners are manual, so they are started by hand. Both must have spawned before the
        // first enemy goes, so that the set has two spawners to wait for.
        first->Spawn();
        second->Spawn();
        Frames(2);

        // The second enemy is left alive in this case, so the set runs on the loss of its spawner
        // and not on its death.
        if (c.secondDestroyed) engine::Destroy(second->gameObject());
        engine::Destroy(firstEnemy->gameObject());
        Frames(2);
        // With both spawners live, the first one finishing is not enough, and the set has to wait
        // for the second enemy below.
        EXPECT_EQ(FiredAndReset(killed), c.secondDestroyed);
        if (!c.secondDestroyed) {
            engine::Destroy(secondEnemy->gameObject());
            Frames(2);
            EXPECT_TRUE(FiredAndReset(killed));
        }
        Frames(60);
        EXPECT_FALSE(FiredAndReset(killed)) << "once";
        // The single tracked condition was met when the killed set ran, so the gate has been on
        // since then and is read here for the first time.
        EXPECT_TRUE(FiredAndReset(gate));
    }
}

}  // namespace
