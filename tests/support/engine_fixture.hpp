#pragma once
// A fresh engine per test, with an empty log, a fixed frame time, the platform's settings
// (screen, quality, device facts, clock) at their defaults and a temporary persistent data
// directory that is removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of kFrame (or the given) real seconds.
    void Frames(int count, float dt = kFrame);
    engine::SceneObject* Create(const std::string& name, engine::Transform* parent = nullptr);

    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
