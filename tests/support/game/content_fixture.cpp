#include "support/game/content_fixture.hpp"

namespace testing_support {

void ContentTest::TearDown() {
    store_.reset();
    ServicesTest::TearDown();
}

void ContentTest::AddRecord(const std::string& address, const std::string& type,
                            const nlohmann::json& fields) {
    loader().catalogue().AddMemory(address, "Record",
                                   nlohmann::json{{"type", type}, {"fields", fields}}.dump());
}

void ContentTest::AddTemplate(const std::string& address, const nlohmann::json& object) {
    loader().catalogue().AddMemory(address, "Template", object.dump());
}

std::shared_ptr<engine::Object> ContentTest::LoadObject(const std::string& address) {
    auto location = loader().catalogue().Locate(address);
    if (!location) {
        ADD_FAILURE() << "no content at " << address;
        return nullptr;
    }
    if (!store_) store_ = std::make_unique<engine::AssetStore>(loader().catalogue());
    engine::ContentProblems problems;
    std::shared_ptr<engine::Object> asset = store_->Load(*location, problems);
    for (const auto& problem : problems.all()) ADD_FAILURE() << problem.Text();
    return asset;
}

}  // namespace testing_support
