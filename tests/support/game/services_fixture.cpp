#include "support/game/services_fixture.hpp"

#include <fstream>
#include <sstream>

#include "engine/sdk/quorv_kit.hpp"

namespace testing_support {

void ServicesTest::SetRemoteValues(const nlohmann::json& values) {
    engine::QuorvKit& sdk = engine_->GetSystem<engine::QuorvKit>();
    engine::SdkScript script;
    script.initializationDelay = 0.0;
    sdk.SetScript(script);
    engine::RemoteConfig config;
    ASSERT_TRUE(config.LoadText(values.dump()));
    sdk.SetRemoteConfig(std::move(config));
}

void ServicesTest::WriteDataFile(const std::string& name, const std::string& text) const {
    std::ofstream(DataFile(name), std::ios::binary) << text;
}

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
