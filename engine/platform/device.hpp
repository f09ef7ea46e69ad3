#pragma once
// Facts about the device the game runs on. On the desktop they come from settings with
// plain defaults, so that tests and the headless game can stand in for any phone.
#include <string>

namespace engine::platform {

struct DeviceFacts {
    int apiLevel = 30;                  // the operating system's API level
    int systemMemoryMB = 8192;
    int graphicsMemoryMB = 2048;
    std::string graphicsDeviceName = "Desktop GPU";
    std::string deviceModel = "Desktop";
};

const DeviceFacts& Device();
void SetDevice(const DeviceFacts& facts);
void ResetDevice();

}  // namespace engine::platform
