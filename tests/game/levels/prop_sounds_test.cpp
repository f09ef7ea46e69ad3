// An animated prop's clip events play its sounds on the sound hub's pool, at the prop.
#include <gtest/gtest.h>

#include <iterator>

#include "../presentation/audio_fixture.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/environments/prop.hpp"

namespace game {
namespace {

using engine::Vector3;

// Gives a prop two sounds at different volumes, one in its own record and one as the hub's
// blocker, so that the volume on a pooled source tells which record was played. SetUp places the
// prop away from the origin, which lets a test tell a source moved to the prop from one left at
// zero. The tests then raise the clip events and read the pool back through Busy and sources_.
class PropSounds : public testing_support::AudioTest {
  protected:
    static constexpr float PROP_VOLUME = 0.3f;
    static constexpr float BLOCKER_VOLUME = 0.7f;

    void SetUp() override {
        AudioTest::SetUp();
        auto blocker = MakeSound("Blocker", 2);
        blocker->sourceData.volume = BLOCKER_VOLUME;
        manager_->worldSounds.blocker = SoundManager::Record(blocker);
        object_ = Create("Gate");
        object_->transform()->SetPosition(Vector3(5, 0, 2));
        prop_ = object_->AddComponent<Prop>();
        auto own = MakeSound("Creak", 1);
        own->sourceData.volume = PROP_VOLUME;
        prop_->propSound = engine::AssetRef<SoundData>(own);
    }

    engine::SceneObject* object_ = nullptr;
    Prop* prop_ = nullptr;
};

TEST_F(PropSounds, EachEventPlaysItsRecordPooledAtTheProp) {
    struct Case {
        const char* event;
        float volume;
    };
    const Case cases[] = {{"AnimaionSound", PROP_VOLUME}, {"PropAnimEventSound", BLOCKER_VOLUME}};
    // Each play takes the next idle source of the pool.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].event);
        EXPECT_EQ(engine::Operations::Send(*object_, cases[i].event), 1);
        // Nothing here lets time pass, so the first play is still busy when the second starts: the
        // count goes 1, then 2, and sources_[i] is the source just taken.
        EXPECT_EQ(Busy(), static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(sources_[i]->volume, cases[i].volume);
        EXPECT_EQ(sources_[i]->transform()->position(), Vector3(5, 0, 2));
    }
}

TEST_F(PropSounds, ThePropSoundFollowsSlowMotionAndNeedsARecord) {
    engine::Time::SetTimeScale(0.5f);
    prop_->AnimaionSound();
    EXPECT_FLOAT_EQ(sources_[0]->pitch, 0.5f);
    engine::Time::SetTimeScale(1.0f);

    // An empty record must take no source, so the count stays at the one left busy by the first
    // play.
    prop_->propSound = {};
    prop_->AnimaionSound();
    EXPECT_EQ(Busy(), 1);
}

}  // namespace
}  // namespace game
