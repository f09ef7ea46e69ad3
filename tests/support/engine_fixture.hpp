#pragma once
// A fresh engine per test, with a fixed frame time and a temporary persistent data directory
// that is removed afterwards. Every process-wide state registered with engine::StaticResets
// (the platform's settings, the log, the generator, the game's services, ...) is reset
// before and after each test; the log is muted while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of FRAME (or the given) real seconds.
    void Frames(int count, float dt = FRAME);
    engine::SceneObject* Create(const std::string& name, engine::Transform* parent = nullptr);

    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
