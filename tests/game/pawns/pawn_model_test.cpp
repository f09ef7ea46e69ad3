/*
 * Checks how a Pawn gathers the parts on its object, sets them up and steps them, and how data
 * records and collision modes are applied. The ordering tests use parts that write their calls to
 * one shared log, so a whole sequence can be compared at once. Setup happens when the object
 * becomes active; tests that look at it therefore assemble the object while it is inactive and
 * switch it on last. The collision mode tests need no pawn and drive a collider group directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/detection/trigger_detector.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/model/pawn_component.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

// A static inside the function gives all parts the same log, which lives on from test to test;
// SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A part that writes down every call its pawn passes on, and the pawn type it saw in Setup.
class RecordingPart : public game::PawnComponent {
  public:
    std::string label;
    // Starts as Player, unlike the Enemy that the test expects, so a Setup that does not run is
    // noticed.
    game::PawnType typeAtSetup = game::PawnType::Player;

    void Setup(game::Pawn* owner) override {
        // This override does not set the pawn link itself, so the base call has to stay: the test
        // reads part->pawn.
        PawnComponent::Setup(owner);
        typeAtSetup = owner->type;
        Calls().push_back("Setup " + label);
    }
    void OnUpdate() override { Calls().push_back("Update " + label); }
    void OnLateUpdate() override { Calls().push_back("Late " + label); }
    void OnFixedUpdate() override { Calls().push_back("Fixed " + label); }
};

class PawnModelTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        Calls().clear();
    }

    // A pawn with recording parts; the Pawn sits between them on the object.
    game::Pawn* RecordingPawn(std::vector<RecordingPart*>& parts) {
        engine::SceneObject* object = Create("Recorded");
        // Inactive while it is assembled, because setup must see all three parts with their
        // labels, and C is added after the pawn.
        object->SetActive(false);
        for (const char* label : {"A", "B"}) {
            parts.push_back(object->AddComponent<RecordingPart>());
            parts.back()->label = label;
        }
        auto* pawn = object->AddComponent<game::Pawn>();
        parts.push_back(object->AddComponent<RecordingPart>());
        parts.back()->label = "C";
        object->SetActive(true);
        return pawn;
    }
};

TEST_F(PawnModelTest, SetsPartsUpAndStepsThemInObjectOrder) {
    std::vector<RecordingPart*> parts;
    game::Pawn* pawn = RecordingPawn(parts);
    ASSERT_EQ(pawn->components.size(), 3u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Setup A", "Setup B", "Setup C"}));
    for (RecordingPart* part : parts) {
        EXPECT_EQ(part->pawn.get(), pawn);
        EXPECT_EQ(part->typeAtSetup, game::PawnType::Enemy);
    }
    Calls().clear();
    // Makes a fixed step as long as a frame, so the single frame below holds exactly one fixed
    // step and the log gets nine entries.
    engine::Time::SetFixedDeltaTime(FRAME);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fixed A", "Fixed B", "Fixed C", "Update A", "Update B",
                                                 "Update C", "Late A", "Late B", "Late C"}));
}

TEST_F(PawnModelTest, DisabledPawnStepsNothing) {
    std::vector<RecordingPart*> parts;
    game::Pawn* pawn = RecordingPawn(parts);
    pawn->SetEnabled(false);
    Calls().clear();
    Frames(3);
    EXPECT_TRUE(Calls().empty());
    pawn->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(Calls().empty());
}

TEST_F(PawnModelTest, PawnWithoutPartsStepsNothingAndCachesNothing) {
    engine::SceneObject* object = Create("Bare");
    auto* pawn = object->AddComponent<game::Pawn>();
    Frames(2);
    EXPECT_TRUE(pawn->components.empty());
    EXPECT_FALSE(pawn->health);
    EXPECT_FALSE(pawn->body);
    EXPECT_FALSE(pawn->triggerDetector);
}

TEST_F(PawnModelTest, CachesEveryPartAndTellsTheTriggerDetector) {
    // The false leaves the object inactive, so the relay can be added before the pawn sets up.
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0}, false);
    auto* relay = h.pawn->gameObject()->AddComponent<game::TriggerDetector>();
    h.pawn->gameObject()->SetActive(true);
    EXPECT_EQ(h.pawn->health.get(), h.health);
    EXPECT_EQ(h.pawn->body.get(), h.body);
    EXPECT_EQ(h.pawn->physics.get(), h.physics);
    EXPECT_EQ(h.pawn->rotator.get(), h.rotator);
    EXPECT_EQ(h.pawn->detector.get(), h.detector);
    EXPECT_EQ(h.pawn->graphics.get(), h.graphics);
    EXPECT_EQ(h.pawn->inventory.get(), h.inventory);
    EXPECT_EQ(relay->pawn.get(), h.pawn);
    // These are the seven parts checked one by one above. The trigger detector is told of its pawn
    // but is not counted among the components.
    EXPECT_EQ(h.pawn->components.size(), 7u);
}

TEST_F(PawnModelTest, ApplyDataKeepsWhatTheRecordLeavesOff) {
    Humanoid h = MakeHumanoid("Soldier", {0, 0, 0});
    // Set by hand, so that a record with no mass switched on can be seen to leave it alone.
    h.rigidbody->SetMass(70.0f);
    game::PawnData record;
    record.scale = 1.5f;
    h.pawn->ApplyData(&record);
    EXPECT_EQ(h.pawn->data.get(), &record);
    EXPECT_EQ(h.physics->physicsProfile, profile_);
    EXPECT_FLOAT_EQ(h.rigidbody->mass(), 70.0f);
    EXPECT_FLOAT_EQ(h.pawn->transform()->localScale().y, 1.5f);

    // The second round switches on what the first left off. The top speed of 9 is read through the
    // physics part, which shows that the new profile is in use and not just stored.
    game::PawnPhysicsProfile other;
    other.grounded.maxSpeed = 9.0f;
    SetAsset(record.physicsProfile, &other);
    record.mass = game::Optional<float>(120.0f, true);
    h.pawn->ApplyData(&record);
    EXPECT_EQ(h.physics->physicsProfile.get(), &other);
    EXPECT_FLOAT_EQ(h.physics->GetMaxSpeed(), 9.0f);
    EXPECT_FLOAT_EQ(h.rigidbody->mass(), 120.0f);
}

// The last two fields are the expected result; those before them choose the setup and the call.
struct CollisionModeCase {
    const char* name;
    bool withSliding;
    game::PawnColliderGroup::CollisionMode mode;
    bool force;
    bool holderActive;
    bool slidingEnabled;
};

class CollisionModeTest : public PawnTest, public ::testing::WithParamInterface<CollisionModeCase> {};

TEST_P(CollisionModeTest, SwitchesHolderAndSlidingCollider) {
    using Mode = game::PawnColliderGroup::CollisionMode;
    const CollisionModeCase& c = GetParam();
    engine::SceneObject* object = Create("Group");
    engine::SceneObject* holder = Create("Main", object->transform());
    engine::SceneObject* low = Create("Low", object->transform());
    // Sits on an object of its own, so switching the holder does not touch it.
    auto* sliding = low->AddComponent<engine::SphereCollider>();
    auto* group = object->AddComponent<game::PawnColliderGroup>();
    group->mainColliderHolder = holder;
    if (c.withSliding) group->slidingCollider = game::Optional<engine::Ref<engine::Collider>>(sliding, true);
    // Forced, so that the starting mode is applied even if the group already counts itself as
    // General.
    group->SetCollisionMode(Mode::General, true);
    // Someone else changed the objects behind the group's back; only a forced call repairs them.
    holder->SetActive(c.mode != Mode::General);
    sliding->SetEnabled(false);
    group->SetCollisionMode(c.mode, c.force);
    EXPECT_EQ(group->collisionMode, c.mode);
    EXPECT_EQ(holder->activeSelf(), c.holderActive);
    EXPECT_EQ(sliding->enabled(), c.slidingEnabled);
}

// Before the tested call the holder is on, except in the two General rows, and the sliding
// collider is off in every row. Sliding turns the holder off and the collider on. Unforced General
// sees no change of mode and leaves the holder off; forced General turns it back on.
INSTANTIATE_TEST_SUITE_P(
    Modes, CollisionModeTest,
    ::testing::Values(CollisionModeCase{"SlidingWithCollider", true,
                                        game::PawnColliderGroup::CollisionMode::Sliding, false, false, true},
                      CollisionModeCase{"SlidingWithoutCollider", false,
                                        game::PawnColliderGroup::CollisionMode::Sliding, false, false, false},
                      CollisionModeCase{"DisabledWithCollider", true,
                                        game::PawnColliderGroup::CollisionMode::Disabled, false, false,
                                        false},
                      CollisionModeCase{"SameModeUnforcedChangesNothing", true,
                                        game::PawnColliderGroup::CollisionMode::General, false, false, false},
                      CollisionModeCase{"SameModeForcedReapplies", true,
                                        game::PawnColliderGroup::CollisionMode::General, true, true, false}),
    [](const ::testing::TestParamInfo<CollisionModeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pawns_test
