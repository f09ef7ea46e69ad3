#include "game/core/services/level_text_validation.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/services/game_debugger.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using engine::LogLevel;

class LevelTextValidationTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        debugger_ = Create("GameDebugger")->AddComponent<game::GameDebugger>();
    }

    // Resolves the known addresses, like the level manager's check: the others that
    // are not empty, each once.
    bool Validate() {
        return game::ValidateLevelTexts(*debugger_, true, [this](const std::vector<std::string>& addresses) {
            std::vector<std::string> unresolved;
            for (const std::string& address : addresses) {
                if (address.empty() || known_.count(address)) continue;
                if (std::find(unresolved.begin(), unresolved.end(), address) == unresolved.end()) {
                    unresolved.push_back(address);
                }
            }
            return unresolved;
        });
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::LogEntry& e : engine::Log::Messages()) {
            if (e.level == LogLevel::Error) errors.push_back(e.text);
        }
        return errors;
    }

    game::GameDebugger* debugger_ = nullptr;
    std::set<std::string> known_ = {"ForwardBasic", "Boss1", "Jump2"};
};

TEST_F(LevelTextValidationTest, NothingIsCheckedBeforeTheAssetsAreInitialised) {
    debugger_->levelString = "Missing";
    bool called = false;
    EXPECT_FALSE(game::ValidateLevelTexts(*debugger_, false, [&](const std::vector<std::string>&) {
        called = true;
        return std::vector<std::string>{};
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"The game must have run once before levels can be validated"});
}

TEST_F(LevelTextValidationTest, AllFoundIsSaidOncePerText) {
    debugger_->levelString = "ForwardBasic;Jump2;";
    debugger_->manualLevelsJSON = R"({"manualLevels":[{"i":"L1","p":"ForwardBasic;Boss1"}]})";
    debugger_->manualLevelProgressionJSON = R"({"manualLevelProgression":[{"n":1,"i":"L1"}]})";
    debugger_->randomLevelsJSON = R"({"randomLevels":[{"r":3,"p":"Jump2"},{"r":2,"p":"ForwardBasic"}]})";
    EXPECT_TRUE(Validate());
    EXPECT_TRUE(Errors().empty());
    for (const char* line :
         {"All debug level patterns were found!", "All debug manual level patterns were found!",
          "All debug random level patterns were found!"}) {
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, line)) << line;
    }
}

TEST_F(LevelTextValidationTest, EachProblemIsLogged) {
    debugger_->levelString = "ForwardBasic;Gone;Gone";
    debugger_->manualLevelsJSON =
        R"({"manualLevels":[{"i":"L1","p":"Boss1;Lost"},{"i":"L2","p":"Jump2"},{"i":"L1","p":"ForwardBasic"}]})";
    debugger_->manualLevelProgressionJSON =
        R"({"manualLevelProgression":[{"n":1,"i":"L2"},{"n":2,"i":"L9"}]})";
    debugger_->randomLevelsJSON = R"({"randomLevels":[{"r":1,"p":"Jump2;Away"}]})";
    EXPECT_FALSE(Validate());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Debug level pattern not found (Gone)",
                            "Duplicate manual level found (L1)",
                            "Debug manual level pattern not found (Lost)",
                            "Debug manual level progression level id not found (L9)",
                            "Debug random level pattern not found (Away)",
                        }));
    EXPECT_FALSE(engine::Log::Contains(LogLevel::Info, "were found!"));
}

TEST_F(LevelTextValidationTest, EmptyTextsAreSkippedAndBadOnesReported) {
    EXPECT_TRUE(Validate());
    EXPECT_TRUE(engine::Log::Messages().empty());

    debugger_->manualLevelsJSON = "{not json";
    debugger_->randomLevelsJSON = R"([1, 2])";
    EXPECT_FALSE(Validate());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Debug manual levels text is not a JSON object",
                                                  "Debug random levels text is not a JSON object"}));
}

}  // namespace
