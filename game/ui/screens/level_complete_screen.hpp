#pragma once
// The level-complete screen and its reward sequence: an optional rescue scene, the victory
// header, a conveyor of statistic cards that each pay experience into the rank ring, the
// rank-up with its reward (coins, a gear item or a mystery box), the offer to keep the gear
// found in the level for an advertisement, and the ways on: every one reloads the scene,
// through the missions screen when missions are due and the weapon offer when it is ready.
// Experience is cumulative over the game; rank r spans xp(r) points, xp(0) and the growth
// factor coming from the remote configuration. The saved experience grows card by card and
// is written once, after the last card; the rank-up writes the rank and pays its reward.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/sprite.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/sdk/rewarded_ad_watch.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GearData;
class StatsUI;

class LevelCompleteScreen : public GameScreen {
  public:
    static constexpr float OPEN_DELAY = 2.0f;
    static constexpr float RESCUE_SHOW_DELAY = 0.5f;
    static constexpr float RESCUE_HIDE_DELAY = 1.25f;
    static constexpr float RESCUE_HIDE_SECONDS = 0.8333333f;
    static constexpr float VICTORY_FADE_SECONDS = 0.25f;
    static constexpr float CARD_ENTRY_WAIT = 0.6f;
    static constexpr float CARD_MOVE_SECONDS = 0.2f;
    static constexpr float CARD_COUNT_WAIT = 0.3f;
    static constexpr float XP_COUNT_SECONDS = 0.1f;
    static constexpr float EXTRA_CARD_WAIT = 0.1f;
    static constexpr float BAR_WAIT = 0.2f;
    static constexpr float BAR_FILL_SECONDS = 0.2f;
    static constexpr float CONTINUE_FADE_SECONDS = 0.2f;
    static constexpr float BAR_TRAIL_GAP = 0.1f;
    static constexpr float SKIP_SPEED_UP = 1.3f;
    static constexpr float SKIP_SLOW_DOWN = 0.1f;
    static constexpr const char* STAR = "<sprite=\"star\" index=0>";
    static constexpr const char* OFFER_REWARDED_PLACEMENT = "ad_rewarded_level_completed_offer";
    static constexpr const char* CONTINUE_PLACEMENT = "ad_interstitial_level_completed";
    static constexpr const char* NO_THANKS_PLACEMENT = "ad_interstitial_level_completed_no_thanks";
    static constexpr float OFFER_DELAY = 0.5f;
    static constexpr float OFFER_CONTINUE_FADE_SECONDS = 0.2f;

    struct Victory {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<engine::SceneObject> holder;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::CanvasGroup> continueButtonCanvasGroup;
        void Describe(engine::Fields& f);
    };
    struct Ring {
        engine::Ref<engine::SceneObject> holder;
        engine::Ref<engine::Text> experienceText;
        engine::Ref<engine::Text> rankText;
        engine::Ref<engine::Text> text;  // the coin reward
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Image> progressBarMain;
        engine::Ref<engine::Image> progressBarCurrent;
        engine::Ref<engine::Animator> anim;
        engine::Ref<engine::Animator> experienceAnim;
        void Describe(engine::Fields& f);
    };
    struct Stats {
        engine::Ref<engine::SceneObject> holder;
        void Describe(engine::Fields& f);
    };
    struct StatsData {
        std::string key;  // selects the amount
        std::string title;
        engine::AssetRef<engine::Sprite> icon;
        engine::AssetRef<engine::Sprite> background;
        float rewardMultiplier = 1.0f;  // experience = truncated multiplier x amount
        void Describe(engine::Fields& f);
    };
    struct Offer {
        engine::Ref<engine::SceneObject> holder;  // the keep-offer panel
        engine::Ref<engine::RectTransform> rect;  // of the item icon
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Image> keepBackground;
        engine::Ref<engine::Image> keepAdIcon;
        engine::AssetRef<engine::Sprite> keepAvailable;
        engine::AssetRef<engine::Sprite> keepUnavailable;
        engine::Ref<engine::CanvasGroup> continueButtonCanvasGroup;  // no thanks
        engine::Ref<engine::Animator> keepPopupAnim;                 // the hint when no advertisement played
        void Describe(engine::Fields& f);
    };
    // One entry of the remote rank-up table: entry k rewards leaving rank k.
    struct RankupGearData {
        std::string i;   // gear key, may be empty
        bool m = false;  // the reward is a mystery box
        const std::string& Item() const { return i; }
        bool MysteryBox() const { return m; }
    };

    // Authored.
    Victory victory;
    Ring ring;
    Stats stats;
    std::vector<engine::Ref<StatsUI>> statsObjects;
    std::vector<engine::Ref<engine::RectTransform>>
        statsPoints;  // slot 0 the entry, the last the counting slot
    std::vector<StatsData> statsData;
    Offer offer;
    engine::AssetRef<engine::Sprite> lootBoxSprite;
    engine::Ref<engine::CanvasGroup> rescuedGroup;
    engine::Ref<engine::Animator> recscueAnimator;

    // Run time.
    bool rankedUp = false;
    int currentXp = 0;  // gained on this screen
    int statsIndex = -1;
    float nextRankXp = 0.0f;
    float prevRankXp = 0.0f;
    float startProgress = 0.0f;
    float currentProgress = 0.0f;
    bool offerAvailable = false;
    GearData* offerGearData = nullptr;            // a catalogue record, which outlives the scene
    std::deque<engine::Ref<StatsUI>> statsQueue;  // free cards
    std::vector<bool> statsPointsInfo;            // occupied slots
    int coinReward = 0;
    std::optional<std::vector<RankupGearData>> rankupGear;
    GearData* rewardItem = nullptr;  // a catalogue record, which outlives the scene
    bool statsSequenceFinished = false;
    bool skippedRewardSequence = false;

    bool IsMysteryBox() const { return isMysteryBox_; }
    void SetIsMysteryBox(bool value) { isMysteryBox_ = value; }
    bool IsRescued() const { return isRescued_; }
    void SetIsRescued(bool value) { isRescued_ = value; }
    engine::SceneObject* OfferHolder() const { return offer.holder.get(); }

    void Describe(engine::Fields& f) override;
    // Nothing while open; otherwise the base open and the reward sequence.
    void Open() override;

    static int GetStatsAmount(const std::string& key);
    // Experience points of rank r: the remote first span, each next one the previous times
    // the remote factor, truncated (and held at the largest int).
    static int RankXpSpan(int rank);
    // x: where the saved rank began, y: where the next one begins.
    static engine::Vector2Int GetSurroundingRankXp();
    static int GetRankCoinReward();
    // Where the saved experience stands between prevRankXp and nextRankXp, 0 to 1.
    float BarPosition() const;
    // The rank reward by the remote table (or the designer's): coins, a gear or a mystery
    // box, and the coin amount. A text that is not JSON is logged and counts as absent.
    void GetCurrentRankReward();
    // The rank-up table of the designer's text, else of the remote key; absent when the text
    // gives none (a text that is not JSON is logged).
    static std::optional<std::vector<RankupGearData>> ParseRankupGear();
    // The catalogue's gear of the key while it is not unlocked; null for an empty key, a key
    // of no gear or an unlocked one.
    static GearData* LockedGear(const std::string& key);
    void SetupRewardItemIcon();
    // Speeds the sequence up for a moment, until the statistics are counted.
    void SkipAnimation();

    // Whether the missions screen comes before the next level: missions on, and one just
    // completed or the saved (next) level a multiple of the remote level gap.
    static bool CanShowMissionScreen();
    // Buttons: the victory continue, and the offer's keep and no thanks.
    void ContinueButton();
    void OfferKeepButton();
    void OfferContinueButton();

    // Raises the saved rank while the saved experience reaches the next rank, then saves. A
    // rank span of 0 or less would never be passed: it ends the loop with a logged error.
    static void RaiseSavedRank();

  private:
    engine::Sequence OpenSequence();
    engine::Sequence StatsSequence(engine::Ref<StatsUI> card, StatsData data);
    engine::Sequence RankupSequence();
    engine::Sequence MysteryRankupSequence();
    engine::Sequence OfferSequence();
    // The keep button's look, following whether an advertisement can play (keepAdWatch_).
    void ShowKeepAvailable(bool available);
    // The weapon offer when it is ready, else the scene reload with the continue interstitial.
    static void ContinueToNextLevel();
    engine::Sequence RankUnlockSequence();
    engine::Sequence ToggleSequence(engine::Ref<engine::CanvasGroup> target, float from, float to,
                                    float toggleDuration);
    static engine::Sequence SlowDownSequence();

    bool isMysteryBox_ = false;
    bool isRescued_ = false;
    engine::SequenceHandle openSequence_;
    RewardedAdWatch keepAdWatch_;
};

}  // namespace game
