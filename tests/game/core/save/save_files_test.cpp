/*
 * Checks the three save records, for game progress, items and settings, against the files they
 * read and write in the test's data folder. Most tests put a file in place, drop the static
 * records with ResetStatics(), load, and then compare the fields, the file's new text and the log.
 * The order counts: the records are shared statics, so files and remote values have to be in place
 * before the records are built and loaded.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/save/save.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using engine::LogLevel;
using game::Save;
using nlohmann::ordered_json;

using SaveFilesTest = testing_support::ServicesTest;

void LoadAll() {
    Save::settingsData().Load();
    Save::itemData().Load();
    Save::gameData().Load();
}

// Relies on ordered_json, which keeps keys in the order of the text; plain json would sort them
// and hide a change of order.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Loading is enough to create the progress and item files with their version stamp, while the
// settings file stays absent until settings are saved. The three -1 entries are the mission tiers'
// start values.
TEST_F(SaveFilesTest, FirstStartWritesTheProgressFilesButNoSettings) {
    LoadAll();
    ordered_json game = ReadDataJson("SaveData.json");
    ordered_json item = ReadDataJson("ItemSaveData.json");
    EXPECT_EQ(game["saveVersion"], "1.0.1");
    EXPECT_EQ(game["currentMissions"], ordered_json::parse("[-1, -1, -1]"));
    EXPECT_EQ(item["saveVersion"], "1.0.1");
    EXPECT_FALSE(std::filesystem::exists(DataFile("Settings.json")));
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
}

TEST_F(SaveFilesTest, FilesHoldTheFieldsInDeclarationOrder) {
    Save::gameData().AddMission("kills");
    Save::gameData().activeMissions.push_back({"kills", game::MissionDifficultyTier::Medium});
    Save::gameData().Save();
    Save::itemData().Save();
    Save::settingsData().Save();
    // The order is compared as well as the names, so a new, moved or renamed field has to be
    // changed here too.
    EXPECT_EQ(
        Keys(ReadDataJson("SaveData.json")),
        (std::vector<std::string>{"saveVersion", "showedRateUs", "money", "levelMoney", "tokens", "currentXp",
                                  "currentRank", "currentLevel", "currentCheckpoint", "overallCheckpoint",
                                  "completedChestGames", "healthUpgrades", "damageUpgrades", "luckUpgrades",
                                  "currentMissions", "missions", "activeMissions"}));
    EXPECT_EQ(ReadDataJson("SaveData.json")["missions"][0].dump(),
              R"({"key":"kills","completedAt":"","progress":0,"totalProgress":0,"confirmedProgress":0,)"
              R"("activated":false})");
    EXPECT_EQ(ReadDataJson("SaveData.json")["activeMissions"][0].dump(), R"({"key":"kills","tier":1})");
    // The raw text is compared, which also fixes the compact layout without spaces and the way
    // empty lists are written.
    EXPECT_EQ(ReadDataFile("ItemSaveData.json"),
              R"({"saveVersion":"1.0.1","unlockedSkins":[],"unlockedGear":[],"skippedLootBoxGear":[],)"
              R"("skippedMysteryBoxRewards":[],"currentPlayerSkin":"","currentPlayerMeleeWeapon":"",)"
              R"("currentPlayerRangedWeapon":"","unlockedUserPanelOffer":{"i":"","p":""},)"
              R"("unlockedUserPanelOfferTriesLeft":0,"reviveWeaponOfferIndex":0})");
    EXPECT_EQ(ReadDataFile("Settings.json"),
              R"({"musicVolume":1.0,"soundVolume":1.0,"musicMuted":false,"soundMuted":false,)"
              R"("qualityTierIndex":0,"hapticsEnabled":true})");
}

TEST_F(SaveFilesTest, EveryFieldReadsBackAsSaved) {
    // The values differ from one another in most places and from the defaults, so a field that is
    // lost or swapped on the way changes the result.
    Save::GameSaveData& game = Save::gameData();
    game.showedRateUs = true;
    game.money = 1234;
    game.levelMoney = 5;
    game.tokens = 6;
    game.currentXp = 7;
    game.currentRank = 8;
    game.currentLevel = 9;
    game.currentCheckpoint = 2;
    game.overallCheckpoint = 11;
    game.completedChestGames = 3;
    game.healthUpgrades = 1;
    game.damageUpgrades = 2;
    game.luckUpgrades = 3;
    game.currentMissions = {4, 2, 7};
    game.AdvanceMission("kills", 3, 10);
    game.ConfirmMission("kills", true);
    game.activeMissions.push_back({"kills", game::MissionDifficultyTier::Hard});
    game.Save();
    Save::ItemSaveData& item = Save::itemData();
    item.unlockedSkins = {"Ninja"};
    item.unlockedGear = {"Axe", "Bow"};
    item.skippedLootBoxGear = {"Mace"};
    item.skippedMysteryBoxRewards = {"Hat"};
    item.currentPlayerSkin = "NinjaSkin";
    item.currentPlayerMeleeWeapon = "AxeData";
    item.currentPlayerRangedWeapon = "BowData";
    item.unlockedUserPanelOffer = game::UserPanelOfferData{"Bow", "try"};
    item.unlockedUserPanelOfferTriesLeft = 3;
    item.reviveWeaponOfferIndex = 4;
    item.Save();
    Save::SettingsSaveData& settings = Save::settingsData();
    settings.musicVolume = 0.7f;
    settings.soundVolume = 0.25f;
    settings.musicMuted = true;
    settings.qualityTierIndex = 1;
    settings.hapticsEnabled = false;
    settings.Save();
    // The texts and completedAt are copied before the records are reset, so the later comparisons
    // don't depend on the old records.
    const std::string gameText = ReadDataFile("SaveData.json");
    const std::string itemText = ReadDataFile("ItemSaveData.json");
    const std::string settingsText = ReadDataFile("Settings.json");
    const std::string completedAt = game.missions.at(0).completedAt;

    Save::ResetStatics();
    LoadAll();
    EXPECT_EQ(Save::gameData().money, 1234);
    EXPECT_EQ(Save::gameData().missions.at(0).completedAt, completedAt);
    EXPECT_EQ(Save::itemData().unlockedUserPanelOffer->p, "try");
    EXPECT_EQ(Save::settingsData().musicVolume, 0.7f);
    // Loading changed nothing, so saving again writes the same texts.
    Save::gameData().Save();
    Save::itemData().Save();
    Save::settingsData().Save();
    EXPECT_EQ(ReadDataFile("SaveData.json"), gameText);
    EXPECT_EQ(ReadDataFile("ItemSaveData.json"), itemText);
    EXPECT_EQ(ReadDataFile("Settings.json"), settingsText);
    // The float must be written in its short form. Widened to double, 0.7f would come out as about
    // 0.699999988 and the file would no longer show 0.7.
    EXPECT_NE(settingsText.find("\"musicVolume\":0.7,"), std::string::npos) << settingsText;
}

TEST_F(SaveFilesTest, ReadingTakesWhatTheTextHolds) {
    // Numbers may come in other notations than the ones the game writes: 5.0 is read as 5, 2e1 as
    // 20, and 3.9 loses its fraction and becomes 3. The unknown futureField is passed over, and
    // none of this may log a warning.
    WriteDataFile("SaveData.json", R"({"saveVersion":"1.0.1","money":5.0,"tokens":2e1,"levelMoney":3.9,)"
                                   R"("currentMissions":[4,2,7],"futureField":{"x":1}})");
    WriteDataFile("Settings.json", R"({"musicVolume":1,"soundVolume":5e-1})");
    // This has to come before ResetStatics() and the load, because the settings take their
    // defaults from the remote values when they are built.
    SetRemoteValues(ordered_json::parse(R"({"hapticsEnabled":0})"));
    Save::ResetStatics();
    Save::settingsData().Load();
    Save::gameData().Load();

    const Save::GameSaveData& game = Save::gameData();
    EXPECT_EQ(game.money, 5);
    EXPECT_EQ(game.tokens, 20);
    EXPECT_EQ(game.levelMoney, 3);
    EXPECT_EQ(game.currentMissions, (std::vector<int>{4, 2, 7}));
    EXPECT_EQ(game.currentLevel, 0);
    const Save::SettingsSaveData& settings = Save::settingsData();
    EXPECT_EQ(settings.musicVolume, 1.0f);
    EXPECT_EQ(settings.soundVolume, 0.5f);
    EXPECT_FALSE(settings.hapticsEnabled);  // missing: the construction default
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning), 0u);
}

TEST_F(SaveFilesTest, NewSettingsTakeTheirDefaultsFromTheRemoteConfiguration) {
    // The first two remote values say enabled and the fields say muted, so they are turned round:
    // 0 for music gives musicMuted true, and 1 for sound gives soundMuted false. No file is
    // loaded, so these are purely construction defaults.
    SetRemoteValues(
        ordered_json::parse(R"({"audioMusicEnabled":0,"audioSoundEnabled":1,"hapticsEnabled":0})"));
    const Save::SettingsSaveData& settings = Save::settingsData();
    EXPECT_TRUE(settings.musicMuted);
    EXPECT_FALSE(settings.soundMuted);
    EXPECT_FALSE(settings.hapticsEnabled);
    EXPECT_EQ(settings.qualityTierIndex, 0);
}

// A short list is filled up with -1 to three entries, so [4] becomes [4, -1, -1]. A longer list is
// not cut: four entries stay four.
TEST_F(SaveFilesTest, MissionTiersAreFilledUpToThree) {
    struct Case {
        const char* saved;
        std::vector<int> loaded;
    };
    const Case cases[] = {
        {"[4]", {4, -1, -1}},
        {"[4, 2, 7]", {4, 2, 7}},
        {"[1, 2, 3, 4]", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        WriteDataFile("SaveData.json",
                      std::string(R"({"saveVersion":"1.0.1","currentMissions":)") + c.saved + "}");
        Save::ResetStatics();
        Save::gameData().Load();
        EXPECT_EQ(Save::gameData().currentMissions, c.loaded) << c.saved;
        // Load() also writes the filled-up list back, so the file holds three entries without a
        // call to Save().
        EXPECT_EQ(ReadDataJson("SaveData.json")["currentMissions"], ordered_json(c.loaded)) << c.saved;
    }
}

TEST_F(SaveFilesTest, OlderVersionsAreStampedAndKeepTheirData) {
    for (const char* version : {"1.0", "", "1.a"}) {
        WriteDataFile("SaveData.json", std::string(R"({"saveVersion":")") + version +
                                           R"(","money":50,"currentMissions":[1,2,3]})");
        WriteDataFile("ItemSaveData.json",
                      std::string(R"({"saveVersion":")") + version + R"(","unlockedGear":["Axe"]})");
        // The log is cleared for each version, or a warning from an earlier round would count for
        // the next one.
        engine::Log::Clear();
        Save::ResetStatics();
        Save::itemData().Load();
        Save::gameData().Load();
        EXPECT_EQ(Save::gameData().money, 50) << version;
        EXPECT_EQ(Save::itemData().unlockedGear, std::vector<std::string>{"Axe"}) << version;
        EXPECT_EQ(ReadDataJson("SaveData.json")["saveVersion"], "1.0.1") << version;
        EXPECT_EQ(ReadDataJson("ItemSaveData.json")["saveVersion"], "1.0.1") << version;
        EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u) << version;
        // The message is matched in full, not as a part of a longer text.
        const bool warned = std::any_of(
            engine::Log::Messages().begin(), engine::Log::Messages().end(), [](const engine::LogEntry& e) {
                return e.level == LogLevel::Warning && e.text == "Invalid Save Version, cannot parse";
            });
        // An older version that can be parsed, such as 1.0, is raised quietly. The warning is
        // expected for 1.a, whose second part is not a number, and even then the data is kept and
        // the new version stamped.
        EXPECT_EQ(warned, std::string(version) == "1.a") << version;
    }
}

// Broken text and valid JSON that is no object, such as [1, 2] or null, end the same way: an error
// with the path and the reason, the old text kept under .bad, and a fresh file with defaults in
// its place.
TEST_F(SaveFilesTest, AnUnreadableFileIsKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* file;
        const char* text;
        const char* reason;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*load)();
    };
    const Case cases[] = {
        {"SaveData.json", R"({"money": 10)", "parse error", [] { Save::gameData().Load(); }},
        {"SaveData.json", "[1, 2]", "Unable to read GameSaveData json", [] { Save::gameData().Load(); }},
        {"ItemSaveData.json", "null", "Unable to read ItemSaveData json", [] { Save::itemData().Load(); }},
        {"Settings.json", "", "parse error", [] { Save::settingsData().Load(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two cases use SaveData.json, and a kept file is never overwritten. Without this removal
        // the second text would go to another name, and the check on .bad would find the first
        // one.
        std::filesystem::remove(DataFile(std::string(c.file) + ".bad"));
        WriteDataFile(c.file, c.text);
        engine::Log::Clear();
        Save::ResetStatics();
        c.load();

        const std::string path = DataFile(c.file).string();
        EXPECT_TRUE(
            engine::Log::Contains(LogLevel::Error, "The save file in " + path + " was invalid! Exception: "));
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, c.reason));
        EXPECT_EQ(ReadDataFile(std::string(c.file) + ".bad"), c.text);
        EXPECT_TRUE(ReadDataJson(c.file).is_object());
    }
    EXPECT_EQ(Save::settingsData().musicVolume, 1.0f);
}

TEST_F(SaveFilesTest, AnEarlierKeptFileIsNotReplaced) {
    // Each load meets an unreadable text. The first goes to .bad, and as that name is then taken,
    // the second goes to .bad1, so no earlier copy is lost.
    WriteDataFile("SaveData.json", "first");
    Save::gameData().Load();
    WriteDataFile("SaveData.json", "second");
    Save::gameData().Load();
    EXPECT_EQ(ReadDataFile("SaveData.json.bad"), "first");
    EXPECT_EQ(ReadDataFile("SaveData.json.bad1"), "second");
    EXPECT_EQ(ReadDataJson("SaveData.json")["money"], 0);
}

TEST_F(SaveFilesTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRestIsRead) {
    // The damage is limited to the smallest field that can be left out. In the mission entry only
    // progress falls back to 0, while its key and the total of 10 are read. A list of numbers
    // counts as one field, so the single "x" drops all of currentMissions back to three times -1.
    // The number 1 is not taken as true for showedRateUs.
    WriteDataFile("SaveData.json", R"({"saveVersion":"1.0.1","money":"lots","tokens":12,"showedRateUs":1,)"
                                   R"("currentMissions":[4,"x",7],"currentLevel":"high",)"
                                   R"("missions":[{"key":"kills","progress":"3","totalProgress":10}],)"
                                   R"("activeMissions":{"key":"kills"}})");
    Save::gameData().Load();
    const Save::GameSaveData& game = Save::gameData();
    EXPECT_EQ(game.money, 0);
    EXPECT_EQ(game.tokens, 12);
    EXPECT_FALSE(game.showedRateUs);
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.currentMissions, (std::vector<int>{-1, -1, -1}));
    ASSERT_EQ(game.missions.size(), 1u);
    EXPECT_EQ(game.missions[0].key, "kills");
    EXPECT_EQ(game.missions[0].progress, 0);
    EXPECT_EQ(game.missions[0].totalProgress, 10);
    EXPECT_TRUE(game.activeMissions.empty());
    for (const char* field : {"money", "showedRateUs", "currentMissions", "currentLevel",
                              "missions[0].progress", "activeMissions"}) {
        // The warning gives the path of the field, including the index within a list. The closing
        // semicolon makes the search match the end of that path and not just its beginning.
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, std::string("wrong type for ") + field + ";"))
            << field;
    }
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
    // A wrong field doesn't make the file unreadable, so nothing is kept aside.
    EXPECT_FALSE(std::filesystem::exists(DataFile("SaveData.json.bad")));
}

TEST_F(SaveFilesTest, AFailedWriteIsLoggedAndTheRecordKeepsItsValues) {
    std::filesystem::create_directories(dataDir_ / "blocked");
    Save::gameData().savePath = (dataDir_ / "blocked").string();  // a directory can't be replaced by a file
    // AddMoney() saves by itself, so this call alone triggers the failing write. The error is
    // logged, not thrown to the caller, and the 40 stays in memory.
    Save::gameData().AddMoney(40);
    EXPECT_EQ(Save::gameData().money, 40);
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Error, "Couldn't save file to " + (dataDir_ / "blocked").string() + "! Exception: "));
}

}  // namespace

// A data folder that can't be written was said once at start; the records then never try.
TEST_F(SaveFilesTest, WithWritingStoppedTheFolderIsLeftAsItIs) {
    // Both files would tempt a load to act: the broken one would normally be moved to .bad, and
    // the other is a temporary file lying in the folder. Each must still be there at the end.
    WriteDataFile("ItemSaveData.json", "{broken");
    WriteDataFile("SaveData.json.tmp-12", "{\"money\": 5");
    // Writing has to be stopped before LoadAll(), because loading alone already writes files and
    // keeps unreadable ones aside.
    Save::StopWriting();
    LoadAll();
    Save::gameData().AddMoney(40);

    EXPECT_EQ(Save::gameData().money, 40);
    EXPECT_EQ(ReadDataFile("ItemSaveData.json"), "{broken") << "not kept aside";
    EXPECT_TRUE(std::filesystem::exists(DataFile("SaveData.json.tmp-12")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("SaveData.json")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("ItemSaveData.json.bad")));
    // No error may appear, since the write is not attempted at all; that is the difference from a
    // write that is tried and fails.
    EXPECT_FALSE(engine::Log::Contains(LogLevel::Error, "Couldn't save file"));
}
