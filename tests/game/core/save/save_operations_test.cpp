/*
 * Checks the operations that change the save records during play: money and tokens, levels and
 * checkpoints, upgrades, missions and unlocks. A test sets fields of the record in memory, calls
 * an operation and compares the record, and often the file on disk, with what is expected. Whether
 * an operation writes the file is part of its contract: AddMoney, AdvanceLevel or AdvanceMission
 * do, while AddMission and UnlockSkin leave it to the caller. Rules that depend on remote values
 * are run after SetRemoteValues has put those in place. The mission tests share a fixture that
 * starts with three entries.
 */
#include <climits>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/clock.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using game::Save;
using nlohmann::ordered_json;

using SaveOperationsTest = testing_support::ServicesTest;

TEST_F(SaveOperationsTest, MoneyAndTokensNeverGoBelowZeroOrWrap) {
    struct Case {
        int held;
        int amount;
        int result;
    };
    constexpr int MAX = Save::GameSaveData::MAX_COUNT;
    // The sums are held between 0 and MAX_COUNT: 300 - 500 is -200 and becomes 0, and MAX - 1 + 10
    // stops at MAX. INT_MIN is the hardest amount, since it has no positive counterpart in an int
    // and cannot simply be negated.
    const Case cases[] = {{300, -500, 0}, {300, 200, 500}, {MAX - 1, 10, MAX}, {5, INT_MIN, 0}};
    game::EventManager::Initialize();
    int currencyRaised = 0;
    int tokensRaised = 0;
    // The file is read inside the handler because only there can the order be seen; after AddMoney
    // has returned, the check would pass whichever came first.
    game::EventManager::refreshCurrencyEvent().Add([&] {
        ++currencyRaised;
        EXPECT_EQ(ReadDataJson("SaveData.json")["money"], Save::gameData().money);  // saved before the event
    });
    game::EventManager::refreshTokensEvent().Add([&] { ++tokensRaised; });
    Save::GameSaveData& game = Save::gameData();
    for (const Case& c : cases) {
        // Setting the fields directly neither saves nor raises an event, so the counts below come
        // from the two calls alone.
        game.money = c.held;
        game.tokens = c.held;
        game.AddMoney(c.amount);
        game.AddTokens(c.amount);
        EXPECT_EQ(game.money, c.result) << c.held << " + " << c.amount;
        EXPECT_EQ(game.tokens, c.result) << c.held << " + " << c.amount;
        EXPECT_EQ(ReadDataJson("SaveData.json")["tokens"], c.result);
    }
    // One event for each call, including those whose result was cut off at a bound.
    EXPECT_EQ(currencyRaised, 4);
    EXPECT_EQ(tokensRaised, 4);
}

TEST_F(SaveOperationsTest, LevelChangesClearTheLevelProgressAndSave) {
    Save::GameSaveData& game = Save::gameData();
    game.currentCheckpoint = 2;
    game.levelMoney = 40;
    game.ReduceLevel();  // at level 0 nothing changes, but the record is saved
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.currentCheckpoint, 2);
    // levelMoney was set in memory only, so finding 40 in the file proves that ReduceLevel saved
    // although the level stayed the same.
    EXPECT_EQ(ReadDataJson("SaveData.json")["levelMoney"], 40);

    game.AdvanceLevel();
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.currentCheckpoint, 0);
    EXPECT_EQ(game.levelMoney, 0);
    // Made non-zero again, or the zero expected after ReduceLevel would prove nothing.
    game.currentCheckpoint = 1;
    game.ReduceLevel();
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.currentCheckpoint, 0);
    EXPECT_EQ(ReadDataJson("SaveData.json")["currentLevel"], 0);

    // MAX_LEVEL is also where loading clamps currentLevel, so a level reached in play reads back
    // unchanged.
    game.currentLevel = Save::GameSaveData::MAX_LEVEL;
    game.AdvanceLevel();
    EXPECT_EQ(game.currentLevel, Save::GameSaveData::MAX_LEVEL) << "the last level repeats";
}

TEST_F(SaveOperationsTest, DroppingTheCheckpointNeverTakesTheOverallCountBelowZero) {
    Save::GameSaveData& game = Save::gameData();
    // The current checkpoints are taken off the overall count: 5 - 2 leaves 3, while 1 - 9999
    // would be negative and leaves 0. Naming std::tuple gives both elements the same type, which
    // the braced list needs for the loop.
    for (const auto& [current, overall, left] : {std::tuple{2, 5, 3}, std::tuple{9999, 1, 0}}) {
        game.currentCheckpoint = current;
        game.overallCheckpoint = overall;
        game.DropCurrentCheckpoint();
        EXPECT_EQ(game.currentCheckpoint, 0);
        EXPECT_EQ(game.overallCheckpoint, left) << current << " of " << overall;
        EXPECT_EQ(ReadDataJson("SaveData.json")["overallCheckpoint"], left);
    }
}

TEST_F(SaveOperationsTest, RateUsIsDueFromTheRemoteLevelUntilShown) {
    struct Case {
        int afterLevel;
        int currentLevel;
        bool shown;
        bool due;
    };
    // Due means that the remote level is above zero, the current level has reached it and the
    // prompt was not shown yet. With 3 it is not due at level 2 but is at level 3; with 0 or -1 it
    // is never due, even at level 9.
    const Case cases[] = {
        {1, 0, false, false},  {1, 1, false, true},  {1, 5, false, true},
        {1, 5, true, false},   {0, 0, false, false}, {0, 9, false, false},
        {-1, 9, false, false}, {3, 2, false, false}, {3, 3, false, true},
    };
    for (const Case& c : cases) {
        // The remote value changes on every turn, so CanShowRateUs has to work from the current
        // one and not from one kept since an earlier call.
        SetRemoteValues(ordered_json{{"screenRateUsAfterLvl", c.afterLevel}});
        Save::GameSaveData& game = Save::gameData();
        game.currentLevel = c.currentLevel;
        game.showedRateUs = c.shown;
        EXPECT_EQ(game.CanShowRateUs(), c.due) << c.afterLevel << " " << c.currentLevel << " " << c.shown;
    }
}

TEST_F(SaveOperationsTest, UpgradeMultipliersRoundHalvesToEven) {
    struct Case {
        int upgrades;
        int initial;
        float increment;
        float multiplier;
    };
    // The percent is initial + (upgrades - 1) * increment, rounded, and the multiplier is 1 +
    // percent / 100. Three upgrades with 10 and 5.0 give 10 + 2 * 5 = 20, so 1.2. Only exact
    // halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, but 2.6 becomes 3.
    const Case cases[] = {
        {0, 0, 0.0f, 1.0f},    // the built-in defaults
        {5, 0, 0.0f, 1.0f},    //
        {1, 10, 5.0f, 1.1f},   // the first upgrade gives the initial percent
        {3, 10, 5.0f, 1.2f},   //
        {0, 10, 5.0f, 1.05f},  // no upgrade: one increment below the initial percent
        {2, 0, 2.5f, 1.02f},   // 2.5 rounds to 2
        {2, 1, 2.5f, 1.04f},   // 3.5 rounds to 4
        {0, 0, 2.5f, 0.98f},   // -2.5 rounds to -2
        {2, 0, 2.6f, 1.03f},   // 2.6 rounds to 3
    };
    for (const Case& c : cases) {
        // All three kinds of upgrade get the same numbers, so one expected multiplier serves the
        // three getters.
        SetRemoteValues(ordered_json{
            {"upgradesHealthAmountInitial", c.initial},
            {"upgradesHealthAmountIncrement", c.increment},
            {"upgradesDamageAmountInitial", c.initial},
            {"upgradesDamageAmountIncrement", c.increment},
            {"upgradesLuckAmountInitial", c.initial},
            {"upgradesLuckAmountIncrement", c.increment},
        });
        Save::GameSaveData& game = Save::gameData();
        game.healthUpgrades = game.damageUpgrades = game.luckUpgrades = c.upgrades;
        SCOPED_TRACE(testing::Message() << c.upgrades << " " << c.initial << " " << c.increment);
        // Compared with a tolerance of a few units in the last place, since values such as 1.1
        // have no exact float.
        EXPECT_FLOAT_EQ(game.GetHealthMultiplier(), c.multiplier);
        EXPECT_FLOAT_EQ(game.GetDamageMultiplier(), c.multiplier);
        EXPECT_FLOAT_EQ(game.GetLuckMultiplier(), c.multiplier);
    }
}

TEST_F(SaveOperationsTest, IncreasingAnUpgradeSavesIt) {
    Save::GameSaveData& game = Save::gameData();
    game.IncreaseHealthMultiplier();
    game.IncreaseDamageMultiplier();
    // Damage goes up twice so that its count differs from the other two in the file.
    game.IncreaseDamageMultiplier();
    game.IncreaseLuckMultiplier();
    ordered_json saved = ReadDataJson("SaveData.json");
    EXPECT_EQ(saved["healthUpgrades"], 1);
    EXPECT_EQ(saved["damageUpgrades"], 2);
    EXPECT_EQ(saved["luckUpgrades"], 1);
}

// Starts each test with "kills", "coins" and "kills" at indexes 0, 1 and 2, all unsaved. The tests
// refer to the entries by these indexes.
class MissionTest : public SaveOperationsTest {
  protected:
    // Two entries with the same key: reading finds the first, changes go to the last.
    void SetUp() override {
        SaveOperationsTest::SetUp();
        Save::GameSaveData& game = Save::gameData();
        game.AddMission("kills");
        game.AddMission("coins");
        game.AddMission("kills");
        // Gives the later "kills" a progress of its own, so that setting it can be told from
        // adding to it.
        game.missions[2].progress = 4;
    }
    // Refers to the live list. Pointers and references to its entries are good only until an entry
    // is added, as AdvanceMission does for an unknown key.
    std::vector<game::MissionSaveData>& missions() { return Save::gameData().missions; }
    // Tells only whether the file was ever written in this test. Once true it stays true, so a
    // check that something does not save has to come before the first call that does.
    bool Saved() const { return std::filesystem::exists(DataFile("SaveData.json")); }
};

TEST_F(MissionTest, AddingDoesNotSave) {
    EXPECT_EQ(missions().size(), 3u);
    EXPECT_FALSE(Saved());
}

TEST_F(MissionTest, GetFindsTheFirstEntry) {
    // Compares addresses: the caller gets a pointer into the record, not a copy. Keys are
    // case-sensitive, and one that is not found gives null.
    EXPECT_EQ(Save::gameData().GetMissionSaveData("kills"), &missions()[0]);
    EXPECT_EQ(Save::gameData().GetMissionSaveData("Kills"), nullptr);
}

TEST_F(MissionTest, ChangesGoToTheLastEntry) {
    Save::GameSaveData& game = Save::gameData();
    game.ActivateMission("kills");
    // Progress is set, not added: the entry held 4 and holds 7 afterwards, not 11.
    game.AdvanceMission("kills", 7, 10);
    EXPECT_FALSE(missions()[0].activated);
    EXPECT_TRUE(missions()[2].activated);
    EXPECT_EQ(missions()[0].progress, 0);
    EXPECT_EQ(missions()[2].progress, 7);
    EXPECT_EQ(missions()[2].totalProgress, 10);

    // Confirming copies progress into confirmedProgress; with false it does not stamp a completion
    // time.
    game.ConfirmMission("kills", false);
    EXPECT_EQ(missions()[2].confirmedProgress, 7);
    EXPECT_TRUE(missions()[2].completedAt.empty());
    // Starts the mission over but leaves its goal: both progress values go to 0, and totalProgress
    // is still 10 in the file.
    game.InitializeMission("kills");
    EXPECT_EQ(missions()[2].progress, 0);
    EXPECT_EQ(missions()[2].confirmedProgress, 0);
    EXPECT_EQ(ReadDataJson("SaveData.json")["missions"][2]["totalProgress"], 10);
}

TEST_F(MissionTest, CompletionTimeIsSetOnceAndCleared) {
    using engine::platform::Clock;
    using engine::platform::DateTime;
    // 2020-01-01 00:00 UTC, an hour ahead locally: saved as the UTC ticks with the local flag.
    const DateTime utc{637'134'336'000'000'000, engine::platform::DateTimeKind::Utc};
    Clock::SetUtcNow(utc);
    Clock::SetUtcOffsetSeconds(3600);
    Save::GameSaveData& game = Save::gameData();
    game.ConfirmMission("coins", true);
    // The local flag is the top bit of the 64-bit value, which makes the signed number negative:
    // 637134336000000000 - 9223372036854775808 = -8586237700854775808. The hour of offset does not
    // enter the ticks.
    EXPECT_EQ(missions()[1].completedAt, "-8586237700854775808");

    // A day later a second stamp would give another text, so an unchanged one shows that the first
    // was kept.
    Clock::SetUtcNow(DateTime{utc.ticks + DateTime::TICKS_PER_DAY, engine::platform::DateTimeKind::Utc});
    game.ConfirmMission("coins", true);
    EXPECT_EQ(missions()[1].completedAt, "-8586237700854775808");
    // Clearing the time lets a mission that is started over be stamped again.
    game.InitializeMission("coins");
    EXPECT_TRUE(missions()[1].completedAt.empty());
}

TEST_F(MissionTest, UnknownKeys) {
    Save::GameSaveData& game = Save::gameData();
    // For an unknown key these two change nothing and write nothing. This is checked first, as the
    // next call creates the file.
    game.InitializeMission("none");
    game.ConfirmMission("none", true);
    EXPECT_FALSE(Saved());
    game.ActivateMission("none");  // saves all the same
    EXPECT_TRUE(Saved());
    EXPECT_EQ(missions().size(), 3u);

    // Unlike the calls above, this one makes the missing entry, puts it at the end and saves.
    game.AdvanceMission("none", 2, 5);
    // Stops the test if the entry is missing, since [3] would then read past the end of the list.
    ASSERT_EQ(missions().size(), 4u);
    EXPECT_EQ(missions()[3].key, "none");
    EXPECT_EQ(missions()[3].progress, 2);
    EXPECT_EQ(missions()[3].totalProgress, 5);
    EXPECT_EQ(ReadDataJson("SaveData.json")["missions"].size(), 4u);
}

TEST_F(SaveOperationsTest, UnlocksCountTheRemoteDefaultsAndAreNotSaved) {
    SetRemoteValues(ordered_json{
        {"skinPlayerDefault", "Rookie"}, {"weaponMeleeDefault", "Knife"}, {"weaponRangedDefault", "Pistol"}});
    Save::ItemSaveData& item = Save::itemData();
    // The default counts as unlocked without being in unlockedSkins; the lists checked further
    // down hold only what was unlocked by a call.
    EXPECT_TRUE(item.IsSkinUnlocked("Rookie"));
    EXPECT_FALSE(item.IsSkinUnlocked("rookie"));
    EXPECT_FALSE(item.IsSkinUnlocked("Ninja"));
    EXPECT_TRUE(item.IsGearUnlocked("Knife"));
    EXPECT_TRUE(item.IsGearUnlocked("Pistol"));
    // Both weapon defaults count as gear, but the default skin does not.
    EXPECT_FALSE(item.IsGearUnlocked("Rookie"));

    item.UnlockSkin("Ninja");
    // Unlocking twice must leave one entry, or the list would grow with every repeat.
    item.UnlockSkin("Ninja");
    item.UnlockGear("Axe");
    item.UnlockGear("Axe");
    EXPECT_TRUE(item.IsSkinUnlocked("Ninja"));
    EXPECT_TRUE(item.IsGearUnlocked("Axe"));
    EXPECT_EQ(item.unlockedSkins, std::vector<std::string>{"Ninja"});
    EXPECT_EQ(item.unlockedGear, std::vector<std::string>{"Axe"});
    EXPECT_FALSE(std::filesystem::exists(DataFile("ItemSaveData.json")));
}

}  // namespace
