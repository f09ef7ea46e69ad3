#pragma once
// The remote-configuration record: every tuning key the publisher can change after
// release, with the built-in defaults that hold until (or unless) the remote values say
// otherwise. Readers take keys from it where they use them.
#include <filesystem>
#include <string>

namespace engine {
class Fields;
class RemoteConfig;
}  // namespace engine

namespace game {

// The tuning the game is published with: a remote-configuration file of the content folder,
// served when no other remote configuration is given, and the fallback when the SDK is never
// reached.
inline constexpr const char* SHIPPED_TUNING_FILE = "remote-config.json";

struct QuorvKitGameConfig {
    // Publisher widget, developer panel, rate prompt
    int quorvPromoEnabled = 0;
    int quorvPromoIdleTimeSecond = 0;
    int debugPanelEnabled = 0;
    int screenRateUsAfterLvl = 1;
    int enableBannerAfterRateUs = 1;

    // Player
    float playerHealth = 150.0f;
    float dashCooldown = 0.4f;

    // Defaults of new settings
    int audioMusicEnabled = 1;
    int audioSoundEnabled = 1;
    int hapticsEnabled = 1;
    int graphicsDefaultSetting = 0;
    int graphicsTargetFrameRate = 0;

    // Controls
    int controlsAutoAttack = 0;
    int controlsAutoMovement = 0;
    int controlsJoystickVisible = 0;
    int controlsCrosshairReset = 0;
    float controlsCrosshairSensitivity = 2.0f;
    float controlsCrosshairClampWidth = 0.5f;
    float controlsCrosshairClampHeight = 0.5f;
    float controlsCameraSensitivity = 100.0f;
    float controlsCameraClampWidth = 45.0f;
    float controlsCameraClampHeight = 45.0f;

    // Items unlocked from the start
    std::string skinPlayerDefault;
    std::string weaponMeleeDefault;
    std::string weaponRangedDefault;

    // Level progression
    std::string progressionManualLevels;
    std::string progressionManualProgression;
    std::string progressionRandomLevels;
    std::string progressionPatternWeights;
    std::string progressionRandomLevelSequences;
    int progressionRandomLevelUniquePatterns = 0;
    int progressionEnableShopFrom = 0;
    int progressionEnableUserPanelFrom = 0;
    int progressionEnableMissionsFrom = 0;
    int progressionDisableTurretsFrom = 0;
    int progressionDisableTurretsTo = 0;
    int progressionDisableRangedEnemiesFrom = 0;
    int progressionDisableRangedEnemiesTo = 0;
    int progressionDisableMeleeEnemiesFrom = 0;
    int progressionDisableMeleeEnemiesTo = 0;
    int progressionDisableShieldEnemiesFrom = 0;
    int progressionDisableShieldEnemiesTo = 0;

    // Environments and statistics
    int environmentStarIcon = 0;
    std::string environmentSequence;
    float statsBonusScore = 0.0f;
    float statsSniperKillDistanceMin = 0.0f;

    // Offers and ranks
    int offersUserPanelAutoWatchAd = 0;
    std::string offersUserPanel;
    std::string offersUserPanelRythm;
    std::string offersLootBoxGear;
    std::string offersLootBoxGearRythm;
    std::string reviveWeaponOffers;
    std::string offersRankupGear;
    int offersRankupFirstCoinReward = 30;
    int offersRankupCoinRewardIncrement = 25;
    int offersRankupFirstRankXp = 150;
    float offersRankupRankXpMultiplier = 1.2f;
    float offersShowInterstitialBeforeOfferChance = 1.0f;
    float offersKeepOfferContinueButtonDelay = 0.2f;

    // Enemies and damage
    std::string enemyGroups;
    int enemiesDropLoot = 0;
    float enemyHumanoidAlertDistance = 0.0f;
    float enemyTurretAlertDistance = 0.0f;
    float enemyRobotBossHealth = 0.0f;
    float enemyMeleeHealthMultiplier = 1.0f;
    float enemyRangedHealthMultiplier = 1.0f;
    float enemyRangeDamageMultiplier = 1.0f;
    float enemyMeleeDamageMultiplier = 1.0f;
    float enemyRangeDamageHoldGroundMultiplier = 1.0f;
    float enemyMeleeDamageHoldGroundMultiplier = 1.0f;
    float enemyKnockbackMultiplierMin = 0.5f;
    float enemyKnockbackMultiplierMax = 4.0f;
    float playerRangeDamageMultiplier = 1.0f;
    float playerMeleeDamageMultiplier = 1.0f;

    // Shop, checkpoints and upgrades
    std::string shopItems;
    std::string checkpointItems;
    int checkpointCoinOffer = 100;
    std::string upgradesAutoOpenRythm;
    int upgradesCapPriceAtUpgrade = 7;
    int upgradesHealthPriceInitial = 0;
    int upgradesDamagePriceInitial = 0;
    int upgradesLuckPriceInitial = 0;
    float upgradesHealthPriceIncrement = 0.0f;
    float upgradesDamagePriceIncrement = 0.0f;
    float upgradesLuckPriceIncrement = 0.0f;
    int upgradesHealthAmountInitial = 0;
    int upgradesDamageAmountInitial = 0;
    int upgradesLuckAmountInitial = 0;
    float upgradesHealthAmountIncrement = 0.0f;
    float upgradesDamageAmountIncrement = 0.0f;
    float upgradesLuckAmountIncrement = 0.0f;

    // Missile-chest game
    std::string chestGameCoinRewards{"60;40;100;20;30;30;20;40;60"};
    std::string chestGameBestRewards{"WeaponName;SkinName"};
    float chestRewardChanceFirstTry = 0.0f;
    float chestRewardChanceSecondTry = 0.3f;

    // Missions
    int missionsLevelGap = 1;
    int missionMysteryBoxTokenPrice = 10;
    int missionMysteryBoxCoinReward = 100;
    float missionCooldown = 60.0f;
    std::string missions;
    std::string missionTiers;
    std::string missionRewards;

    // Every key in declaration order, for engine::Fields visitors.
    void Describe(engine::Fields& f);

    // The one list of the keys: visits each as field(name, member), so engine::Fields or any
    // callable taking a name and a member walks it.
    template <class Self, class Visitor>
    static void Describe(Self& self, Visitor&& field) {
        field("quorvPromoEnabled", self.quorvPromoEnabled);
        field("quorvPromoIdleTimeSecond", self.quorvPromoIdleTimeSecond);
        field("debugPanelEnabled", self.debugPanelEnabled);
        field("screenRateUsAfterLvl", self.screenRateUsAfterLvl);
        field("enableBannerAfterRateUs", self.enableBannerAfterRateUs);
        field("playerHealth", self.playerHealth);
        field("dashCooldown", self.dashCooldown);
        field("audioMusicEnabled", self.audioMusicEnabled);
        field("audioSoundEnabled", self.audioSoundEnabled);
        field("hapticsEnabled", self.hapticsEnabled);
        field("graphicsDefaultSetting", self.graphicsDefaultSetting);
        field("graphicsTargetFrameRate", self.graphicsTargetFrameRate);
        field("controlsAutoAttack", self.controlsAutoAttack);
        field("controlsAutoMovement", self.controlsAutoMovement);
        field("controlsJoystickVisible", self.controlsJoystickVisible);
        field("controlsCrosshairReset", self.controlsCrosshairReset);
        field("controlsCrosshairSensitivity", self.controlsCrosshairSensitivity);
        field("controlsCrosshairClampWidth", self.controlsCrosshairClampWidth);
        field("controlsCrosshairClampHeight", self.controlsCrosshairClampHeight);
        field("controlsCameraSensitivity", self.controlsCameraSensitivity);
        field("controlsCameraClampWidth", self.controlsCameraClampWidth);
        field("controlsCameraClampHeight", self.controlsCameraClampHeight);
        field("skinPlayerDefault", self.skinPlayerDefault);
        field("weaponMeleeDefault", self.weaponMeleeDefault);
        field("weaponRangedDefault", self.weaponRangedDefault);
        field("progressionManualLevels", self.progressionManualLevels);
        field("progressionManualProgression", self.progressionManualProgression);
        field("progressionRandomLevels", self.progressionRandomLevels);
        field("progressionPatternWeights", self.progressionPatternWeights);
        field("progressionRandomLevelSequences", self.progressionRandomLevelSequences);
        field("progressionRandomLevelUniquePatterns", self.progressionRandomLevelUniquePatterns);
        field("progressionEnableShopFrom", self.progressionEnableShopFrom);
        field("progressionEnableUserPanelFrom", self.progressionEnableUserPanelFrom);
        field("progressionEnableMissionsFrom", self.progressionEnableMissionsFrom);
        field("progressionDisableTurretsFrom", self.progressionDisableTurretsFrom);
        field("progressionDisableTurretsTo", self.progressionDisableTurretsTo);
        field("progressionDisableRangedEnemiesFrom", self.progressionDisableRangedEnemiesFrom);
        field("progressionDisableRangedEnemiesTo", self.progressionDisableRangedEnemiesTo);
        field("progressionDisableMeleeEnemiesFrom", self.progressionDisableMeleeEnemiesFrom);
        field("progressionDisableMeleeEnemiesTo", self.progressionDisableMeleeEnemiesTo);
        field("progressionDisableShieldEnemiesFrom", self.progressionDisableShieldEnemiesFrom);
        field("progressionDisableShieldEnemiesTo", self.progressionDisableShieldEnemiesTo);
        field("environmentStarIcon", self.environmentStarIcon);
        field("environmentSequence", self.environmentSequence);
        field("statsBonusScore", self.statsBonusScore);
        field("statsSniperKillDistanceMin", self.statsSniperKillDistanceMin);
        field("offersUserPanelAutoWatchAd", self.offersUserPanelAutoWatchAd);
        field("offersUserPanel", self.offersUserPanel);
        field("offersUserPanelRythm", self.offersUserPanelRythm);
        field("offersLootBoxGear", self.offersLootBoxGear);
        field("offersLootBoxGearRythm", self.offersLootBoxGearRythm);
        field("reviveWeaponOffers", self.reviveWeaponOffers);
        field("offersRankupGear", self.offersRankupGear);
        field("offersRankupFirstCoinReward", self.offersRankupFirstCoinReward);
        field("offersRankupCoinRewardIncrement", self.offersRankupCoinRewardIncrement);
        field("offersRankupFirstRankXp", self.offersRankupFirstRankXp);
        field("offersRankupRankXpMultiplier", self.offersRankupRankXpMultiplier);
        field("offersShowInterstitialBeforeOfferChance", self.offersShowInterstitialBeforeOfferChance);
        field("offersKeepOfferContinueButtonDelay", self.offersKeepOfferContinueButtonDelay);
        field("enemyGroups", self.enemyGroups);
        field("enemiesDropLoot", self.enemiesDropLoot);
        field("enemyHumanoidAlertDistance", self.enemyHumanoidAlertDistance);
        field("enemyTurretAlertDistance", self.enemyTurretAlertDistance);
        field("enemyRobotBossHealth", self.enemyRobotBossHealth);
        field("enemyMeleeHealthMultiplier", self.enemyMeleeHealthMultiplier);
        field("enemyRangedHealthMultiplier", self.enemyRangedHealthMultiplier);
        field("enemyRangeDamageMultiplier", self.enemyRangeDamageMultiplier);
        field("enemyMeleeDamageMultiplier", self.enemyMeleeDamageMultiplier);
        field("enemyRangeDamageHoldGroundMultiplier", self.enemyRangeDamageHoldGroundMultiplier);
        field("enemyMeleeDamageHoldGroundMultiplier", self.enemyMeleeDamageHoldGroundMultiplier);
        field("enemyKnockbackMultiplierMin", self.enemyKnockbackMultiplierMin);
        field("enemyKnockbackMultiplierMax", self.enemyKnockbackMultiplierMax);
        field("playerRangeDamageMultiplier", self.playerRangeDamageMultiplier);
        field("playerMeleeDamageMultiplier", self.playerMeleeDamageMultiplier);
        field("shopItems", self.shopItems);
        field("checkpointItems", self.checkpointItems);
        field("checkpointCoinOffer", self.checkpointCoinOffer);
        field("upgradesAutoOpenRythm", self.upgradesAutoOpenRythm);
        field("upgradesCapPriceAtUpgrade", self.upgradesCapPriceAtUpgrade);
        field("upgradesHealthPriceInitial", self.upgradesHealthPriceInitial);
        field("upgradesDamagePriceInitial", self.upgradesDamagePriceInitial);
        field("upgradesLuckPriceInitial", self.upgradesLuckPriceInitial);
        field("upgradesHealthPriceIncrement", self.upgradesHealthPriceIncrement);
        field("upgradesDamagePriceIncrement", self.upgradesDamagePriceIncrement);
        field("upgradesLuckPriceIncrement", self.upgradesLuckPriceIncrement);
        field("upgradesHealthAmountInitial", self.upgradesHealthAmountInitial);
        field("upgradesDamageAmountInitial", self.upgradesDamageAmountInitial);
        field("upgradesLuckAmountInitial", self.upgradesLuckAmountInitial);
        field("upgradesHealthAmountIncrement", self.upgradesHealthAmountIncrement);
        field("upgradesDamageAmountIncrement", self.upgradesDamageAmountIncrement);
        field("upgradesLuckAmountIncrement", self.upgradesLuckAmountIncrement);
        field("chestGameCoinRewards", self.chestGameCoinRewards);
        field("chestGameBestRewards", self.chestGameBestRewards);
        field("chestRewardChanceFirstTry", self.chestRewardChanceFirstTry);
        field("chestRewardChanceSecondTry", self.chestRewardChanceSecondTry);
        field("missionsLevelGap", self.missionsLevelGap);
        field("missionMysteryBoxTokenPrice", self.missionMysteryBoxTokenPrice);
        field("missionMysteryBoxCoinReward", self.missionMysteryBoxCoinReward);
        field("missionCooldown", self.missionCooldown);
        field("missions", self.missions);
        field("missionTiers", self.missionTiers);
        field("missionRewards", self.missionRewards);
    }

    // Overwrites the keys that the delivered values hold, walking Describe; a value that does
    // not fit its key's type is logged and the key keeps its value.
    void Apply(const engine::RemoteConfig& values);
};

// The live record: the built-in defaults overwritten by the values the publisher SDK has
// delivered. Until the SDK is initialised (or without a running engine) it holds the
// defaults, or the shipped tuning once UseShippedTuning was called. Rebuilt only when the
// values it is built from change.
const QuorvKitGameConfig& GameConfig();

// For a wait on the SDK that gave up: until the SDK delivers, the record reads the shipped
// tuning (SHIPPED_TUNING_FILE of the content folder) over the built-in defaults. A file that
// cannot be read is logged and the defaults stay. Loaded once; later calls keep it.
void UseShippedTuning();

// The tuning a run is given to play: the shipped tuning of the content folder (when it has
// one) with the keys of `file` (when given) over it, so a file need hold only the keys it
// changes; the built-in defaults stand under both. False, with the file and the reason, when a
// file can't be read; `tuning` is then left as it was.
bool LoadTuning(const std::filesystem::path& contentDirectory, const std::filesystem::path& file,
                engine::RemoteConfig& tuning, std::string* error);

}  // namespace game
