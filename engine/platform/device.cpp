#include "engine/platform/device.hpp"

namespace engine::platform {

namespace {
DeviceFacts& Facts() {
    static DeviceFacts facts;
    return facts;
}
}  // namespace

const DeviceFacts& Device() { return Facts(); }
void SetDevice(const DeviceFacts& facts) { Facts() = facts; }
void ResetDevice() { Facts() = DeviceFacts{}; }

}  // namespace engine::platform
