// Screen, quality and device facts are settings the game reads and writes.
#include "engine/platform/device.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"
#include "support/engine_fixture.hpp"

namespace {

using PlatformSettings = testing_support::EngineTest;

// SetDevice replaces the facts that Device() returns until ResetDevice brings back the desktop
// defaults. The reset at the end also keeps the phone's values from outliving the test.
TEST_F(PlatformSettings, DeviceFactsComeFromSettings) {
    engine::platform::DeviceFacts phone;
    phone.apiLevel = 27;
    phone.systemMemoryMB = 1536;
    phone.graphicsMemoryMB = 512;
    phone.graphicsDeviceName = "Mali-T830";
    engine::platform::SetDevice(phone);
    EXPECT_EQ(engine::platform::Device().apiLevel, 27);
    EXPECT_EQ(engine::platform::Device().systemMemoryMB, 1536);
    EXPECT_EQ(engine::platform::Device().graphicsMemoryMB, 512);
    EXPECT_EQ(engine::platform::Device().graphicsDeviceName, "Mali-T830");
    engine::platform::ResetDevice();
    EXPECT_EQ(engine::platform::Device().graphicsDeviceName, "Desktop GPU");
}

TEST_F(PlatformSettings, ScreenReportsTheResolutionItWasGiven) {
    engine::Screen::SetResolution(756, 1638, true);
    EXPECT_EQ(engine::Screen::width(), 756);
    EXPECT_EQ(engine::Screen::height(), 1638);
    EXPECT_TRUE(engine::Screen::fullScreen());
    // Zero and negative sizes are raised to 1 in each direction, so code dividing by the width or
    // height never meets a zero.
    engine::Screen::SetResolution(0, -3, false);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), 1);
}

TEST_F(PlatformSettings, QualityLevelStaysInItsRange) {
    // There are two levels, 0 and 1, and a request outside them goes to the nearest end: 5 gives 1
    // and -2 gives 0. The asked value is printed on failure.
    for (auto [asked, expected] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 1}, {-2, 0}}) {
        engine::Quality::SetLevel(asked);
        EXPECT_EQ(engine::Quality::level(), expected) << asked;
    }
}

}  // namespace
