#pragma once
// The player's progress, unlocks and settings, one JSON file each in the persistent data
// directory. Save holds the one live instance of each record; every reader and writer
// goes through it. Loading and resetting replace a record's contents as a whole.
#include <optional>
#include <string>
#include <vector>

#include "game/core/save/mission_difficulty_tier.hpp"
#include "game/core/save/user_panel_offer_data.hpp"

namespace engine {
class Fields;
}

namespace game {

// The saved progress of one mission.
struct MissionSaveData {
    std::string key;
    std::string completedAt;  // empty while not completed, else the local time's binary form in decimal
    int progress = 0;
    int totalProgress = 0;
    int confirmedProgress = 0;  // the progress already shown to the player
    bool activated = false;

    void Describe(engine::Fields& f);
};

// A mission currently offered in its tier.
struct ActiveMission {
    std::string key;
    MissionDifficultyTier tier = MissionDifficultyTier::Easy;

    void Describe(engine::Fields& f);
};

class Save {
  public:
    static constexpr const char* GAME_SAVEDATA_SAVE_VERSION = "1.0.1";
    static constexpr const char* ITEM_SAVE_DATA_VERSION = "1.0.1";

    class SaveData;
    class GameSaveData;
    class ItemSaveData;
    class SettingsSaveData;

    // Created with their defaults at first use: settings, then game, then item.
    static SettingsSaveData& settingsData();
    static GameSaveData& gameData();
    static ItemSaveData& itemData();

    // For a data folder that can't be written, said once at start: from then on no record
    // tries to write (each would fail), and progress lasts only for the run.
    static void StopWriting();
    static bool writingStopped();

    // Drops the live records, so the next use creates them anew, and writes again (test fixtures).
    static void ResetStatics();
};

class Save::SaveData {
  public:
    virtual ~SaveData() = default;

    // The record's file: the persistent data directory and the file name.
    std::string savePath;

    // Writes the whole record to its file; a failure is logged and changes nothing. Nothing
    // is written once writing was stopped.
    virtual void Save();
    // Reads the file when there is one. An unreadable file is logged, kept aside and
    // replaced by the defaults.
    virtual void Load();
    // Back to the construction defaults, saved.
    virtual void Reset() = 0;
    // Replaces the record by the one the text holds: fields missing from the text keep
    // their defaults, unknown keys are ignored, a field of the wrong type keeps its
    // default (logged), and so does a list with an element of the wrong type, except that
    // a list of names only skips that element (logged). False, with the reason, when the
    // text holds no record (not JSON, nested too deep, not an object).
    virtual bool ApplyDataString(const std::string& dataString, std::string* error = nullptr) = 0;
    // The saved fields, in the order the file holds them.
    virtual void Describe(engine::Fields& f) = 0;

  protected:
    explicit SaveData(const char* fileName);
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    // Runs after every load: version processing and the like.
    virtual void AfterLoad() {}
    // Any version but the current one is saved again, which stamps the current one.
    void ProcessVersion(const std::string& saveVersion, const char* currentVersion);
};

class Save::GameSaveData final : public Save::SaveData {
  public:
    // What play can reach, far from where a sum or product of saved values would wrap: a
    // value read outside is clamped (and logged), and the adding operations stop there.
    static constexpr int MAX_LEVEL = 999'999;        // currentLevel and currentRank
    static constexpr int MAX_COUNT = 1'000'000'000;  // every other count, money included

    GameSaveData();

    std::string saveVersion;
    bool showedRateUs = false;
    int money = 0;
    int levelMoney = 0;  // coins banked at checkpoints of the current level
    int tokens = 0;
    int currentXp = 0;
    int currentRank = 0;
    int currentLevel = 0;       // from 0; the level number shown is currentLevel + 1
    int currentCheckpoint = 0;  // from 1; 0 for none
    int overallCheckpoint = 0;
    int completedChestGames = 0;
    int healthUpgrades = 0;
    int damageUpgrades = 0;
    int luckUpgrades = 0;
    std::vector<int> currentMissions;  // per MissionDifficultyTier: the pool position, -1 before the first
    std::vector<MissionSaveData> missions;
    std::vector<ActiveMission> activeMissions;

    void Describe(engine::Fields& f) override;

    void Save() override;
    void Reset() override;
    bool ApplyDataString(const std::string& dataString, std::string* error = nullptr) override;

    // Negative amounts pay; never below 0. Saved, then the currency event is raised.
    void AddMoney(int amount);
    void AddTokens(int amount);
    bool CanShowRateUs() const;
    void AdvanceLevel();
    // Saves even at level 0, where nothing changes.
    void ReduceLevel();
    // The saved checkpoint was not of the level being played: it leaves overallCheckpoint
    // too (never below 0), currentCheckpoint becomes 0, saved.
    void DropCurrentCheckpoint();

    float GetHealthMultiplier() const;
    float GetDamageMultiplier() const;
    float GetLuckMultiplier() const;
    void IncreaseHealthMultiplier();
    void IncreaseDamageMultiplier();
    void IncreaseLuckMultiplier();

    // The first entry with the key, or null; valid until the list changes. The operations
    // below change the last entry with the key.
    MissionSaveData* GetMissionSaveData(const std::string& key);
    // Appends an entry with zero values; not saved.
    void AddMission(const std::string& key);
    void ActivateMission(const std::string& key);
    void InitializeMission(const std::string& key);
    void ConfirmMission(const std::string& key, bool completed);
    // Creates the entry when there is none.
    void AdvanceMission(const std::string& key, int progress, int totalProgress);

  protected:
    void AfterLoad() override;

  private:
    MissionSaveData* LastMission(const std::string& key);
};

class Save::ItemSaveData final : public Save::SaveData {
  public:
    ItemSaveData();

    std::string saveVersion;
    std::vector<std::string> unlockedSkins;  // beside the default skin
    std::vector<std::string> unlockedGear;   // beside the two default weapons
    std::vector<std::string> skippedLootBoxGear;
    std::vector<std::string> skippedMysteryBoxRewards;
    std::string currentPlayerSkin;
    std::string currentPlayerMeleeWeapon;
    std::string currentPlayerRangedWeapon;
    std::optional<UserPanelOfferData> unlockedUserPanelOffer;  // written as empty texts when none
    int unlockedUserPanelOfferTriesLeft = 0;
    int reviveWeaponOfferIndex = 0;

    void Describe(engine::Fields& f) override;

    void Save() override;
    void Reset() override;
    bool ApplyDataString(const std::string& dataString, std::string* error = nullptr) override;

    // Not saved here: the caller saves.
    void UnlockSkin(const std::string& skinKey);
    void UnlockGear(const std::string& gearKey);
    // The remote default items count as unlocked.
    bool IsSkinUnlocked(const std::string& skinKey) const;
    bool IsGearUnlocked(const std::string& gearKey) const;

  protected:
    void AfterLoad() override;
};

class Save::SettingsSaveData final : public Save::SaveData {
  public:
    // The mute and haptics defaults come from the remote configuration at this moment.
    SettingsSaveData();

    float musicVolume = 1.0f;  // 0 to 1
    float soundVolume = 1.0f;  // 0 to 1
    bool musicMuted = false;
    bool soundMuted = false;
    int qualityTierIndex = 0;  // a GraphicsTier
    bool hapticsEnabled = true;

    void Describe(engine::Fields& f) override;

    void Reset() override;
    bool ApplyDataString(const std::string& dataString, std::string* error = nullptr) override;
};

}  // namespace game
