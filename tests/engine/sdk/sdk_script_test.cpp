#include "engine/sdk/sdk_script.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/json_text.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::RewardedOutcome;
using engine::SdkScript;
using nlohmann::json;
using SdkScriptTest = testing_support::EngineTest;

TEST_F(SdkScriptTest, ReadsEveryKey) {
    std::optional<SdkScript> s = SdkScript::FromJson(json::parse(R"({
        "initializationDelay": 0.5, "adDuration": 2,
        "interstitials": [false, true], "interstitialDefault": false,
        "rewarded": ["failed", "rewarded"], "rewardedDefault": "failed",
        "rewardedAvailability": [{"at": 5, "available": true, "placement": "ad_rewarded_revive"},
                                 {"available": false}],
        "gdprApplicable": false})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_DOUBLE_EQ(s->initializationDelay, 0.5);
    EXPECT_DOUBLE_EQ(s->adDuration, 2.0);
    EXPECT_EQ(s->interstitials, (std::deque<bool>{false, true}));
    EXPECT_FALSE(s->interstitialDefault);
    EXPECT_EQ(s->rewarded, (std::deque<RewardedOutcome>{RewardedOutcome::Failed, RewardedOutcome::Rewarded}));
    EXPECT_EQ(s->rewardedDefault, RewardedOutcome::Failed);
    ASSERT_EQ(s->rewardedAvailability.size(), 2u);
    EXPECT_EQ(s->rewardedAvailability[0].placement, "ad_rewarded_revive");
    EXPECT_DOUBLE_EQ(s->rewardedAvailability[1].at, 0.0);
    EXPECT_EQ(s->gdprApplicable, std::optional<bool>(false));
    EXPECT_FALSE(s->RewardedAvailableAt("ad_rewarded_revive", 4.9));
    EXPECT_TRUE(s->RewardedAvailableAt("ad_rewarded_revive", 5.0));
    EXPECT_FALSE(s->RewardedAvailableAt("ad_rewarded_unlock_shop_item", 5.0));
}

TEST_F(SdkScriptTest, RejectsMistakesWithTheirPlace) {
    struct Case {
        const char* text;
        const char* why;
    };
    const std::vector<Case> cases = {
        {R"([])", "must be a JSON object"},
        {R"({"initialisationDelay": 1})", "unknown key initialisationDelay"},
        {R"({"initializationDelay": -1})", "initializationDelay must be a number of seconds"},
        {R"({"adDuration": "2"})", "adDuration must be a number"},
        {R"({"interstitials": [true, 1]})", "interstitials[1] must be true or false"},
        {R"({"rewarded": ["yes"]})", "rewarded[0] must be \"rewarded\" or \"failed\""},
        {R"({"rewardedAvailability": [{"at": 1}]})", "rewardedAvailability[0] needs \"available\""},
        {R"({"rewardedAvailability": [{"available": true, "place": "x"}]})",
         "unknown key rewardedAvailability[0].place"},
        {R"({"gdprApplicable": "yes"})", "gdprApplicable must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SdkScript::FromJson(json::parse(c.text), &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(SdkScriptTest, HostileFilesAreRefusedWithTheFileAndTheKitKeepsItsScript) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::size_t deep = engine::MAX_JSON_DEPTH + 1;
    const Case cases[] = {
        {"too deep", R"({"interstitials": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
         "nested deeper than 256 levels"},
        {"too large a number", R"({"initializationDelay": 1e400})", "not valid JSON"},
        {"NaN", R"({"adDuration": NaN})", "not valid JSON"},
        {"the wrong type", R"({"interstitialDefault": "yes"})", "interstitialDefault must be true or false"},
        {"invalid UTF-8", "{\"rewardedDefault\": \"\xff\"}", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"rewarded": ["failed", )", "not valid JSON"},
    };
    auto& kit = engine_->GetSystem<engine::QuorvKit>();
    SdkScript mine;
    mine.gdprApplicable = true;
    kit.SetScript(mine);
    std::filesystem::path file = dataDir_ / "script.json";
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(kit.LoadScript(file, &error)) << c.name;
        EXPECT_EQ(error, file.string() + ": " + c.why) << c.name;
        EXPECT_EQ(kit.isGdprApplicable(), std::optional<bool>(true)) << c.name;
    }
}

TEST_F(SdkScriptTest, SecondsMustBeFinite) {
    for (double seconds : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        std::string error;
        EXPECT_FALSE(SdkScript::FromJson({{"adDuration", seconds}}, &error).has_value()) << seconds;
        EXPECT_NE(error.find("adDuration must be a number of seconds"), std::string::npos) << error;
    }
}

}  // namespace
