#pragma once
// The device's tier, decided once per process from the OS API level and a few hardware
// facts, and the screen's native resolution and refresh rate at first use.
#include <string>
#include <vector>

namespace game {

enum class DeviceTier { Low = 0, Medium = 2, High = 3 };

// The saved quality setting and the engine's quality level.
enum class GraphicsTier { Low = 0, High = 1 };

class DeviceInfo {
  public:
    static const std::vector<std::string> BAD_GPUS;

    static DeviceTier deviceTier();
    static GraphicsTier defaultGraphicsTier();
    static int defaultRefreshRate();
    static int defaultResolutionWidth();
    static int defaultResolutionHeight();

    static DeviceTier GetDeviceTier();
    static DeviceTier GetDeviceTierByPlatformVersion();
    static bool HasBadHardware();
    static int GetAndroidSdkVersion();

    // Forgets the facts taken at first use, so the next use takes them again (test fixtures).
    static void ResetStatics();
};

}  // namespace game
