/*
 * Checks the bin that takes spent objects out of play by parenting them under itself, at once or
 * after a delay, and destroys them together when cleared. The fixture places one bin in the scene,
 * and the static calls reach it through Trash::I. Objects are therefore parked in whichever bin is
 * serving, and the last tests cover a second bin, a replaced bin and no bin.
 */
#include "game/core/services/trash.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::Trash;

class TrashTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bin_ = Create("Trash");
        // The bin stands away from the origin so that a lost world pose would show: an object at
        // (1, 2, 3) that kept its local position instead would end up at (11, 2, 3).
        bin_->transform()->SetPosition(engine::Vector3(10, 0, 0));
        bin_->AddComponent<Trash>();
    }

    engine::SceneObject* Spent(const char* name) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition(engine::Vector3(1, 2, 3));
        return object;
    }

    engine::SceneObject* bin_ = nullptr;
};

TEST_F(TrashTest, ParkingKeepsTheWorldPoseAndDisablesUnlessAskedNotTo) {
    engine::SceneObject* disabled = Spent("shell");
    engine::SceneObject* active = Spent("gib");
    Trash::Add(disabled);
    Trash::Add(active->transform(), false);

    for (engine::SceneObject* object : {disabled, active}) {
        EXPECT_EQ(object->transform()->parent(), bin_->transform());
        EXPECT_EQ(object->transform()->position(), engine::Vector3(1, 2, 3));
    }
    EXPECT_FALSE(disabled->activeSelf());
    EXPECT_TRUE(active->activeSelf());
}

// The delay of 2 seconds is 120 frames at 60 frames a second. The 60 and 50 running frames make
// 110, so the object still waits. The 300 paused frames would have ended the delay had they
// counted. Another 15 make 125, past the end.
TEST_F(TrashTest, DelayedParkingWaitsInGameTime) {
    engine::SceneObject* object = Spent("shield");
    Trash::Add(object, true, 2.0f);
    Frames(60);  // one second
    engine::Time::SetTimeScale(0.0f);
    Frames(300);  // a paused while does not count
    engine::Time::SetTimeScale(1.0f);
    Frames(50);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform()->parent(), nullptr);

    Frames(15);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->parent(), bin_->transform());
}

TEST_F(TrashTest, DelayedParkingOfADestroyedObjectIsSkipped) {
    engine::SceneObject* object = Spent("prop");
    // The delay is 30 frames, so the 60 frames below run past the moment of parking with the
    // object already gone.
    Trash::Add(object, true, 0.5f);
    engine::Destroy(object);
    Frames(60);
    EXPECT_EQ(bin_->transform()->childCount(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(TrashTest, ClearDestroysEveryParkedObjectAtTheEndOfTheFrame) {
    // Refs let the test ask whether the objects still live after Clear; raw pointers would dangle
    // after the frame.
    engine::Ref<engine::SceneObject> first = Spent("a");
    engine::Ref<engine::SceneObject> second = Spent("b");
    Trash::Add(first.get());
    Trash::Add(second.get(), false);
    Trash::Clear();
    EXPECT_TRUE(first && second);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(bin_->isDestroyed());

    Trash::Clear();  // an empty bin
    Frames(1);
    EXPECT_FALSE(bin_->isDestroyed());
}

TEST_F(TrashTest, TheFirstBinServesUntilItIsDestroyed) {
    engine::Ref<engine::SceneObject> second = Create("Trash 2");
    second->AddComponent<Trash>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Trash::I, bin_->GetComponent<Trash>());

    engine::Destroy(bin_);
    Frames(1);
    EXPECT_EQ(Trash::I, nullptr);
    engine::SceneObject* next = Create("Next scene's trash");
    auto* nextBin = next->AddComponent<Trash>();
    EXPECT_EQ(Trash::I, nextBin);
}

TEST_F(TrashTest, WithoutABinTheObjectIsLeftAlone) {
    engine::Destroy(bin_);
    Frames(1);
    engine::SceneObject* object = Spent("shell");
    Trash::Add(object);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "No Trash in the scene"));
}

}  // namespace
