#include "game/core/services/quorv_kit_game_config.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/template.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/services/game_debugger.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::GameConfig;
using game::GameDebugger;
using game::QuorvKitGameConfig;

using GameConfigTest = testing_support::ServicesTest;

struct Key {
    const char* name;
    const char* type;
    const char* defaultValue;
};

// Every key in declaration order, with its type and built-in default.
const std::vector<Key> KEYS = {
    {"quorvPromoEnabled", "int", "0"},
    {"quorvPromoIdleTimeSecond", "int", "0"},
    {"debugPanelEnabled", "int", "0"},
    {"screenRateUsAfterLvl", "int", "1"},
    {"enableBannerAfterRateUs", "int", "1"},
    {"playerHealth", "float", "150"},
    {"dashCooldown", "float", "0.4"},
    {"audioMusicEnabled", "int", "1"},
    {"audioSoundEnabled", "int", "1"},
    {"hapticsEnabled", "int", "1"},
    {"graphicsDefaultSetting", "int", "0"},
    {"graphicsTargetFrameRate", "int", "0"},
    {"controlsAutoAttack", "int", "0"},
    {"controlsAutoMovement", "int", "0"},
    {"controlsJoystickVisible", "int", "0"},
    {"controlsCrosshairReset", "int", "0"},
    {"controlsCrosshairSensitivity", "float", "2"},
    {"controlsCrosshairClampWidth", "float", "0.5"},
    {"controlsCrosshairClampHeight", "float", "0.5"},
    {"controlsCameraSensitivity", "float", "100"},
    {"controlsCameraClampWidth", "float", "45"},
    {"controlsCameraClampHeight", "float", "45"},
    {"skinPlayerDefault", "string", ""},
    {"weaponMeleeDefault", "string", ""},
    {"weaponRangedDefault", "string", ""},
    {"progressionManualLevels", "string", ""},
    {"progressionManualProgression", "string", ""},
    {"progressionRandomLevels", "string", ""},
    {"progressionPatternWeights", "string", ""},
    {"progressionRandomLevelSequences", "string", ""},
    {"progressionRandomLevelUniquePatterns", "int", "0"},
    {"progressionEnableShopFrom", "int", "0"},
    {"progressionEnableUserPanelFrom", "int", "0"},
    {"progressionEnableMissionsFrom", "int", "0"},
    {"progressionDisableTurretsFrom", "int", "0"},
    {"progressionDisableTurretsTo", "int", "0"},
    {"progressionDisableRangedEnemiesFrom", "int", "0"},
    {"progressionDisableRangedEnemiesTo", "int", "0"},
    {"progressionDisableMeleeEnemiesFrom", "int", "0"},
    {"progressionDisableMeleeEnemiesTo", "int", "0"},
    {"progressionDisableShieldEnemiesFrom", "int", "0"},
    {"progressionDisableShieldEnemiesTo", "int", "0"},
    {"environmentStarIcon", "int", "0"},
    {"environmentSequence", "string", ""},
    {"statsBonusScore", "float", "0"},
    {"statsSniperKillDistanceMin", "float", "0"},
    {"offersUserPanelAutoWatchAd", "int", "0"},
    {"offersUserPanel", "string", ""},
    {"offersUserPanelRythm", "string", ""},
    {"offersLootBoxGear", "string", ""},
    {"offersLootBoxGearRythm", "string", ""},
    {"reviveWeaponOffers", "string", ""},
    {"offersRankupGear", "string", ""},
    {"offersRankupFirstCoinReward", "int", "30"},
    {"offersRankupCoinRewardIncrement", "int", "25"},
    {"offersRankupFirstRankXp", "int", "150"},
    {"offersRankupRankXpMultiplier", "float", "1.2"},
    {"offersShowInterstitialBeforeOfferChance", "float", "1"},
    {"offersKeepOfferContinueButtonDelay", "float", "0.2"},
    {"enemyGroups", "string", ""},
    {"enemiesDropLoot", "int", "0"},
    {"enemyHumanoidAlertDistance", "float", "0"},
    {"enemyTurretAlertDistance", "float", "0"},
    {"enemyRobotBossHealth", "float", "0"},
    {"enemyMeleeHealthMultiplier", "float", "1"},
    {"enemyRangedHealthMultiplier", "float", "1"},
    {"enemyRangeDamageMultiplier", "float", "1"},
    {"enemyMeleeDamageMultiplier", "float", "1"},
    {"enemyRangeDamageHoldGroundMultiplier", "float", "1"},
    {"enemyMeleeDamageHoldGroundMultiplier", "float", "1"},
    {"enemyKnockbackMultiplierMin", "float", "0.5"},
    {"enemyKnockbackMultiplierMax", "float", "4"},
    {"playerRangeDamageMultiplier", "float", "1"},
    {"playerMeleeDamageMultiplier", "float", "1"},
    {"shopItems", "string", ""},
    {"checkpointItems", "string", ""},
    {"checkpointCoinOffer", "int", "100"},
    {"upgradesAutoOpenRythm", "string", ""},
    {"upgradesCapPriceAtUpgrade", "int", "7"},
    {"upgradesHealthPriceInitial", "int", "0"},
    {"upgradesDamagePriceInitial", "int", "0"},
    {"upgradesLuckPriceInitial", "int", "0"},
    {"upgradesHealthPriceIncrement", "float", "0"},
    {"upgradesDamagePriceIncrement", "float", "0"},
    {"upgradesLuckPriceIncrement", "float", "0"},
    {"upgradesHealthAmountInitial", "int", "0"},
    {"upgradesDamageAmountInitial", "int", "0"},
    {"upgradesLuckAmountInitial", "int", "0"},
    {"upgradesHealthAmountIncrement", "float", "0"},
    {"upgradesDamageAmountIncrement", "float", "0"},
    {"upgradesLuckAmountIncrement", "float", "0"},
    {"chestGameCoinRewards", "string", "60;40;100;20;30;30;20;40;60"},
    {"chestGameBestRewards", "string", "WeaponName;SkinName"},
    {"chestRewardChanceFirstTry", "float", "0"},
    {"chestRewardChanceSecondTry", "float", "0.3"},
    {"missionsLevelGap", "int", "1"},
    {"missionMysteryBoxTokenPrice", "int", "10"},
    {"missionMysteryBoxCoinReward", "int", "100"},
    {"missionCooldown", "float", "60"},
    {"missions", "string", ""},
    {"missionTiers", "string", ""},
    {"missionRewards", "string", ""},
};

using Value = std::variant<int, float, std::string>;

struct Collected {
    std::string name;
    Value value;
};

std::vector<Collected> Collect(const QuorvKitGameConfig& config) {
    std::vector<Collected> keys;
    QuorvKitGameConfig::Describe(config, [&](const char* name, const auto& member) {
        keys.push_back({name, Value(member)});
    });
    return keys;
}

const char* TypeName(const Value& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

TEST_F(GameConfigTest, EveryKeyHasItsNameTypeAndBuiltInDefault) {
    std::vector<Collected> keys = Collect(GameConfig());
    ASSERT_EQ(keys.size(), KEYS.size());
    for (std::size_t i = 0; i < KEYS.size(); ++i) {
        const Key& expected = KEYS[i];
        const Collected& actual = keys[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(actual.name, expected.name);
        EXPECT_STREQ(TypeName(actual.value), expected.type);
        if (const int* v = std::get_if<int>(&actual.value)) {
            EXPECT_EQ(*v, std::stoi(expected.defaultValue));
        } else if (const float* f = std::get_if<float>(&actual.value)) {
            EXPECT_EQ(*f, std::stof(expected.defaultValue));
        } else {
            EXPECT_EQ(std::get<std::string>(actual.value), expected.defaultValue);
        }
    }
}

TEST_F(GameConfigTest, DeliveredValuesOverwriteTheirKeysOnceTheSdkIsInitialised) {
    engine::RemoteConfig values;
    ASSERT_TRUE(values.LoadText(R"({
        "screenRateUsAfterLvl": 3,
        "playerHealth": 200.5,
        "checkpointItems": "a;b",
        "shopItems": {"shopItems": [{"k": "Axe"}]},
        "checkpointCoinOffer": "many",
        "aKeyTheGameDoesNotHave": 1
    })"));
    engine::QuorvKit& sdk = engine_->GetSystem<engine::QuorvKit>();
    sdk.SetRemoteConfig(std::move(values));
    EXPECT_EQ(GameConfig().screenRateUsAfterLvl, 1);  // not delivered before the SDK is ready

    Frames(70);  // past the SDK's initialisation delay of a second
    ASSERT_TRUE(sdk.isInitialized());
    const QuorvKitGameConfig& config = GameConfig();
    EXPECT_EQ(config.screenRateUsAfterLvl, 3);
    EXPECT_EQ(config.playerHealth, 200.5f);
    EXPECT_EQ(config.checkpointItems, "a;b");
    EXPECT_EQ(nlohmann::json::parse(config.shopItems),
              nlohmann::json::parse(R"({"shopItems":[{"k":"Axe"}]})"));
    EXPECT_EQ(config.checkpointCoinOffer, 100);  // did not fit: the default stays
    EXPECT_EQ(config.missionsLevelGap, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "checkpointCoinOffer"));

    SetRemoteValues(nlohmann::json{{"missionsLevelGap", 2}});
    EXPECT_EQ(GameConfig().missionsLevelGap, 2);
    EXPECT_EQ(GameConfig().screenRateUsAfterLvl, 1);
}

class DesignerOverrideTest : public GameConfigTest {
  protected:
    GameDebugger* AddDebugger() { return Create("GameDebugger")->AddComponent<GameDebugger>(); }
};

TEST_F(DesignerOverrideTest, ANonEmptyTextWins) {
    const std::string remote = R"({"shopItems":[]})";
    EXPECT_EQ(GameDebugger::OverrideText(&GameDebugger::shopItemsJSON, remote), remote);  // no debugger

    GameDebugger* debugger = AddDebugger();
    struct Case {
        const char* overrideText;
        std::string expected;
    };
    const Case cases[] = {{"", remote}, {" ", " "}, {"{}", "{}"}};
    for (const Case& c : cases) {
        debugger->shopItemsJSON = c.overrideText;
        EXPECT_EQ(GameDebugger::OverrideText(&GameDebugger::shopItemsJSON, remote), c.expected)
            << '"' << c.overrideText << '"';
    }
}

TEST_F(DesignerOverrideTest, UniquePatternsOverrideIsAWholeNumber) {
    EXPECT_EQ(GameDebugger::OverrideWholeNumber(&GameDebugger::randomLevelUniquePatterns, 4),
              4);  // no debugger

    GameDebugger* debugger = AddDebugger();
    struct Case {
        const char* overrideText;
        int expected;
    };
    const Case cases[] = {{"", 4},   {"x", 0},   {"2", 2},          {" -3 ", -3},
                          {"+5", 5}, {"2.5", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        debugger->randomLevelUniquePatterns = c.overrideText;
        EXPECT_EQ(GameDebugger::OverrideWholeNumber(&GameDebugger::randomLevelUniquePatterns, 4), c.expected)
            << '"' << c.overrideText << '"';
    }
}

TEST_F(DesignerOverrideTest, OverridesAreAuthoredInTheScene) {
    engine::ContentProblems problems;
    engine::FieldReadContext context;
    context.problems = &problems;
    context.file = "Debug.template.json";
    std::shared_ptr<engine::Template> debug = engine::Template::Read(nlohmann::json::parse(R"({
        "components": [{"type": "GameDebugger",
                        "fields": {"shopItemsJSON": " ", "randomLevelUniquePatterns": "x", "levelString": "A;B"}}]
    })"),
                                                                     "Debug", context);
    ASSERT_TRUE(debug && debug->root());
    ASSERT_TRUE(problems.empty()) << problems.all().front().Text();
    engine::Instantiate(debug->root());
    ASSERT_NE(GameDebugger::I, nullptr);
    EXPECT_EQ(GameDebugger::OverrideText(&GameDebugger::shopItemsJSON, "remote"), " ");
    EXPECT_EQ(GameDebugger::OverrideText(&GameDebugger::missionsJSON, "remote"), "remote");
    EXPECT_EQ(GameDebugger::OverrideWholeNumber(&GameDebugger::randomLevelUniquePatterns, 4), 0);
    EXPECT_EQ(GameDebugger::I->levelString, "A;B");
}

TEST_F(DesignerOverrideTest, TheFirstDebuggerServesUntilItIsDestroyed) {
    GameDebugger* first = AddDebugger();
    engine::Ref<engine::SceneObject> second = Create("GameDebugger 2");
    second->AddComponent<GameDebugger>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameDebugger::I, first);

    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(GameDebugger::I, nullptr);
    GameDebugger* next = AddDebugger();
    EXPECT_EQ(GameDebugger::I, next);
}

}  // namespace

// A tuning file holds the keys it changes; the shipped tuning gives the rest.
TEST_F(GameConfigTest, ATuningFileGoesOverTheShippedTuning) {
    const auto content = dataDir_ / "content";
    std::filesystem::create_directories(content);
    std::ofstream(content / game::SHIPPED_TUNING_FILE) << R"({"missionCooldown": 5, "missionsLevelGap": 4})";
    std::ofstream(dataDir_ / "rc.json") << R"({"missionCooldown": 30})";
    std::ofstream(dataDir_ / "broken.json") << "{";

    struct Case {
        const char* file;
        float cooldown;
        int gap;
    };
    for (const Case& c : {Case{"rc.json", 30.0f, 4}, Case{"", 5.0f, 4}}) {
        SCOPED_TRACE(c.file);
        engine::RemoteConfig tuning;
        std::string error;
        ASSERT_TRUE(game::LoadTuning(content, *c.file ? dataDir_ / c.file : "", tuning, &error)) << error;
        QuorvKitGameConfig config;
        config.Apply(tuning);
        EXPECT_EQ(config.missionCooldown, c.cooldown);
        EXPECT_EQ(config.missionsLevelGap, c.gap);
        EXPECT_EQ(config.screenRateUsAfterLvl, 1) << "neither file has it: the built-in default";
    }

    engine::RemoteConfig kept;
    ASSERT_TRUE(kept.Set("missionCooldown", 7));
    std::string error;
    EXPECT_FALSE(game::LoadTuning(content, dataDir_ / "broken.json", kept, &error));
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_EQ(kept.values().at("missionCooldown"), 7);
}
