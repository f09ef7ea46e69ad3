#include "support/engine_fixture.hpp"

#include <random>

#include "engine/physics/layers.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("game-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
    engine::platform::SetPersistentDataPath(dataDir_);
    engine::platform::ResetDevice();
    engine::platform::Clock::Reset();
    engine::Screen::Reset();
    engine::Quality::Reset();
    engine::ResetLayerTable();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::platform::ResetPersistentDataPath();
    engine::Log::SetEcho(true);
}

void EngineTest::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->Step(dt);
}

engine::SceneObject* EngineTest::Create(const std::string& name, engine::Transform* parent) {
    return engine_->activeScene()->CreateObject(name, parent);
}

}  // namespace testing_support
