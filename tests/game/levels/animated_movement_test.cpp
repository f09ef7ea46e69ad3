// A prop moving along waypoints on the physics step: the loop modes, the timing units, the
// arrival sound and the carried body.
#include <gtest/gtest.h>

#include <vector>

#include "../presentation/audio_fixture.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/props/animated_movement.hpp"

namespace game {
namespace {

using engine::Vector3;
using Loop = TransformAnimation::LoopMode;

// Waypoints along x; one physics step per frame of 1/16 s, and a quarter segment per step
// at the default timing, so that positions are exact.
class AnimatedMovementTest : public testing_support::AudioTest {
  protected:
    static constexpr float STEP = 0.0625f;

    void SetUp() override {
        AudioTest::SetUp();
        engine::Time::SetFixedDeltaTime(STEP);
        eventSource_ = MakeSource("EventSource");
        manager_->worldSounds.eventSource = eventSource_;
        sound_ = MakeSound("Door", 2);
    }
    // An inactive mover over waypoints at these x; activate it to start it.
    AnimatedMovement* Mover(std::vector<float> xs, Loop loop) {
        object_ = Create("Door");
        object_->SetActive(false);
        mover_ = object_->AddComponent<AnimatedMovement>();
        for (float x : xs) {
            engine::Transform* waypoint = Create("Waypoint")->transform();
            waypoint->SetPosition(Vector3(x, 0, 0));
            mover_->waypoints.emplace_back(waypoint);
        }
        mover_->loopMode = loop;
        mover_->time = 4 * STEP;
        mover_->animationEventSound = engine::AssetRef<SoundData>(sound_);
        return mover_;
    }
    // The mover's x after each of that many steps.
    std::vector<float> Run(int steps) {
        std::vector<float> xs;
        for (int i = 0; i < steps; ++i) {
            Frames(1, STEP);
            xs.push_back(object_->transform()->position().x);
        }
        return xs;
    }
    // Four steps from one x to another.
    static std::vector<float> Segment(float from, float to) {
        std::vector<float> xs;
        for (int k = 1; k <= 4; ++k) xs.push_back(from + (to - from) * static_cast<float>(k) / 4.0f);
        return xs;
    }
    static std::vector<float> Route(std::initializer_list<std::pair<float, float>> segments) {
        std::vector<float> xs;
        for (const auto& [from, to] : segments) {
            std::vector<float> part = Segment(from, to);
            xs.insert(xs.end(), part.begin(), part.end());
        }
        return xs;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "step " << i;
    }
    bool ArrivalSoundPlaying() const {
        return eventSource_->isPlaying() && eventSource_->clip == sound_->clips[1];
    }

    engine::AudioSource* eventSource_ = nullptr;
    std::shared_ptr<SoundData> sound_;
    engine::SceneObject* object_ = nullptr;
    AnimatedMovement* mover_ = nullptr;
};

TEST_F(AnimatedMovementTest, TheLoopModesWalkTheRouteInTheirOrder) {
    struct Case {
        const char* name;
        Loop loop;
        std::vector<float> route;
    };
    // Without a spawn point the first segment runs from the first waypoint to itself.
    const Case cases[] = {
        {"Sequential", Loop::Sequential, Route({{0, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}})},
        {"LastThenFirst", Loop::LastThenFirst, Route({{0, 0}, {0, 1}, {1, 2}, {2, 0}, {0, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mover({0, 1, 2}, c.loop);
        object_->SetActive(true);
        ExpectNear(Run(static_cast<int>(c.route.size())), c.route);
        engine::Destroy(object_);
    }
}

TEST_F(AnimatedMovementTest, OneWayJumpsBackToTheStartAfterTheLastWaypoint) {
    Mover({0, 1, 2}, Loop::OneWay);
    object_->SetActive(true);
    std::vector<float> expected = Route({{0, 0}, {0, 1}, {1, 2}});
    expected.push_back(0.0f);  // put on the first waypoint for one step
    const std::vector<float> onward = Segment(0, 1);
    expected.insert(expected.end(), onward.begin(), onward.end());
    ExpectNear(Run(static_cast<int>(expected.size())), expected);
}

TEST_F(AnimatedMovementTest, LoopOnceStopsAtTheLastWaypointWithItsSound) {
    Mover({0, 1, 2}, Loop::LoopOnce);
    object_->SetActive(true);
    Run(12);
    EXPECT_FALSE(ArrivalSoundPlaying());
    Run(1);
    EXPECT_TRUE(ArrivalSoundPlaying());
    EXPECT_FALSE(mover_->IsPlaying());
    EXPECT_FLOAT_EQ(object_->transform()->position().x, 2.0f);
    Run(8);
    EXPECT_FLOAT_EQ(object_->transform()->position().x, 2.0f);
}

TEST_F(AnimatedMovementTest, TheArrivalSoundPlaysOnceWithSoundOnceAndNeverWhileMuted) {
    struct Case {
        bool soundOnce;
        bool muted;
        bool secondArrival;
        bool firstArrival;
    };
    const Case cases[] = {
        {true, false, false, true}, {false, false, true, true}, {false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soundOnce " << c.soundOnce << ", muted " << c.muted);
        Save::settingsData().soundMuted = c.muted;
        Mover({0, 1, 2}, Loop::Sequential);
        mover_->soundOnce = c.soundOnce;
        object_->SetActive(true);
        eventSource_->Stop();  // the start sound
        Run(13);               // arrives at the last waypoint
        EXPECT_EQ(ArrivalSoundPlaying(), c.firstArrival);
        eventSource_->Stop();
        Run(16);  // back to the first and out to the last again
        EXPECT_EQ(ArrivalSoundPlaying(), c.secondArrival);
        eventSource_->Stop();
        engine::Destroy(object_);
    }
}

// Over the whole route in time units each segment takes its share of the time, and the way
// back runs from the previous waypoint to the next like the way out.
TEST_F(AnimatedMovementTest, WholePathTimeGivesEachSegmentItsShareInBothDirections) {
    Mover({0, 1, 2, 3}, Loop::Sequential);
    mover_->durationApplication = TransformAnimation::DurationApplication::WholePath;
    mover_->time = 3.0f;
    object_->SetActive(true);
    const std::pair<float, float> segments[] = {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}};
    std::vector<float> expected;
    for (const auto& [from, to] : segments) {
        for (int k = 1; k <= 16; ++k) expected.push_back(from + (to - from) * static_cast<float>(k) / 16.0f);
    }
    ExpectNear(Run(static_cast<int>(expected.size())), expected);
}

// The visuals trail the fixed-step motion by up to one step: they show the position before
// the latest step at that step's time and go on toward the object until the next one.
TEST_F(AnimatedMovementTest, TheGraphicsHolderIsSmoothedBetweenPhysicsSteps) {
    Mover({0, 1, 2}, Loop::Sequential);
    engine::Transform* graphics = Create("Graphics", object_->transform())->transform();
    mover_->graphicsHolder = graphics;
    object_->SetActive(true);
    Run(5);  // a quarter of the way to the second waypoint
    std::vector<float> objectXs, graphicsXs;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1, STEP / 2);  // a physics step every other frame
        objectXs.push_back(object_->transform()->position().x);
        graphicsXs.push_back(graphics->position().x);
    }
    ExpectNear(objectXs, {0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f});
    ExpectNear(graphicsXs, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f});
}

// The carried body's templates load by address when the mover is made; one that does not
// load is reported and left out, and the mover runs on the others.
TEST_F(AnimatedMovementTest, TheCarriedBodyLoadsSpawnsAtTheFirstWaypointAndDropsAtTheLast) {
    engine_->GetSystem<engine::AssetLoader>().catalogue().AddMemory(
        "Crate", "Template", R"({"components": [{"type": "Rigidbody"}]})");
    Mover({0, 1, 2}, Loop::LoopOnce);
    engine::Transform* container = Create("Container", object_->transform())->transform();
    container->SetLocalPosition(Vector3(0, 1, 0));
    mover_->canSpawn = true;
    mover_->spawnableRigidbodies = {"Crate", "NoSuchCrate"};
    mover_->spawnableContainer = container;
    object_->SetActive(true);

    Run(1);
    ASSERT_EQ(container->childCount(), 0);  // the loads answer at the start of a later frame
    Run(2);
    ASSERT_EQ(container->childCount(), 1);
    engine::SceneObject* body = container->GetChild(0)->gameObject();
    auto* rigidbody = body->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rigidbody->isKinematic());
    EXPECT_FALSE(rigidbody->useGravity());
    bool reported = false;
    for (const auto& message : engine::Log::Messages())
        reported = reported || message.text.find("NoSuchCrate") != std::string::npos;
    EXPECT_TRUE(reported);

    Run(16);
    EXPECT_FALSE(mover_->IsPlaying());
    EXPECT_EQ(body->transform()->parent(), object_->transform());
    EXPECT_FALSE(rigidbody->isKinematic());
    EXPECT_TRUE(rigidbody->useGravity());
}

}  // namespace
}  // namespace game
