/*
 * Checks the rule for which instance a scene service publishes through its static I. The first
 * component added takes the place, a later one has its own object removed without a log entry, and
 * destroying the first frees the place for a successor. Frames run after each removal because
 * destruction takes effect then.
 */
#include "game/core/services/scene_service.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/game/services_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

class Beacon : public game::SceneService<Beacon> {};

class SceneServiceTest : public testing_support::ServicesTest {
  protected:
    void TearDown() override {
        // The engine goes first, so the beacon of the test's scene has cleared I again.
        ServicesTest::TearDown();
        EXPECT_EQ(Beacon::I, nullptr);
    }
};

TEST_F(SceneServiceTest, TheFirstInstanceServesAndALaterOneRemovesItsObjectSilently) {
    engine::SceneObject& first = Must(Create("Beacon"));
    Beacon& served = Must(first.AddComponent<Beacon>());
    EXPECT_EQ(Beacon::I, &served);

    // Held by Ref and not by raw pointer, because the object is destroyed within the frame and the
    // Ref then reads as empty.
    engine::Ref<engine::SceneObject> second = Create("Beacon 2");
    Must(second.get()).AddComponent<Beacon>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Beacon::I, &served);
    EXPECT_TRUE(engine::Log::Messages().empty());

    engine::Destroy(&first);
    Frames(1);
    EXPECT_EQ(Beacon::I, nullptr);
    Beacon& next = Must(Must(Create("Beacon 3")).AddComponent<Beacon>());
    EXPECT_EQ(Beacon::I, &next);
}

}  // namespace
