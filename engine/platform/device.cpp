/*
 * Keeps one set of device facts for the whole process; Device() returns a reference to it, so
 * later SetDevice and ResetDevice calls show through.
 */
#include "engine/platform/device.hpp"

#include "engine/core/static_resets.hpp"

namespace engine::platform {

namespace {
DeviceFacts& Facts() {
    static DeviceFacts facts;
    return facts;
}

[[maybe_unused]] const bool DEVICE_RESET_REGISTERED = StaticResets::Add("DeviceFacts", &ResetDevice);
}  // namespace

const DeviceFacts& Device() {
    return Facts();
}
void SetDevice(const DeviceFacts& facts) {
    Facts() = facts;
}
void ResetDevice() {
    Facts() = DeviceFacts{};
}

}  // namespace engine::platform
