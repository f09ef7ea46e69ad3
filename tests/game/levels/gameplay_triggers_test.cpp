// The gameplay triggers and level events in a scene made in memory: what each does on entry
// and exit, the level end's one completion, the upcoming checkpoints' refresh at the start of
// play, and the conditions these sources give multiple-condition events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/events/level_event.hpp"
#include "game/levels/events/multiple_condition_event.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/triggers/destructible_object_destroy_trigger.hpp"
#include "game/levels/triggers/generic_trigger.hpp"
#include "game/levels/triggers/level_end_trigger.hpp"
#include "game/levels/triggers/projectile_detect_trigger.hpp"
#include "game/levels/triggers/slow_mo_trigger.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/props/explosive_object.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::Save;

class GameplayTriggersTest : public testing_support::ServicesTest {
  protected:
    // The bin that removed objects are parked in.
    void SetUp() override {
        ServicesTest::SetUp();
        Create("Trash")->AddComponent<game::Trash>();
    }
    // A call that switches the object on; wired to a trigger's event it shows each firing.
    static engine::WiredCall SwitchOn(engine::SceneObject* object) {
        engine::WiredCall call;
        call.target = engine::Ref<engine::Object>(object);
        call.operation = "SceneObject.SetActive";
        call.argumentKind = engine::ArgumentKind::Bool;
        call.boolArgument = true;
        return call;
    }
    // The call by which a source tells the event that its condition is met.
    static engine::WiredCall ConditionOf(game::MultipleConditionEvent* event, engine::Component* source) {
        engine::WiredCall call;
        call.target = engine::Ref<engine::Object>(event);
        call.operation = "MultipleConditionEvent.EventExecuted";
        call.argumentKind = engine::ArgumentKind::Object;
        call.objectArgument = engine::Ref<engine::Object>(source);
        return call;
    }
    engine::SceneObject* Off(const std::string& name) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        return object;
    }
    // Reads whether the object was switched on, and switches it off to show the next firing.
    static bool FiredAndReset(engine::SceneObject* object) {
        const bool fired = object->activeSelf();
        object->SetActive(false);
        return fired;
    }
    int SdkCalls(const std::string& name) {
        int count = 0;
        for (const engine::SdkCall& call : engine_->GetSystem<engine::QuorvKit>().calls().calls())
            count += call.name == name ? 1 : 0;
        return count;
    }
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
    EXPECT_FALSE(content->activeSelf());

    manager->gameState = game::GameState::GameOver;
    trigger->Enter(nullptr);
    EXPECT_FALSE(trigger->triggered) << "a dead player's completion is refused";
    trigger->Exit(nullptr);

    manager->gameState = game::GameState::Gameplay;
    for (int pass = 0; pass < 2; ++pass) {
        trigger->Enter(nullptr);
        Frames(2);
        trigger->Exit(nullptr);
        manager->gameState = game::GameState::Gameplay;
    }
    EXPECT_TRUE(trigger->triggered);
    EXPECT_EQ(SdkCalls("trackLevelCompleted"), 1);
    EXPECT_EQ(Save::gameData().currentLevel, 1);
}

TEST_F(GameplayTriggersTest, ASlowMotionVolumeEasesTimeDownHoldsItAndEasesBack) {
    Create("GameManager")->AddComponent<game::GameManager>();
    auto* trigger = Create("SlowMo")->AddComponent<game::SlowMoTrigger>();
    trigger->Enter(nullptr);
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::SlowMoTrigger::DEFAULT_TIME_SCALE);
    Frames(240);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayTriggersTest, TheUpcomingCheckpointsRefreshTheirCardsByTheSavedCheckpoint) {
    auto* level = Create("Level")->AddComponent<game::Level>();
    std::vector<game::Checkpoint*> checkpoints;
    for (int index = 1; index <= 4; ++index) {
        auto* checkpoint = Create("Checkpoint" + std::to_string(index))->AddComponent<game::Checkpoint>();
        checkpoint->index = index;
        level->checkpoints.push_back(checkpoint);
        checkpoints.push_back(checkpoint);
    }
    const struct {
        int saved;
        std::vector<int> refreshed;  // indices
    } cases[] = {{-1, {}}, {0, {1}}, {2, {2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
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
    event->allConditionsExecutedEvent.calls.push_back(SwitchOn(gate));
    engine::SceneObject* volume = Off("Volume");
    auto* trigger = volume->AddComponent<game::GenericTrigger>();
    trigger->onEnter.calls.push_back(ConditionOf(event, trigger));
    trigger->onExit.calls.push_back(ConditionOf(event, trigger));
    volume->SetActive(true);
    ASSERT_EQ(event->trackedEvents.size(), 2u);

    trigger->Enter(nullptr);
    EXPECT_FALSE(FiredAndReset(gate));
    trigger->Exit(nullptr);
    EXPECT_TRUE(FiredAndReset(gate));
    trigger->Enter(nullptr);
    trigger->Exit(nullptr);
    EXPECT_FALSE(FiredAndReset(gate)) << "the event fires once for its life";
}

TEST_F(GameplayTriggersTest, TheProjectileDetectorCountsOnlyShotsOfItsTargetKindAndHoldsHitsDuringItsDelay) {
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
        detector->onEnter.calls.push_back(SwitchOn(counter));
        volume->SetActive(true);
        engine::Ref<engine::SceneObject> alive = volume;
        for (game::PawnType shooter : c.shooters) {
            counter->SetActive(false);
            game::HitParams hit;
            hit.hitterPawn = PawnOf(shooter);
            if (alive && alive->activeSelf()) detector->Hit(hit);
            for (int frame = 0; frame < c.frames; ++frame) {
                Frames(1);
                if (counter->activeSelf()) {
                    ++firings;
                    counter->SetActive(false);
                }
            }
        }
        Frames(40);
        if (counter->activeSelf()) ++firings;
        EXPECT_EQ(firings, c.firings);
        EXPECT_EQ(!alive || !alive->activeSelf(), c.removed);
    }
}

TEST_F(GameplayTriggersTest, AHitNamingNoShooterIsIgnoredByTheProjectileDetector) {
    engine::SceneObject* counter = Off("Counter");
    auto* detector = Create("Detector")->AddComponent<game::ProjectileDetectTrigger>();
    detector->onEnter.calls.push_back(SwitchOn(counter));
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
        Frames(1);

        detector->OnTriggerEnter(*collider);
        Frames(1);
        EXPECT_EQ(destroyedEvents, 1);
        EXPECT_EQ(prop->destroyed, !forceDisable) << "only the explosion breaks the prop";
        EXPECT_EQ(barrel->activeSelf(), !forceDisable) << "a vanished prop is put away";
    }
}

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
    event_->onVolumeEnter.events.calls.push_back(SwitchOn(called));
    event_->onVolumeExit.events.calls.push_back(SwitchOn(left));
    Start();

    event_->Enter(nullptr);
    EXPECT_TRUE(FiredAndReset(shown));
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(FiredAndReset(called));
    EXPECT_FALSE(left->activeSelf());
    event_->Exit(nullptr);
    event_->Enter(nullptr);
    event_->Exit(nullptr);
    EXPECT_FALSE(FiredAndReset(shown));
    EXPECT_FALSE(FiredAndReset(called));
    EXPECT_TRUE(FiredAndReset(left));
}

TEST_F(LevelEventTest, TheCustomActionsRunOnTheLastFlaggedRun) {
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
        levelEvent->onCustom.events.calls.push_back(SwitchOn(custom));
        object->SetActive(true);
        levelEvent->Enter(nullptr);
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
    Frames(60);
    event_->onCustom.Execute();
    Frames(90);
    EXPECT_FALSE(shown->activeSelf()) << "postponed by the second execution";
    Frames(40);
    EXPECT_TRUE(FiredAndReset(shown));
    Frames(180);
    EXPECT_FALSE(shown->activeSelf()) << "the actions ran once";
}

TEST_F(LevelEventTest, ItsCallsAreConditionsThatFireAMultipleConditionEventOnce) {
    auto* condition = Create("Event")->AddComponent<game::MultipleConditionEvent>();
    engine::SceneObject* gate = Off("Gate");
    condition->allConditionsExecutedEvent.calls.push_back(SwitchOn(gate));
    event_->onVolumeEnter.events.calls.push_back(ConditionOf(condition, event_));
    event_->onVolumeExit.events.calls.push_back(ConditionOf(condition, event_));
    Start();
    ASSERT_EQ(condition->trackedEvents.size(), 2u);
    event_->Enter(nullptr);
    EXPECT_FALSE(FiredAndReset(gate));
    event_->Exit(nullptr);
    EXPECT_TRUE(FiredAndReset(gate));
    condition->EventExecuted(event_);
    EXPECT_FALSE(FiredAndReset(gate));
}

TEST_F(LevelEventTest, FinishingTheLevelCompletesItWhileInPlay) {
    auto* manager = Create("GameManager")->AddComponent<game::GameManager>();
    manager->gameState = game::GameState::Gameplay;
    Start();
    event_->FinishLevel();
    Frames(2);
    EXPECT_EQ(manager->gameState, game::GameState::LevelComplete);
    EXPECT_EQ(SdkCalls("trackLevelCompleted"), 1);
}

}  // namespace
