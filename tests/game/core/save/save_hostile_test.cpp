// Save files as a damaged disk, an old build or a meddling player may leave them: each is
// logged with its file or key, the defaults stay, and nothing crashes.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json_text.hpp"
#include "game/core/save/save.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using engine::LogLevel;
using game::Save;

using SaveHostileTest = testing_support::ServicesTest;

// Nested(3) gives "[[[]]]". The brackets balance, so depth is the only thing a reader can object
// to; a missing bracket would end in a parse error instead. Levels must not be negative, as the
// cast would turn them into a huge length.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

struct Hostile {
    const char* what;
    const char* file;
    // Owns its characters, because some texts are joined at run time from Nested; the other
    // members point at literals, which outlive the table.
    std::string text;
    bool keptAside;       // unreadable as a whole: logged as an error and moved to <file>.bad
    const char* message;  // in the logged error or warning
};

// Gives the live record that belongs to a file, as the base type, so that one loop can load any of
// the three. Any name other than the first two falls through to the settings, so a misspelt file
// in the table would load Settings.json and fail on the path in the message.
Save::SaveData& Record(const std::string& file) {
    if (file == "SaveData.json") return Save::gameData();
    if (file == "ItemSaveData.json") return Save::itemData();
    return Save::settingsData();
}

// Every case writes one file and loads only the record it belongs to, but the checks at the end
// look at all three records.
TEST_F(SaveHostileTest, EveryReaderLogsAndKeepsItsDefaults) {
    // A case is either refused as a whole or loses one member. 1e400 does not even fit a double,
    // so the parser gives up on the file; 1e300 fits a double but not a float, so only musicVolume
    // is refused. A bare NaN is no JSON, while "NaN" in quotes is a valid text of the wrong type.
    // In the "just too deep" case the enclosing object adds one level to the MAX_JSON_DEPTH
    // brackets, which puts it one over the limit.
    const std::vector<Hostile> cases = {
        {"too deep", "SaveData.json", R"({"money": 5, "missions": )" + Nested(100000) + "}", true,
         "nested deeper than"},
        {"just too deep", "ItemSaveData.json", R"({"unlockedGear": )" + Nested(engine::MAX_JSON_DEPTH) + "}",
         true, "nested deeper than"},
        {"too deep", "Settings.json", Nested(50000), true, "nested deeper than"},
        {"number too large for JSON", "SaveData.json", R"({"money": 1e400})", true, "number overflow"},
        {"number too large for a float", "Settings.json", R"({"musicVolume": 1e300})", false,
         "wrong type for musicVolume;"},
        {"NaN", "Settings.json", R"({"musicVolume": NaN})", true, "parse error"},
        {"NaN as a text", "Settings.json", R"({"musicVolume": "NaN"})", false, "wrong type for musicVolume;"},
        {"wrong type", "ItemSaveData.json", R"({"currentPlayerSkin": {"name": "Ninja"}})", false,
         "wrong type for currentPlayerSkin;"},
        {"wrong type in a record", "SaveData.json", R"({"activeMissions": [{"key": "a", "tier": [2]}]})",
         false, "wrong type for activeMissions[0].tier;"},
        {"invalid UTF-8", "ItemSaveData.json", "{\"currentPlayerSkin\": \"Nin\xff\xfeja\"}", true, "UTF-8"},
        {"empty", "SaveData.json", "", true, "parse error"},
        {"truncated", "ItemSaveData.json", R"({"saveVersion":"1.0.1","unlockedGear":["Ax)", true,
         "parse error"},
        {"not an object", "Settings.json", R"("Settings")", true, "Unable to read SettingsSaveData json"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        // Several cases share a file name, so a copy set aside by an earlier case would break the
        // check that a merely warned-about file leaves none. Removing a file that does not exist
        // is no error.
        std::filesystem::remove(DataFile(std::string(c.file) + ".bad"));
        WriteDataFile(c.file, c.text);
        // Contains and Count look at the whole log, so messages of the case before must be gone
        // before this one loads.
        engine::Log::Clear();
        // The records are statics and outlast a turn of the loop. The reset comes before Record
        // takes its reference and before the load, so what is checked below is this case's doing
        // alone.
        Save::ResetStatics();
        Record(c.file).Load();

        const std::string path = DataFile(c.file).string();
        const LogLevel level = c.keptAside ? LogLevel::Error : LogLevel::Warning;
        EXPECT_TRUE(engine::Log::Contains(level, c.message));
        if (c.keptAside) {
            EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "The save file in " + path + " was invalid!"));
            // The copy must match byte for byte, which includes the invalid UTF-8 and the file of
            // length zero.
            EXPECT_EQ(ReadDataFile(std::string(c.file) + ".bad"), c.text);
        } else {
            EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, "The save file in " + path));
            // One bad member costs a warning only: the file still counts as readable, so there is
            // no error and no copy set aside.
            EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
            EXPECT_FALSE(std::filesystem::exists(DataFile(std::string(c.file) + ".bad")));
        }
        // Holds for the first case too, where a good "money": 5 stands ahead of the deep value:
        // nothing is taken over from a file that is refused as a whole.
        EXPECT_EQ(Save::gameData().money, 0);
        EXPECT_TRUE(Save::gameData().missions.empty());
        // The case with "tier": [2] may leave an entry in the list, with its tier back at Easy.
        // The empty() test has to come first, since [0] on an empty vector is undefined.
        EXPECT_TRUE(Save::gameData().activeMissions.empty() ||
                    Save::gameData().activeMissions[0].tier == game::MissionDifficultyTier::Easy);
        EXPECT_TRUE(Save::itemData().unlockedGear.empty());
        EXPECT_EQ(Save::itemData().currentPlayerSkin, "");
        EXPECT_EQ(Save::settingsData().musicVolume, 1.0f);
    }
}

// A value no play reaches would wrap around in the sums and steps that use it.
TEST_F(SaveHostileTest, ValuesBeyondWhatPlayReachesAreClampedAndReported) {
    constexpr int MAX_LEVEL = Save::GameSaveData::MAX_LEVEL;
    constexpr int MAX_COUNT = Save::GameSaveData::MAX_COUNT;
    struct Case {
        const char* text;
        const char* path;
        // A plain function pointer, to which lambdas without captures convert. Each one goes
        // through Save::gameData() when it is called, so it reads the record as it is after the
        // reset and the load, not as it was when the table was built.
        int (*read)();
        int clamped;
    };
    // The lower bound differs by member: -4 levels and -5.5 tokens go up to 0, but -7 in
    // currentMissions goes to -1, the value its slots have by default. The 30-digit integer fits
    // no 64-bit type, so the parser hands it over as a floating-point number, like 1e20. The text
    // with two bad slots appears twice because a case reads one value; its third slot, 2, is in
    // range.
    const Case cases[] = {
        {R"({"currentLevel": 2147483647})", "currentLevel", [] { return Save::gameData().currentLevel; },
         MAX_LEVEL},
        {R"({"currentLevel": -4})", "currentLevel", [] { return Save::gameData().currentLevel; }, 0},
        {R"({"money": 1e20})", "money", [] { return Save::gameData().money; }, MAX_COUNT},
        {R"({"money": 123456789012345678901234567890})", "money", [] { return Save::gameData().money; },
         MAX_COUNT},
        {R"({"tokens": -5.5})", "tokens", [] { return Save::gameData().tokens; }, 0},
        {R"({"currentMissions": [2147483647, -7, 2]})", "currentMissions[0]",
         [] { return Save::gameData().currentMissions[0]; }, MAX_COUNT},
        {R"({"currentMissions": [2147483647, -7, 2]})", "currentMissions[1]",
         [] { return Save::gameData().currentMissions[1]; }, -1},
        {R"({"missions": [{"key": "a", "progress": 2147483647}]})", "missions[0].progress",
         [] { return Save::gameData().missions.at(0).progress; }, MAX_COUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteDataFile("SaveData.json", c.text);
        engine::Log::Clear();
        Save::ResetStatics();
        Save::gameData().Load();
        EXPECT_EQ(c.read(), c.clamped);
        // The words on both sides of the path pin it down whole, so a longer member name that
        // merely contains it cannot match.
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, std::string(" for ") + c.path + ", outside "));
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, "; clamped to " + std::to_string(c.clamped)));
        // Clamping is a repair, not a refusal: the file stays in use.
        EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
    }
}

// Names in these lists stand on their own, so a bad one can go without changing what the others
// mean. Compare ListsWhosePositionsMatterStayWhole, where one bad element costs the list.
TEST_F(SaveHostileTest, AListOfNamesSkipsOnlyItsBadElements) {
    WriteDataFile("ItemSaveData.json",
                  R"({"saveVersion":"1.0.1","unlockedGear":["ok",1,"also ok"],)"
                  R"("unlockedSkins":[null,"Ninja",["Pirate"]],"skippedLootBoxGear":[{}],)"
                  R"("skippedMysteryBoxRewards":["Hat"]})");
    Save::itemData().Load();
    const Save::ItemSaveData& item = Save::itemData();
    EXPECT_EQ(item.unlockedGear, (std::vector<std::string>{"ok", "also ok"}));
    EXPECT_EQ(item.unlockedSkins, std::vector<std::string>{"Ninja"});
    EXPECT_TRUE(item.skippedLootBoxGear.empty());
    EXPECT_EQ(item.skippedMysteryBoxRewards, std::vector<std::string>{"Hat"});
    // The index is the position in the file, not in the list that results: the nested "Pirate" is
    // reported as unlockedSkins[2] although only "Ninja" was kept before it.
    for (const char* element :
         {"unlockedGear[1]", "unlockedSkins[0]", "unlockedSkins[2]", "skippedLootBoxGear[0]"}) {
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning,
                                          std::string("wrong type for ") + element + "; skipping it"))
            << element;
    }
    // One in unlockedGear, two in unlockedSkins and one in skippedLootBoxGear make four; a further
    // warning for a list as a whole would show up here.
    EXPECT_EQ(engine::Log::Count(LogLevel::Warning), 4u);
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
    // What was kept is what is saved.
    Save::itemData().Save();
    EXPECT_EQ(ReadDataJson("ItemSaveData.json")["unlockedGear"],
              nlohmann::ordered_json::parse(R"(["ok","also ok"])"));
}

// Skipping "x" in [4,"x",7] would move 7 from slot 2 to slot 1, so the whole list goes back to its
// default.
TEST_F(SaveHostileTest, ListsWhosePositionsMatterStayWhole) {
    WriteDataFile("SaveData.json", R"({"saveVersion":"1.0.1","currentMissions":[4,"x",7],)"
                                   R"("missions":[{"key":"a"},"b",{"key":"c"}]})");
    Save::gameData().Load();
    EXPECT_EQ(Save::gameData().currentMissions, (std::vector<int>{-1, -1, -1}));
    // The good entry "a" is dropped as well, though it comes before the bad "b".
    EXPECT_TRUE(Save::gameData().missions.empty());
    EXPECT_TRUE(
        engine::Log::Contains(LogLevel::Warning, "wrong type for currentMissions; keeping its default"));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, "wrong type for missions; keeping its default"));
}

TEST_F(SaveHostileTest, LoadingRemovesOnlyTheSaveFilesOwnUnfinishedWrites) {
    const std::vector<std::string> stale = {"SaveData.json.tmp-123", "SaveData.json.tmp-4294967295",
                                            "ItemSaveData.json.tmp-7", "Settings.json.tmp-0"};
    // Each name misses the pattern of file name, ".tmp-" and digits in one way: no digits, a
    // letter among them, another ending, a file that is no save, a letter in front, or something
    // after the digits.
    const std::vector<std::string> others = {"SaveData.json.tmp-",   "SaveData.json.tmp-12a",
                                             "SaveData.json.bad",    "Other.json.tmp-1",
                                             "XSaveData.json.tmp-1", "SaveData.json.tmp-1.bad"};
    for (const std::string& name : stale) WriteDataFile(name, "{\"money\": 5");
    for (const std::string& name : others) WriteDataFile(name, "kept");
    WriteDataFile("SaveData.json", R"({"saveVersion":"1.0.1","money":5,"currentMissions":[1,2,3]})");

    // All three records are loaded, because the leftovers belong to three different files.
    Save::settingsData().Load();
    Save::itemData().Load();
    Save::gameData().Load();

    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(DataFile(name))) << name;
    for (const std::string& name : others) EXPECT_EQ(ReadDataFile(name), "kept") << name;
    EXPECT_EQ(Save::gameData().money, 5);
    // Two, not four: the leftovers of the other two files are not counted under SaveData.json.
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Info, "Removed 2 unfinished writes of " + DataFile("SaveData.json").string()));
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
}

}  // namespace
