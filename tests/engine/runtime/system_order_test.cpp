#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace {

using engine::SystemRank;
using Lines = std::vector<std::string>;

Lines* g_lines = nullptr;

// A system in the place of a built-in one (or another system when R is Other); N tells apart
// systems of one rank.
template <SystemRank R, int N = 0>
struct Recording : engine::System {
    static inline std::function<void()> onEarlyUpdate;

    SystemRank rank() const override { return R; }
    void EarlyUpdate() override {
        g_lines->push_back(Name() + " early");
        if (onEarlyUpdate) onEarlyUpdate();
    }
    void Render() override { g_lines->push_back(Name() + " render"); }
    static std::string Name() {
        switch (R) {
            case SystemRank::Application:
                return "application";
            case SystemRank::Input:
                return "input";
            case SystemRank::EventSystem:
                return "interface";
            case SystemRank::AssetLoader:
                return "loader";
            case SystemRank::Sdk:
                return "sdk";
            default:
                return "other " + std::to_string(N);
        }
    }
};

using App = Recording<SystemRank::Application>;
using In = Recording<SystemRank::Input>;
using Ui = Recording<SystemRank::EventSystem>;
using Loads = Recording<SystemRank::AssetLoader>;
using Sdk = Recording<SystemRank::Sdk>;
using First = Recording<SystemRank::Other, 1>;
using Second = Recording<SystemRank::Other, 2>;

class SystemOrderTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_lines = &lines;
    }
    void TearDown() override {
        Loads::onEarlyUpdate = nullptr;
        Sdk::onEarlyUpdate = nullptr;
        EngineTest::TearDown();
        g_lines = nullptr;
    }
    Lines lines;
};

TEST_F(SystemOrderTest, SlotsRunInRankOrderWhateverTheCreationOrder) {
    engine_->GetSystem<Second>();
    engine_->GetSystem<Sdk>();
    engine_->GetSystem<Ui>();
    engine_->GetSystem<First>();
    engine_->GetSystem<Loads>();
    engine_->GetSystem<In>();
    engine_->GetSystem<App>();
    Frames(1);
    // Systems of no built-in rank come last, in the order they were made.
    EXPECT_EQ(lines,
              (Lines{"application early", "input early", "interface early", "loader early", "sdk early",
                     "other 2 early", "other 1 early", "application render", "input render",
                     "interface render", "loader render", "sdk render", "other 2 render", "other 1 render"}));
}

TEST_F(SystemOrderTest, ASystemMadeDuringASlotTakesItsPlace) {
    // Made by a loader callback: the interface ranks before the loader, so its first early
    // update is the next frame's; the SDK ranks after it and runs in this pass already.
    Loads::onEarlyUpdate = [this] {
        engine_->GetSystem<Ui>();
        engine_->GetSystem<Sdk>();
    };
    engine_->GetSystem<Loads>();
    Frames(1);
    EXPECT_EQ(lines, (Lines{"loader early", "sdk early", "interface render", "loader render", "sdk render"}));
    lines.clear();
    Frames(1);
    EXPECT_EQ(lines, (Lines{"interface early", "loader early", "sdk early", "interface render",
                            "loader render", "sdk render"}));
}

}  // namespace
