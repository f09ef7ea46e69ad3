#pragma once
// A services test with content held in memory: records and templates added by address,
// loaded at once through the engine's catalogue.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_store.hpp"
#include "support/game/services_fixture.hpp"

namespace testing_support {

class ContentTest : public ServicesTest {
  protected:
    void TearDown() override;

    engine::AssetLoader& loader() { return engine_->GetSystem<engine::AssetLoader>(); }

    // {"type": type, "fields": fields} at the address.
    void AddRecord(const std::string& address, const std::string& type,
                   const nlohmann::json& fields = nlohmann::json::object());
    void AddTemplate(const std::string& address, const nlohmann::json& object);

    // The record at the address, loaded now with what it refers to; the test fails on any
    // problem in the content.
    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        return std::dynamic_pointer_cast<T>(LoadObject(address));
    }

  private:
    std::shared_ptr<engine::Object> LoadObject(const std::string& address);
    std::unique_ptr<engine::AssetStore> store_;
};

}  // namespace testing_support
