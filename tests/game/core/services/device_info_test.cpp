#include "game/core/services/device_info.hpp"

#include <string>

#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::DeviceInfo;
using game::DeviceTier;

using DeviceInfoTest = testing_support::ServicesTest;

engine::platform::DeviceFacts Device(int apiLevel, int systemMemoryMB, int graphicsMemoryMB,
                                     std::string graphicsDeviceName = "Adreno (TM) 640") {
    engine::platform::DeviceFacts facts;
    facts.apiLevel = apiLevel;
    facts.systemMemoryMB = systemMemoryMB;
    facts.graphicsMemoryMB = graphicsMemoryMB;
    facts.graphicsDeviceName = std::move(graphicsDeviceName);
    return facts;
}

TEST_F(DeviceInfoTest, TierFromApiLevelAndHardware) {
    struct Case {
        const char* what;
        engine::platform::DeviceFacts device;
        DeviceTier tier;
    };
    const Case cases[] = {
        {"28, 3 GB, 1 GB graphics", Device(28, 3072, 1024), DeviceTier::High},
        {"28 with 1.5 GB", Device(28, 1536, 1024), DeviceTier::Medium},
        {"28 with 512 MB graphics", Device(28, 3072, 512), DeviceTier::Medium},
        {"28 at the memory limits", Device(28, 2048, 768), DeviceTier::High},
        {"28 with a listed GPU", Device(28, 3072, 1024, "Adreno (TM) 308"), DeviceTier::Medium},
        {"GPU name in other case", Device(28, 3072, 1024, "mali-t830"), DeviceTier::High},
        {"GPU name with an extra space", Device(28, 3072, 1024, "Mali-T830 "), DeviceTier::High},
        {"27 with a listed GPU", Device(27, 3072, 1024, "Mali-T830"), DeviceTier::Medium},
        {"26", Device(26, 8192, 2048), DeviceTier::Medium},
        {"25 on strong hardware", Device(25, 8192, 4096), DeviceTier::Low},
        {"25 on weak hardware", Device(25, 1536, 512, "Mali-T830"), DeviceTier::Low},
    };
    for (const Case& c : cases) {
        engine::platform::SetDevice(c.device);
        DeviceInfo::ResetStatics();
        EXPECT_EQ(DeviceInfo::deviceTier(), c.tier) << c.what;
    }
}

TEST_F(DeviceInfoTest, FactsAreTakenOnceAtFirstUse) {
    engine::platform::SetDevice(Device(28, 3072, 1024));
    engine::Screen::SetResolution(1440, 3040, true);
    engine::Screen::SetRefreshRate(90);
    // New settings take the default graphics tier first: that use takes the other facts too.
    EXPECT_EQ(DeviceInfo::defaultGraphicsTier(), game::GraphicsTier::Low);

    engine::platform::SetDevice(Device(25, 1024, 256));
    engine::Screen::SetResolution(720, 1520, true);
    engine::Screen::SetRefreshRate(60);
    EXPECT_EQ(DeviceInfo::deviceTier(), DeviceTier::High);
    EXPECT_EQ(DeviceInfo::defaultResolutionWidth(), 1440);
    EXPECT_EQ(DeviceInfo::defaultResolutionHeight(), 3040);
    EXPECT_EQ(DeviceInfo::defaultRefreshRate(), 90);
}

}  // namespace
