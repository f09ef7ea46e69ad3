// The exact texts of the save files and of the messages their reading logs. Players'
// files written by earlier builds must read back, and files written now must stay
// readable by them, so these texts change only on purpose.
#include <string>
#include <vector>

#include "game/core/save/save.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using engine::LogLevel;
using game::Save;

using SaveTextTest = testing_support::ServicesTest;

// The logged messages with the data directory written as <data>.
std::vector<std::string> Logged(const std::string& dataDir) {
    std::vector<std::string> texts;
    for (const engine::LogEntry& entry : engine::Log::Messages()) {
        std::string text = entry.text;
        // The data directory depends on the machine, so it has to go before texts can be compared
        // exactly. Each pass removes one occurrence and searches again from the start, which ends
        // because "<data>" does not contain the directory. An empty dataDir would match for ever.
        for (std::size_t at = text.find(dataDir); at != std::string::npos; at = text.find(dataDir))
            text.replace(at, dataDir.size(), "<data>");
        // Putting the level into the text lets one comparison of lists check level, wording and
        // order together.
        texts.push_back((entry.level == LogLevel::Error     ? "E "
                         : entry.level == LogLevel::Warning ? "W "
                                                            : "I ") +
                        text);
    }
    return texts;
}

TEST_F(SaveTextTest, EveryRecordIsWrittenAsBefore) {
    Save::GameSaveData& game = Save::gameData();
    game.showedRateUs = true;
    // Saving writes the number as it is; the clamp to MAX_COUNT applies when a file is read.
    game.money = 2147483647;
    game.levelMoney = -5;
    game.tokens = 6;
    game.currentXp = 7;
    game.currentRank = 8;
    game.currentLevel = 9;
    game.currentCheckpoint = 2;
    game.overallCheckpoint = 11;
    game.completedChestGames = 3;
    game.healthUpgrades = 1;
    game.damageUpgrades = 2;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal.
    game.luckUpgrades = -2147483647 - 1;
    game.currentMissions = {4, -1, 7};
    // The values go in by position: key, completedAt, progress, totalProgress, confirmedProgress,
    // activated. Reordering the members of the struct would change what this line means, and 3, 10
    // and 2 differ so that a mix-up shows in the text.
    game.missions.push_back({"kills", "5249209842371000000", 3, 10, 2, true});
    // The quotes and the line break must come out escaped, or the file would not be valid JSON.
    game.missions.push_back({"jumps \"high\"\n", "", 0, 1, 0, false});
    // Tiers are stored as numbers, Hard as 2 and Easy as 0, so renumbering the enum would change
    // the meaning of existing files.
    game.activeMissions.push_back({"kills", game::MissionDifficultyTier::Hard});
    game.activeMissions.push_back({"jumps", game::MissionDifficultyTier::Easy});
    game.Save();

    Save::ItemSaveData& item = Save::itemData();
    item.unlockedSkins = {"Ninja", "Caf\xc3\xa9"};
    // The byte \xff comes out as \xef\xbf\xbd, the UTF-8 form of the replacement character. The
    // rest of the record is still saved, but this name reads back changed.
    item.unlockedGear = {"Axe", "Bow", "Bad\xff"};  // invalid UTF-8 is replaced, not refused
    item.skippedLootBoxGear = {"Mace"};
    item.skippedMysteryBoxRewards = {"Hat", ""};
    item.currentPlayerSkin = "NinjaSkin";
    item.currentPlayerMeleeWeapon = "AxeData";
    item.currentPlayerRangedWeapon = "BowData";
    item.unlockedUserPanelOffer = game::UserPanelOfferData{"Bow", "try"};
    item.unlockedUserPanelOfferTriesLeft = 3;
    item.reviveWeaponOfferIndex = 4;
    item.Save();

    Save::SettingsSaveData& settings = Save::settingsData();
    // Must be written as 0.7. Widened to a double first, the float would come out as 0.699999988
    // and more digits.
    settings.musicVolume = 0.7f;
    settings.soundVolume = 1e-7f;
    settings.musicMuted = true;
    settings.soundMuted = true;
    settings.qualityTierIndex = 3;
    settings.hapticsEnabled = false;
    settings.Save();

    // Compares the text itself rather than parsed JSON, so the order of members, the missing
    // spaces and the form of the numbers all count.
    EXPECT_EQ(
        ReadDataFile("SaveData.json"),
        R"({"saveVersion":"1.0.1","showedRateUs":true,"money":2147483647,"levelMoney":-5,"tokens":6,)"
        R"("currentXp":7,"currentRank":8,"currentLevel":9,"currentCheckpoint":2,"overallCheckpoint":11,)"
        R"("completedChestGames":3,"healthUpgrades":1,"damageUpgrades":2,"luckUpgrades":-2147483648,)"
        R"("currentMissions":[4,-1,7],"missions":[{"key":"kills","completedAt":"5249209842371000000",)"
        R"("progress":3,"totalProgress":10,"confirmedProgress":2,"activated":true},)"
        R"({"key":"jumps \"high\"\n","completedAt":"","progress":0,"totalProgress":1,)"
        R"("confirmedProgress":0,"activated":false}],)"
        R"("activeMissions":[{"key":"kills","tier":2},{"key":"jumps","tier":0}]})");
    // An ordinary literal, because a raw one would keep \xff and its like as written characters
    // instead of bytes.
    EXPECT_EQ(
        ReadDataFile("ItemSaveData.json"),
        "{\"saveVersion\":\"1.0.1\",\"unlockedSkins\":[\"Ninja\",\"Caf\xc3\xa9\"],"
        "\"unlockedGear\":[\"Axe\",\"Bow\",\"Bad\xef\xbf\xbd\"],\"skippedLootBoxGear\":[\"Mace\"],"
        "\"skippedMysteryBoxRewards\":[\"Hat\",\"\"],\"currentPlayerSkin\":\"NinjaSkin\","
        "\"currentPlayerMeleeWeapon\":\"AxeData\",\"currentPlayerRangedWeapon\":\"BowData\","
        "\"unlockedUserPanelOffer\":{\"i\":\"Bow\",\"p\":\"try\"},\"unlockedUserPanelOfferTriesLeft\":3,"
        "\"reviveWeaponOfferIndex\":4}");
    // Unlike the other two files, the settings carry no saveVersion.
    EXPECT_EQ(ReadDataFile("Settings.json"),
              R"({"musicVolume":0.7,"soundVolume":1e-07,"musicMuted":true,"soundMuted":true,)"
              R"("qualityTierIndex":3,"hapticsEnabled":false})");
}

TEST_F(SaveTextTest, ReadingLogsTheSameMessages) {
    // Mixes values that are refused, clamped and accepted. 1e3 is a fine whole number for tokens,
    // while 1 is no bool for showedRateUs. The older saveVersion and the unknown member "extra"
    // pass without a message.
    WriteDataFile("SaveData.json",
                  R"({"saveVersion":"0.9","money":"lots","tokens":1e3,"showedRateUs":1,"currentLevel":3e10,)"
                  R"("currentMissions":[4,"x",7],"missions":[{"key":"a","progress":"3","activated":0},7],)"
                  R"("activeMissions":[{"key":"b","tier":"hard"}],"extra":[[[]]]})");
    WriteDataFile("ItemSaveData.json",
                  R"({"saveVersion":"1.0.1","unlockedSkins":"Ninja","currentPlayerSkin":5,)"
                  R"("unlockedUserPanelOffer":{"i":7,"p":"try"},"reviveWeaponOfferIndex":-2.5})");
    WriteDataFile("Settings.json", R"({"musicVolume":1e300,"soundVolume":"loud","qualityTierIndex":2})");
    engine::Log::Clear();
    // The expected list below follows this order: settings, items, game.
    Save::settingsData().Load();
    Save::itemData().Load();
    Save::gameData().Load();

    // Within a file the warnings follow the order in which the record reads its members, not the
    // order in the text: money comes first in the file, but showedRateUs is reported first. Bad
    // members inside missions[0] are reported one by one, and then the stray 7 costs the whole
    // list. 3e10 was parsed as a floating-point number, hence 30000000000.0 in the message.
    EXPECT_EQ(
        Logged(dataDir_.string()),
        (std::vector<std::string>{
            "W The save file in <data>/Settings.json has a value of the wrong type for musicVolume; "
            "keeping its default",
            "W The save file in <data>/Settings.json has a value of the wrong type for soundVolume; "
            "keeping its default",
            "W The save file in <data>/ItemSaveData.json has a value of the wrong type for unlockedSkins; "
            "keeping its default",
            "W The save file in <data>/ItemSaveData.json has a value of the wrong type for "
            "currentPlayerSkin; keeping its default",
            "W The save file in <data>/ItemSaveData.json has a value of the wrong type for "
            "unlockedUserPanelOffer.i; keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for showedRateUs; "
            "keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for money; "
            "keeping its default",
            "W The save file in <data>/SaveData.json has 30000000000.0 for currentLevel, outside 0 to "
            "999999; "
            "clamped to 999999",
            "W The save file in <data>/SaveData.json has a value of the wrong type for currentMissions; "
            "keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for "
            "missions[0].progress; keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for "
            "missions[0].activated; keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for missions; "
            "keeping its default",
            "W The save file in <data>/SaveData.json has a value of the wrong type for "
            "activeMissions[0].tier; keeping its default",
        }));
    // A fraction is cut off towards zero without a message: -2.5 becomes -2.
    EXPECT_EQ(Save::itemData().reviveWeaponOfferIndex, -2);
    // The bad i costs only itself; the offer is still made, and its p is kept.
    EXPECT_EQ(Save::itemData().unlockedUserPanelOffer->p, "try");
    EXPECT_EQ(Save::gameData().tokens, 1000);
    EXPECT_EQ(Save::settingsData().qualityTierIndex, 2);
}

TEST_F(SaveTextTest, AnUnreadableFileLogsAsBefore) {
    // The text has 20 characters and ends after the comma, which is why the parser reports column
    // 21.
    WriteDataFile("Settings.json", R"({"musicVolume": 0.5,)");
    // Valid JSON, but an array where an object is needed, so the message comes from the reader and
    // not from the parser.
    WriteDataFile("ItemSaveData.json", R"(["a"])");
    engine::Log::Clear();
    Save::settingsData().Load();
    Save::itemData().Load();
    // Each refused file logs an error and then a warning that names the copy. The first error
    // quotes the JSON library word for word, so an update of that library can change it.
    EXPECT_EQ(Logged(dataDir_.string()),
              (std::vector<std::string>{
                  "E The save file in <data>/Settings.json was invalid! Exception: "
                  "[json.exception.parse_error.101] parse error at line 1, column 21: syntax error while "
                  "parsing object key - unexpected end of input; expected string literal",
                  "W Kept the invalid save file as <data>/Settings.json.bad",
                  "E The save file in <data>/ItemSaveData.json was invalid! Exception: "
                  "Unable to read ItemSaveData json",
                  "W Kept the invalid save file as <data>/ItemSaveData.json.bad",
              }));
}

}  // namespace
