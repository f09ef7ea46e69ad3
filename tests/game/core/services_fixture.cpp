/*
 * Gives each services test a fresh start by resetting the static state of the game services, the
 * config, the device and the screen both before and after it. Files that the test saves go to its
 * own data directory, which the helpers below write and read directly.
 */
#include "services_fixture.hpp"

#include <fstream>
#include <sstream>

#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "game/core/device_info.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/quorv_kit_game_config.hpp"
#include "game/core/save.hpp"

namespace testing_support {

void ServicesTest::SetUp() {
    EngineTest::SetUp();
    ResetServices();
    engine::platform::SetPersistentDataPath(dataDir_);
}

// Runs in the reverse order of SetUp, so the services are reset before the engine fixture is torn
// down.
void ServicesTest::TearDown() {
    ResetServices();
    engine::platform::ResetPersistentDataPath();
    EngineTest::TearDown();
}

void ServicesTest::ResetServices() {
    game::Save::ResetStatics();
    game::EventManager::ResetStatics();
    game::DeviceInfo::ResetStatics();
    game::ResetGameConfig();
    engine::platform::ResetDevice();
    engine::Screen::Reset();
}

void ServicesTest::WriteDataFile(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // call returns.
    std::ofstream(DataFile(name), std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty text, on which ReadDataJson throws.
std::string ServicesTest::ReadDataFile(const std::string& name) const {
    std::ifstream in(DataFile(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::ordered_json ServicesTest::ReadDataJson(const std::string& name) const {
    return nlohmann::ordered_json::parse(ReadDataFile(name));
}

}  // namespace testing_support
