#pragma once
// An engine test of the game's services. They start from nothing, as the engine fixture
// resets every registered static (no live save records, no events, no device facts taken,
// no cached assets), and the save files go to the test's own data directory.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.hpp"

namespace testing_support {

class ServicesTest : public EngineTest {
  protected:
    // The publisher SDK is initialised at once and delivers these remote values.
    void SetRemoteValues(const nlohmann::json& values);

    std::filesystem::path DataFile(const std::string& name) const { return dataDir_ / name; }
    void WriteDataFile(const std::string& name, const std::string& text) const;
    std::string ReadDataFile(const std::string& name) const;
    nlohmann::ordered_json ReadDataJson(const std::string& name) const;
};

}  // namespace testing_support
