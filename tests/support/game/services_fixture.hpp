#pragma once
// An engine test whose game services start from nothing: no live save records, no
// events, no device facts taken, and the save files in the test's own data directory.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.hpp"

namespace testing_support {

class ServicesTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The publisher SDK is initialised at once and delivers these remote values.
    void SetRemoteValues(const nlohmann::json& values);

    std::filesystem::path DataFile(const std::string& name) const { return dataDir_ / name; }
    void WriteDataFile(const std::string& name, const std::string& text) const;
    std::string ReadDataFile(const std::string& name) const;
    nlohmann::ordered_json ReadDataJson(const std::string& name) const;

  private:
    static void ResetServices();
};

}  // namespace testing_support
