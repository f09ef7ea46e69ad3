#include "game/core/services/disable_on_low_end_device.hpp"

#include "engine/platform/device.hpp"
#include "engine/platform/quality.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::EventManager;

class DisableOnLowEndDeviceTest : public testing_support::ServicesTest {
  protected:
    void UseDevice(int apiLevel) {
        engine::platform::DeviceFacts facts;
        facts.apiLevel = apiLevel;
        engine::platform::SetDevice(facts);
        EventManager::Initialize();
    }
    engine::SceneObject* Decoration() {
        engine::SceneObject* object = Create("Decoration");
        object->AddComponent<game::DisableOnLowEndDevice>();
        return object;
    }
    static void ChangeQuality(int level) {
        engine::Quality::SetLevel(level);
        EventManager::graphicsQualityChangedEvent().Invoke();
    }
};

TEST_F(DisableOnLowEndDeviceTest, OffOnlyOnLowDevicesAtTheLowQualityLevel) {
    struct Case {
        int apiLevel;
        int quality;
        bool active;
    };
    const Case cases[] = {{25, 0, false}, {25, 1, true}, {26, 0, true}, {30, 0, true}};
    for (const Case& c : cases) {
        game::DeviceInfo::ResetStatics();
        UseDevice(c.apiLevel);
        engine::Quality::SetLevel(c.quality);
        EXPECT_EQ(Decoration()->activeSelf(), c.active) << c.apiLevel << " at " << c.quality;
    }
}

TEST_F(DisableOnLowEndDeviceTest, FollowsQualityChanges) {
    UseDevice(25);
    engine::Quality::SetLevel(1);
    engine::SceneObject* decoration = Decoration();
    ChangeQuality(0);
    EXPECT_FALSE(decoration->activeSelf());
    ChangeQuality(1);
    EXPECT_TRUE(decoration->activeSelf());
}

TEST_F(DisableOnLowEndDeviceTest, ADestroyedOneNoLongerListens) {
    UseDevice(25);
    engine::Destroy(Decoration());
    Frames(1);
    EXPECT_TRUE(EventManager::graphicsQualityChangedEvent().Empty());
}

}  // namespace
