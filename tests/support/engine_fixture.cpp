#include "support/engine_fixture.hpp"

#include <random>

#include "engine/core/static_resets.hpp"
#include "engine/platform/files.hpp"

namespace testing_support {

void EngineTest::SetUp() {
    engine::StaticResets::ResetAll();
    engine::Log::SetEcho(false);
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("game-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
    engine::platform::SetPersistentDataPath(dataDir_);
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
    // The engine goes first: what its objects do as they are destroyed still writes into
    // the test's data directory, and is then reset like the rest.
    engine_.reset();
    engine::StaticResets::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->Step(dt);
}

engine::SceneObject* EngineTest::Create(const std::string& name, engine::Transform* parent) {
    return engine_->activeScene()->CreateObject(name, parent);
}

}  // namespace testing_support
