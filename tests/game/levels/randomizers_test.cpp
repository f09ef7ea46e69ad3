// Random object subsets and random poses for level variety.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/props/object_randomizer.hpp"
#include "game/levels/props/transform_randomizer.hpp"
#include "support/engine_fixture.hpp"

namespace game {
namespace {

using engine::Vector3;

// Runs two kinds of randomizer on objects built by hand and reads the outcome from the scene:
// which arrangements are active, or which pose the target took. On reads through randomizer_, so a
// test has to call Randomizer before it. Where chance matters, the tests either repeat the run
// often enough for each outcome to show, or seed the shared random stream and compare its state
// before and after.
class ObjectRandomizerTest : public testing_support::EngineTest {
  protected:
    // Four crate arrangements, all on, under a randomizer that only runs when called.
    ObjectRandomizer* Randomizer(int activeCount) {
        // Each call makes a fresh holder with four new arrangements and repoints randomizer_, so a
        // later case never sees objects that an earlier one switched off.
        randomizer_ = Create("Crates")->AddComponent<ObjectRandomizer>();
        for (int i = 0; i < 4; ++i)
            randomizer_->objects.emplace_back(Create("Arrangement" + std::to_string(i)));
        randomizer_->activeObjectCount = activeCount;
        return randomizer_;
    }
    std::vector<int> On() const {
        // The indexes come out in ascending order, and the comparison with lastRandIndexes relies
        // on that: the randomizer has to record its choice in ascending order too.
        std::vector<int> on;
        for (std::size_t i = 0; i < randomizer_->objects.size(); ++i)
            if (randomizer_->objects[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    ObjectRandomizer* randomizer_ = nullptr;
};

TEST_F(ObjectRandomizerTest, ItSwitchesOnAsManyAsAskedAndTheRestOff) {
    // Each pair is the count asked for and the count expected: asking for 6 of the 4 objects stops
    // at 4.
    const std::pair<int, std::size_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {6, 4}};
    for (const auto& [count, on] : cases) {
        SCOPED_TRACE(count);
        Randomizer(count)->Randomize(false, false);
        EXPECT_EQ(On().size(), on);
        if (count > 0) {
            EXPECT_EQ(*randomizer_->lastRandIndexes, On());
        }
    }
}

TEST_F(ObjectRandomizerTest, ItRunsOnceUnlessForced) {
    Randomizer(1)->Randomize(false, false);
    const std::vector<int> first = On();
    // Switching everything on by hand makes a skipped run visible: 4 objects still on means the
    // second call did nothing, while the forced call brings the count back to 1.
    for (auto& object : randomizer_->objects) object->SetActive(true);
    randomizer_->Randomize(false, false);
    EXPECT_EQ(On().size(), 4u);
    randomizer_->Randomize(true, false);
    EXPECT_EQ(On().size(), 1u);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(ObjectRandomizerTest, DontRepeatLeavesOutThePreviousChoiceWhenOthersRemain) {
    Randomizer(1)->Randomize(false, false);
    // One run could avoid the previous choice by luck. With an even choice among four, 20 runs
    // without a repeat would happen by chance only about 0.3% of the time (0.75 to the 20th
    // power).
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> previous = On();
        randomizer_->Randomize(true, true);
        ASSERT_EQ(On().size(), 1u);
        EXPECT_NE(On(), previous);
    }
    // A previous choice of every object leaves nothing to exclude.
    Randomizer(4)->Randomize(false, false);
    randomizer_->Randomize(true, true);
    EXPECT_EQ(On().size(), 4u);
}

TEST_F(ObjectRandomizerTest, SystemRandomLeavesTheSharedStreamAsItWas) {
    for (bool system : {false, true}) {
        SCOPED_TRACE(system);
        Randomizer(2)->useSystemRandom = system;
        engine::Random::InitState(7);
        // The state is taken after the objects are made, so only Randomize can change it. Drawing
        // from the shared stream moves the state and the system source does not, which is why the
        // equality must match the flag.
        const engine::Random::State before = engine::Random::state();
        randomizer_->Randomize(false, false);
        EXPECT_EQ(engine::Random::state() == before, system);
        EXPECT_EQ(On().size(), 2u);
    }
}

TEST_F(ObjectRandomizerTest, ItRunsByItselfOnlyAtItsOwnMoment) {
    using On = ObjectRandomizer::RandomizeOn;
    const std::tuple<On, bool, bool> cases[] = {
        {On::Manually, false, false}, {On::Awake, true, true}, {On::Start, false, true}};
    for (const auto& [type, atCreation, beforeFirstFrame] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        engine::SceneObject* holder = Create("Crates");
        // The holder is inactive while the component is added, so that the activation below finds
        // the type and the objects already set.
        holder->SetActive(false);
        auto* randomizer = holder->AddComponent<ObjectRandomizer>();
        randomizer->randomizationType = type;
        for (int i = 0; i < 3; ++i) randomizer->objects.emplace_back(Create("Arrangement"));
        holder->SetActive(true);
        // Checked before a frame has run, this separates Awake, which acts within the activation,
        // from Start, which waits for the first frame.
        EXPECT_EQ(randomizer->randomized, atCreation);
        Frames(1);
        EXPECT_EQ(randomizer->randomized, beforeFirstFrame);
    }
}

class TransformRandomizerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        randomizer_ = Create("Spots")->AddComponent<TransformRandomizer>();
        target_ = Create("Barrel")->transform();
        target_->SetPosition(Vector3(0, 0, 0));
        randomizer_->target = target_;
        // One number identifies a whole pose: the spot at 5 has a yaw of 50 degrees and a scale of
        // 5, the spot at 9 a yaw of 90 and a scale of 9. A pose mixed from two spots would
        // therefore show.
        for (float x : {5.0f, 9.0f}) {
            engine::Transform* spot = Create("Spot")->transform();
            spot->SetPosition(Vector3(x, 0, 0));
            spot->SetRotation(engine::math::Euler(0, x * 10, 0));
            spot->SetLocalScale(Vector3(x));
            randomizer_->transforms.emplace_back(spot);
        }
    }

    TransformRandomizer* randomizer_ = nullptr;
    engine::Transform* target_ = nullptr;
};

TEST_F(TransformRandomizerTest, TheTargetTakesOneOfTheReferencePosesOrKeepsItsOwn) {
    std::set<float> places;
    for (int seed = 0; seed < 40; ++seed) {
        // The target's own pose is a candidate as well, so it is reset before each seed. Otherwise
        // "keeps its own" would mean the pose left by the previous round, and x == 0 could no
        // longer stand for it.
        target_->SetPositionAndRotation(Vector3(0, 0, 0), engine::math::Identity);
        target_->SetLocalScale(Vector3(1));
        engine::Random::InitState(seed);
        randomizer_->RandomizeNow();
        const float x = target_->position().x;
        places.insert(x);
        EXPECT_FLOAT_EQ(target_->localScale().x, x == 0.0f ? 1.0f : x);
        EXPECT_NEAR(engine::math::EulerAngles(target_->rotation()).y, x * 10, 1e-3f);
    }
    EXPECT_EQ(places, (std::set<float>{0.0f, 5.0f, 9.0f}));
    EXPECT_EQ(randomizer_->transforms.size(), 3u);  // the target was added once
}

TEST_F(TransformRandomizerTest, SystemRandomLeavesTheSharedStreamAsItWas) {
    randomizer_->useSystemRandom = true;
    engine::Random::InitState(3);
    const engine::Random::State before = engine::Random::state();
    randomizer_->Randomize(false);
    EXPECT_EQ(engine::Random::state(), before);
    // Shows that the run took place, so the unchanged stream is not merely the result of a skipped
    // call.
    EXPECT_TRUE(randomizer_->randomized);
}

TEST_F(TransformRandomizerTest, NothingHappensWithoutCandidatesOrWithoutATarget) {
    randomizer_->transforms.clear();
    // Without this the target's own transform would join the emptied list and count as a
    // candidate.
    randomizer_->includeTargetTransform = false;
    target_->SetPosition(Vector3(1, 2, 3));
    randomizer_->RandomizeNow();
    EXPECT_EQ(target_->position(), Vector3(1, 2, 3));

    randomizer_->target = nullptr;
    randomizer_->RandomizeNow();
    ASSERT_FALSE(engine::Log::Messages().empty());
    EXPECT_EQ(engine::Log::Messages().back().text, "Transform Randomizer's target not specified!");
}

}  // namespace
}  // namespace game
