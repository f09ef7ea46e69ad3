#include "game/core/services/device_info.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/static_resets.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"

namespace game {

const std::vector<std::string> DeviceInfo::BAD_GPUS = {"Adreno (TM) 308", "Mali-T830"};

namespace {
// Any member's first use takes all of them, in this order, like a static set-up would.
struct Facts {
    GraphicsTier defaultGraphicsTier;
    DeviceTier deviceTier;
    int refreshRate;
    int width;
    int height;
};

std::optional<Facts>& StoredDeviceFacts() {
    static std::optional<Facts> facts;
    return facts;
}

[[maybe_unused]] const bool DEVICE_INFO_RESET_REGISTERED =
    engine::StaticResets::Add("DeviceInfo", &DeviceInfo::ResetStatics);

const Facts& TakenDeviceFacts() {
    std::optional<Facts>& facts = StoredDeviceFacts();
    if (!facts) {
        DeviceTier tier = DeviceInfo::GetDeviceTier();
        facts = Facts{GraphicsTier::Low, tier, engine::Screen::refreshRate(), engine::Screen::width(),
                      engine::Screen::height()};
    }
    return *facts;
}

constexpr int MIN_SYSTEM_MEMORY_MB = 2048;
constexpr int MIN_GRAPHICS_MEMORY_MB = 768;
}  // namespace

DeviceTier DeviceInfo::deviceTier() {
    return TakenDeviceFacts().deviceTier;
}
GraphicsTier DeviceInfo::defaultGraphicsTier() {
    return TakenDeviceFacts().defaultGraphicsTier;
}
int DeviceInfo::defaultRefreshRate() {
    return TakenDeviceFacts().refreshRate;
}
int DeviceInfo::defaultResolutionWidth() {
    return TakenDeviceFacts().width;
}
int DeviceInfo::defaultResolutionHeight() {
    return TakenDeviceFacts().height;
}

DeviceTier DeviceInfo::GetDeviceTier() {
    DeviceTier tier = GetDeviceTierByPlatformVersion();
    if (tier == DeviceTier::Low) return tier;
    return HasBadHardware() ? DeviceTier::Medium : tier;
}

DeviceTier DeviceInfo::GetDeviceTierByPlatformVersion() {
    int version = GetAndroidSdkVersion();
    if (version > 27) return DeviceTier::High;
    if (version < 26) return DeviceTier::Low;
    return DeviceTier::Medium;
}

bool DeviceInfo::HasBadHardware() {
    const engine::platform::DeviceFacts& device = engine::platform::Device();
    if (device.systemMemoryMB < MIN_SYSTEM_MEMORY_MB) return true;
    if (device.graphicsMemoryMB < MIN_GRAPHICS_MEMORY_MB) return true;
    return std::find(BAD_GPUS.begin(), BAD_GPUS.end(), device.graphicsDeviceName) != BAD_GPUS.end();
}

int DeviceInfo::GetAndroidSdkVersion() {
    return engine::platform::Device().apiLevel;
}

void DeviceInfo::ResetStatics() {
    StoredDeviceFacts().reset();
}

}  // namespace game
