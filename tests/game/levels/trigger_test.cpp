// Level trigger volumes: the base's once-only and delayed reactions, the detector's choice of
// volumes, a delayed entry whose pawn has left, and the slide-under heading test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/reflect/json_fields.hpp"
#include "game/levels/triggers/focus_point_trigger.hpp"
#include "game/levels/triggers/slide_under_trigger.hpp"
#include "game/levels/triggers/speed_trigger.hpp"
#include "game/levels/triggers/trigger.hpp"
#include "game/pawns/detection/trigger_detector.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"
#include "support/engine_fixture.hpp"

namespace {

using game::Pawn;
using game::PawnTypeFlags;

// Counts its reactions and the pawns they came with.
class CountingTrigger final : public game::Trigger {
  public:
    std::vector<Pawn*> enters;
    std::vector<Pawn*> exits;
    void OnEnter(Pawn* pawn) override { enters.push_back(pawn); }
    void OnExit(Pawn* pawn) override { exits.push_back(pawn); }
};

class TriggerTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        engine_.reset();
        game::Player::I = nullptr;
        EngineTest::TearDown();
    }

    Pawn* MakePawn(const std::string& name) { return Create(name)->AddComponent<Pawn>(); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
};

struct OnceCase {
    const char* name;
    bool enterOnlyOnce;
    bool exitOnlyOnce;
    const char* script;  // E: the first pawn enters, X: it exits, e and x: a second pawn
    int enters;
    int exits;
};

class TriggerOnceTest : public TriggerTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(TriggerOnceTest, FiltersRepeatedEntriesAndExits) {
    const OnceCase& c = GetParam();
    auto* trigger = Create("Volume")->AddComponent<CountingTrigger>();
    trigger->enterOnlyOnce = c.enterOnlyOnce;
    trigger->exitOnlyOnce = c.exitOnlyOnce;
    Pawn* first = MakePawn("First");
    Pawn* second = MakePawn("Second");
    for (const char* step = c.script; *step; ++step) {
        switch (*step) {
            case 'E':
                trigger->Enter(first);
                break;
            case 'X':
                trigger->Exit(first);
                break;
            case 'e':
                trigger->Enter(second);
                break;
            case 'x':
                trigger->Exit(second);
                break;
        }
    }
    EXPECT_EQ(static_cast<int>(trigger->enters.size()), c.enters);
    EXPECT_EQ(static_cast<int>(trigger->exits.size()), c.exits);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TriggerOnceTest,
                         ::testing::Values(OnceCase{"WalkThroughTwice", false, false, "EXEX", 2, 2},
                                           OnceCase{"EnterOnlyOnce", true, false, "EXEX", 1, 1},
                                           OnceCase{"ExitOnlyOnce", false, true, "EXEX", 2, 1},
                                           OnceCase{"ExitBeforeAnyEntry", false, false, "X", 0, 1},
                                           OnceCase{"SecondPawnWhileOneIsInside", false, false, "EexX", 1,
                                                    1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, DelayedReactionsRunAfterTheirDelayWithTheirPawn) {
    auto* trigger = Create("Volume")->AddComponent<CountingTrigger>();
    trigger->onEnterDelay.enabled = true;
    trigger->onExitDelay = {0.3f, true};
    Pawn* pawn = MakePawn("Runner");
    trigger->Enter(pawn);
    Seconds(0.4f);
    EXPECT_TRUE(trigger->enters.empty());
    Seconds(0.2f);
    ASSERT_EQ(trigger->enters, std::vector<Pawn*>{pawn});
    trigger->Exit(pawn);
    Seconds(0.2f);
    EXPECT_TRUE(trigger->exits.empty());
    Seconds(0.2f);
    EXPECT_EQ(trigger->exits, std::vector<Pawn*>{pawn});
    EXPECT_EQ(trigger->enters.size(), 1u);
}

TEST_F(TriggerTest, ADelayedEntryAfterThePawnLeftIsFollowedByItsExit) {
    auto* trigger = Create("Volume")->AddComponent<CountingTrigger>();
    trigger->onEnterDelay.enabled = true;
    Pawn* pawn = MakePawn("Runner");
    trigger->Enter(pawn);
    Seconds(0.2f);
    trigger->Exit(pawn);  // the exit reaction runs now, before the entry's
    ASSERT_EQ(trigger->exits.size(), 1u);
    Seconds(0.4f);
    EXPECT_EQ(trigger->enters, std::vector<Pawn*>{pawn});
    EXPECT_EQ(trigger->exits, (std::vector<Pawn*>{pawn, pawn}));

    // A pawn that came back in before the entry ran stays entered.
    trigger->Enter(pawn);
    Seconds(0.1f);
    trigger->Exit(pawn);
    trigger->Enter(pawn);
    Seconds(0.45f);
    EXPECT_EQ(trigger->enters.size(), 2u);
    EXPECT_EQ(trigger->exits.size(), 3u);
}

TEST_F(TriggerTest, LateReactionsOfSpeedAndFocusVolumesDoNotOutlastTheStay) {
    auto* player = Create("Player")->AddComponent<game::Player>();
    auto* physics = player->gameObject()->AddComponent<game::PawnPhysics>();
    engine::SceneObject* point = Create("Point");
    auto* speed = Create("Speed")->AddComponent<game::SpeedTrigger>();
    speed->modifier.maxSpeedMult = 2.0f;
    auto* focus = Create("Focus")->AddComponent<game::FocusPointTrigger>();
    focus->focusPoint = point->transform();
    for (game::Trigger* trigger : std::vector<game::Trigger*>{speed, focus}) {
        trigger->onEnterDelay.enabled = true;
        trigger->Enter(player);
    }
    Seconds(0.1f);
    for (game::Trigger* trigger : std::vector<game::Trigger*>{speed, focus}) trigger->Exit(player);
    Seconds(0.5f);
    EXPECT_TRUE(physics->speedModifiers.empty());
    EXPECT_FALSE(player->focusPoint);
}

TEST_F(TriggerTest, SpeedVolumesAddTheirModifierOnceAndTakeItBackWhenDisabled) {
    Pawn* pawn = MakePawn("Runner");
    auto* physics = pawn->gameObject()->AddComponent<game::PawnPhysics>();
    pawn->physics = physics;
    auto* fast = Create("Fast")->AddComponent<game::SpeedTrigger>();
    auto* slow = Create("Slow")->AddComponent<game::SpeedTrigger>();
    fast->AddModifier(pawn);
    fast->AddModifier(pawn);
    slow->AddModifier(pawn);
    EXPECT_EQ(physics->speedModifiers.size(), 2u);
    fast->gameObject()->SetActive(false);
    EXPECT_EQ(physics->speedModifiers.size(), 1u);
    slow->RemoveModifier(pawn);
    EXPECT_TRUE(physics->speedModifiers.empty());
}

struct DetectorCase {
    const char* name;
    PawnTypeFlags volume;
    PawnTypeFlags detector;
    bool listsDetectorObject;
    bool reacts;
};

class TriggerDetectorTest : public TriggerTest, public ::testing::WithParamInterface<DetectorCase> {};

TEST_P(TriggerDetectorTest, ChoosesVolumesByEveryFlagOrByObject) {
    const DetectorCase& c = GetParam();
    engine::SceneObject* volumeObject = Create("Volume");
    auto* collider = volumeObject->AddComponent<engine::BoxCollider>();
    collider->SetTrigger(true);
    auto* trigger = volumeObject->AddComponent<CountingTrigger>();
    trigger->compatiblePawns = c.volume;
    Pawn* pawn = MakePawn("Runner");
    auto* detector = pawn->gameObject()->AddComponent<game::TriggerDetector>();
    detector->pawn = pawn;
    // The detector's kind as its pawn template authors it.
    engine::ContentProblems problems;
    engine::FieldReadContext context;
    context.problems = &problems;
    engine::ReadFields(nlohmann::json{{"compatibilityFlag", static_cast<int>(c.detector)}}, *detector,
                       context);
    EXPECT_TRUE(problems.empty());
    if (c.listsDetectorObject) trigger->compatibleObjects.emplace_back(pawn->gameObject());
    detector->OnTriggerEnter(*collider);
    EXPECT_EQ(trigger->enters.size(), c.reacts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, TriggerDetectorTest,
    ::testing::Values(DetectorCase{"PlayerInPlayerOrEnemy", PawnTypeFlags::Player | PawnTypeFlags::Enemy,
                                   PawnTypeFlags::Player, false, true},
                      DetectorCase{"EnemyInPlayerOrEnemy", PawnTypeFlags::Player | PawnTypeFlags::Enemy,
                                   PawnTypeFlags::Enemy, false, true},
                      DetectorCase{"PlayerOrTurretNeedsBoth", PawnTypeFlags::Player | PawnTypeFlags::Enemy,
                                   PawnTypeFlags::Player | PawnTypeFlags::Turret, false, false},
                      DetectorCase{"NoFlagsEverywhere", PawnTypeFlags::Player, PawnTypeFlags::None, false,
                                   true},
                      DetectorCase{"ListedObject", PawnTypeFlags::Player, PawnTypeFlags::Enemy, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

struct HeadingCase {
    const char* name;
    float yaw;
    bool slides;
};

class SlideUnderHeadingTest : public TriggerTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SlideUnderHeadingTest, SlidesOnlyFacingWithinSixtyDegrees) {
    const HeadingCase& c = GetParam();
    engine::SceneObject* root = Create("Runner");
    root->SetActive(false);
    auto* traversal = root->AddComponent<game::PawnTraversalSystem>();
    auto* pawn = root->AddComponent<Pawn>();
    root->transform()->SetRotation(engine::math::Euler(0, c.yaw, 0));
    root->SetActive(true);
    auto* volume = Create("Barrier")->AddComponent<game::SlideUnderTrigger>();
    volume->transform()->SetRotation(engine::math::Euler(0, 10, 0));
    volume->Enter(pawn);
    Frames(3);
    EXPECT_EQ(traversal->sliding, c.slides);
    EXPECT_EQ(volume->Watches(pawn), !c.slides);
    if (c.slides) return;
    // Still inside: turning along the volume makes it slide.
    root->transform()->SetRotation(engine::math::Euler(0, 10, 0));
    Frames(2);
    EXPECT_TRUE(traversal->sliding);
    EXPECT_FALSE(volume->Watches(pawn));
}

INSTANTIATE_TEST_SUITE_P(Headings, SlideUnderHeadingTest,
                         ::testing::Values(HeadingCase{"FiftyNineRight", 69.0f, true},
                                           HeadingCase{"SixtyOneRight", 71.0f, false},
                                           HeadingCase{"FiftyNineLeft", -49.0f, true},
                                           HeadingCase{"SixtyOneLeft", -51.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, LeavingASlideUnderVolumeEndsItsWatch) {
    engine::SceneObject* root = Create("Runner");
    root->SetActive(false);
    auto* traversal = root->AddComponent<game::PawnTraversalSystem>();
    auto* pawn = root->AddComponent<Pawn>();
    root->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    root->SetActive(true);
    auto* volume = Create("Barrier")->AddComponent<game::SlideUnderTrigger>();
    volume->Enter(pawn);
    Frames(2);
    volume->Exit(pawn);
    root->transform()->SetRotation(engine::math::Euler(0, 0, 0));
    Frames(3);
    EXPECT_FALSE(traversal->sliding);
}

}  // namespace
