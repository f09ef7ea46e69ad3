/*
 * Plays the end-of-level screen as one long coroutine and handles its buttons. OpenSequence fixes
 * the rank's reward and the bar's starting point, sends a card for each stat above zero through a
 * row of slots, and then runs the rank-up, the found-gear offer and the continue button in turn.
 * Each card's coroutine adds its experience to the save and hands the card back through
 * statsQueue, which tells the main sequence when to go on. The saved rank is raised only after the
 * cards are done, so the limits worked out at the start stay valid during the count.
 */
#include "game/ui/screens/level_complete_screen.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/missions/missions_screen.hpp"
#include "game/ui/offers/gear_unlock.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_offer.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"
#include "game/ui/screens/reward_screen.hpp"
#include "game/ui/screens/stats_ui.hpp"

namespace game {

namespace math = engine::math;

namespace {
[[maybe_unused]] const bool LEVEL_COMPLETE_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<LevelCompleteScreen>("LevelCompleteScreen");
[[maybe_unused]] const bool LEVEL_COMPLETE_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<LevelCompleteScreen>(
        "LevelCompleteScreen", {
                                   {"SkipAnimation", &LevelCompleteScreen::SkipAnimation},
                                   {"ContinueButton", &LevelCompleteScreen::ContinueButton},
                                   {"OfferKeepButton", &LevelCompleteScreen::OfferKeepButton},
                                   {"OfferContinueButton", &LevelCompleteScreen::OfferContinueButton},
                               });

const engine::Color KEEP_AD_TINT = engine::Color::FromBytes(255, 172, 244, 255);

void StatSound(int id) {
    if (SoundManager::I) SoundManager::I->LevelCompleteStatSound(id);
}

std::string XpText(int xp) {
    return engine::Log::Format("{0}", xp) + LevelCompleteScreen::STAR;
}

// Waits until the animator's current state on its first layer has the name, then that
// state's length. An animator without a controller has no states to wait for.
engine::Sequence WaitForState(engine::Animator* target, std::string name) {
    // Held as a Ref because the animator may be destroyed while this coroutine is suspended; it is
    // tested again after every wait for the state.
    engine::Ref<engine::Animator> animator = target;
    if (!animator || !animator->controller()) co_return;
    while (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(name)) co_yield nullptr;
    if (!animator) co_return;
    co_yield engine::WaitForSeconds(animator->GetCurrentAnimatorStateInfo(0).length);
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) image->SetFillAmount(fill);
}

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}

void ClickFeedback() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
}

// Null when the scene holds no missions screen: the way on then skips it.
MissionsScreen* Missions() {
    return GameUI::I ? GameUI::I->Screen<MissionsScreen>(GameScreenType::Missions) : nullptr;
}

void RestartScene(const std::string& interstitial) {
    if (GameManager::I) GameManager::I->RestartScene(interstitial, false);
}
}  // namespace

void LevelCompleteScreen::Victory::Describe(engine::Fields& f) {
    f("canvasGroup", canvasGroup);
    f("holder", holder);
    f("levelText", levelText);
    f("continueButtonCanvasGroup", continueButtonCanvasGroup);
}

void LevelCompleteScreen::Ring::Describe(engine::Fields& f) {
    f("holder", holder);
    f("experienceText", experienceText);
    f("rankText", rankText);
    f("text", text);
    f("icon", icon);
    f("progressBarMain", progressBarMain);
    f("progressBarCurrent", progressBarCurrent);
    f("anim", anim);
    f("experienceAnim", experienceAnim);
}

void LevelCompleteScreen::Stats::Describe(engine::Fields& f) {
    f("holder", holder);
}

void LevelCompleteScreen::StatsData::Describe(engine::Fields& f) {
    f("key", key);
    f("title", title);
    f("icon", icon);
    f("background", background);
    f("rewardMultiplier", rewardMultiplier);
}

void LevelCompleteScreen::Offer::Describe(engine::Fields& f) {
    f("holder", holder);
    f("rect", rect);
    f("icon", icon);
    f("keepBackground", keepBackground);
    f("keepAdIcon", keepAdIcon);
    f("keepAvailable", keepAvailable);
    f("keepUnavailable", keepUnavailable);
    f("continueButtonCanvasGroup", continueButtonCanvasGroup);
    f("keepPopupAnim", keepPopupAnim);
}

void LevelCompleteScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("victory", victory);
    f("ring", ring);
    f("stats", stats);
    f("statsObjects", statsObjects);
    f("statsPoints", statsPoints);
    f("statsData", statsData);
    f("offer", offer);
    f("lootBoxSprite", lootBoxSprite);
    f("rescuedGroup", rescuedGroup);
    f("recscueAnimator", recscueAnimator);
}

void LevelCompleteScreen::Open() {
    // A second call while open must not start another OpenSequence, which would queue the cards
    // twice and add the experience again.
    if (open()) return;
    GameScreen::Open();
    gameObject()->SetActive(true);
    openSequence_ = StartSequence(OpenSequence());
}

// Reads live values, and is called twice per stat: once for the number on the card and again in
// StatsSequence for the gain. Zero means the stat gets no card.
int LevelCompleteScreen::GetStatsAmount(const std::string& key) {
    const Player* player = Player::I;
    if (key == "health") {
        const PawnHealth* health = player ? player->health.get() : nullptr;
        return health ? static_cast<int>(health->healthPercentage * 100.0f) : 0;
    }
    if (key == "speed") {
        float time = GameManager::I ? GameManager::I->levelCompletedTime : 0.0f;
        return std::max(0, static_cast<int>(time - GameConfig().statsBonusScore));
    }
    if (key == "accuracy") {
        if (!player || player->shotsMade <= 0) return 0;
        // Widened before multiplying, as hits times 100 could overflow an int. 7 hits in 9 shots
        // give 700 / 9 = 77.
        return static_cast<int>(static_cast<long long>(player->shotsHit) * 100 / player->shotsMade);
    }
    static constexpr struct {
        const char* key;
        int Player::*count;
    } KILL_COUNTS[] = {
        {"kill", &Player::kills},         {"brutal", &Player::meleeKills},
        {"sniper", &Player::sniperKills}, {"dance", &Player::legshotKills},
        {"head", &Player::headshotKills}, {"explosive", &Player::explosionKills},
    };
    for (const auto& entry : KILL_COUNTS) {
        if (key == entry.key) return player ? player->*entry.count : 0;
    }
    // A key not listed above counts as one, so its card appears and pays its multiplier once.
    return 1;
}

// Width in experience of one rank, grown from the first by repeated multiplication and cut to a
// whole number at each step. With a first span of 100 and a multiplier of 1.5, ranks 0, 1 and 2
// span 100, 150 and 225.
int LevelCompleteScreen::RankXpSpan(int rank) {
    const QuorvKitGameConfig& config = GameConfig();
    float span = static_cast<float>(config.offersRankupFirstRankXp);
    for (int r = 0; r < rank; ++r) {
        span = std::trunc(span * config.offersRankupRankXpMultiplier);
        // Written as a negated less-than so that NaN also lands here; casting a float of that size
        // to int would be undefined.
        if (!(span < static_cast<float>(std::numeric_limits<int>::max())))
            return std::numeric_limits<int>::max();
        if (span <= 0.0f) return static_cast<int>(span);
    }
    return static_cast<int>(span);
}

// Returns the total experience at which the current rank starts (x) and the next one begins (y),
// by summing the spans of the ranks below. With 100 and 1.5 again, rank 2 starts at 100 + 150 =
// 250 and ends at 250 + 225 = 475. The steps must round as RankXpSpan does, since RaiseSavedRank
// relies on both.
engine::Vector2Int LevelCompleteScreen::GetSurroundingRankXp() {
    const int rank = Save::gameData().currentRank;
    const QuorvKitGameConfig& config = GameConfig();
    constexpr long long MAX = std::numeric_limits<int>::max();
    // Sums in 64 bits and caps at the int maximum, so that high ranks flatten out at the limit
    // rather than wrap to negative.
    long long start = 0;
    float span = static_cast<float>(config.offersRankupFirstRankXp);
    for (int r = 0; r < rank && start < MAX; ++r) {
        start += span < static_cast<float>(MAX) ? static_cast<long long>(span) : MAX;
        span = std::trunc(span * config.offersRankupRankXpMultiplier);
    }
    long long current = span < static_cast<float>(MAX) ? static_cast<long long>(span) : MAX;
    long long next = std::min(start + current, MAX);
    return {static_cast<int>(std::min(start, MAX)), static_cast<int>(next)};
}

// Coins grow in a straight line with the rank: a first reward of 50 and an increment of 25 give
// 100 at rank 2.
int LevelCompleteScreen::GetRankCoinReward() {
    const QuorvKitGameConfig& config = GameConfig();
    return config.offersRankupFirstCoinReward +
           Save::gameData().currentRank * config.offersRankupCoinRewardIncrement;
}

float LevelCompleteScreen::BarPosition() const {
    if (nextRankXp == prevRankXp) return 0.0f;
    // Clamped, so surplus experience still reads as a full bar, and 1 is what the other methods
    // take as the next rank reached. Between 100 and 300, 150 experience gives 0.25.
    return math::Clamp01((static_cast<float>(Save::gameData().currentXp) - prevRankXp) /
                         (nextRankXp - prevRankXp));
}

std::optional<std::vector<LevelCompleteScreen::RankupGearData>> LevelCompleteScreen::ParseRankupGear() {
    const std::string& text =
        GameDebugger::OverrideText(&GameDebugger::offersRankupJSON, GameConfig().offersRankupGear);
    return RemoteTable::ParseArray<RankupGearData>(text, "offersRankupGear", "offersRankupGear",
                                                   [](const nlohmann::json& entry, RankupGearData& data) {
                                                       RemoteTable::Read(entry, "i", data.i);
                                                       RemoteTable::Read(entry, "m", data.m);
                                                   });
}

// Null covers an empty key, an unknown one and gear already unlocked alike, so callers don't offer
// something the player owns.
GearData* LevelCompleteScreen::LockedGear(const std::string& key) {
    if (key.empty() || !AssetManager::I) return nullptr;
    GearData* gear = AssetManager::I->AllGear().Find(key);
    if (!gear) return nullptr;
    for (const std::string& unlocked : Save::itemData().unlockedGear) {
        if (unlocked == key) return nullptr;
    }
    return gear;
}

// Has to run before the rank is raised, as both the coin amount and the table row are taken from
// the rank being completed.
void LevelCompleteScreen::GetCurrentRankReward() {
    rankupGear = ParseRankupGear();
    coinReward = GetRankCoinReward();
    if (!rankupGear) return;
    const int rank = Save::gameData().currentRank;
    const Save::ItemSaveData& items = Save::itemData();
    if (rank >= 0 && rank < static_cast<int>(rankupGear->size())) {
        const RankupGearData& entry = (*rankupGear)[static_cast<std::size_t>(rank)];
        isMysteryBox_ = entry.MysteryBox();
        // Gear the player already has leaves rewardItem as it was, and with none set the rank pays
        // coins.
        if (GearData* gear = LockedGear(entry.Item())) rewardItem = gear;
        return;
    }
    // Ranks beyond the table give a mystery box. With 10 rows, rank 10 is the first of these, as
    // ranks count from zero.
    isMysteryBox_ = true;
    if (!items.skippedMysteryBoxRewards.empty()) {
        skippedRewardSequence = true;
        rewardItem = LockedGear(items.skippedMysteryBoxRewards.front());
    }
}

// Shows in the ring what the bar is leading up to: the loot box, the item's icon or the coin
// amount. The box is tested first because it may also carry a rewardItem, whose icon would
// otherwise be shown instead.
void LevelCompleteScreen::SetupRewardItemIcon() {
    auto showText = [this](bool shown) {
        if (ring.text) ring.text->gameObject()->SetActive(shown);
    };
    auto showIcon = [this](bool shown) {
        if (ring.icon) ring.icon->gameObject()->SetActive(shown);
    };
    if (isMysteryBox_) {
        showText(false);
        showIcon(true);
        if (ring.icon) {
            ItemDisplay::ShowIcon(ring.icon.get(), lootBoxSprite.get());
            if (engine::RectTransform* rect = ring.icon->rectTransform()) {
                rect->SetAnchoredPosition({0.0f, 0.0f});
                rect->transform()->SetLocalRotation(math::Identity);
            }
        }
    } else if (rewardItem) {
        showText(false);
        showIcon(true);
        ItemDisplay::ShowIcon(ring.icon.get(), rewardItem->Icon());
    } else {
        showText(true);
        if (ring.text) ring.text->SetText(engine::Log::Format("{0}<sprite=\"coin\" index=0>", coinReward));
        showIcon(false);
    }
}

engine::Sequence LevelCompleteScreen::OpenSequence() {
    const int finishedLevel = Save::gameData().currentLevel;
    if (isRescued_) {
        co_yield engine::WaitForSeconds(RESCUE_SHOW_DELAY);
        if (rescuedGroup) rescuedGroup->gameObject()->SetActive(true);
        co_yield engine::WaitForSeconds(RESCUE_HIDE_DELAY);
        if (recscueAnimator) recscueAnimator->SetTrigger(AnimHash::HIDE);
        co_yield engine::WaitForSeconds(RESCUE_HIDE_SECONDS);
    } else {
        co_yield engine::WaitForSeconds(OPEN_DELAY);
    }
    StartSequence(ToggleSequence(victory.canvasGroup, 0.0f, 1.0f, VICTORY_FADE_SECONDS));
    StatSound(0);
    if (MusicSystem::I) MusicSystem::I->VictorySound();
    if (victory.levelText)
        victory.levelText->SetText(engine::Log::Format("Level {0} Completed", finishedLevel + 1));
    if (ring.rankText)
        ring.rankText->SetText(engine::Log::Format("Rank {0}", Save::gameData().currentRank + 1));
    if (ring.experienceText) ring.experienceText->SetText(XpText(0));

    engine::Vector2Int surrounding = GetSurroundingRankXp();
    prevRankXp = static_cast<float>(surrounding.x);
    nextRankXp = static_cast<float>(surrounding.y);
    offerAvailable = Player::I && !Player::I->gearFound.empty() && AssetManager::I &&
                     AssetManager::I->AllGear().Find(Player::I->gearFound);
    GetCurrentRankReward();
    SetupRewardItemIcon();
    // startProgress stays here while the cards push currentProgress on; the main bar later sweeps
    // from one to the other.
    startProgress = currentProgress = BarPosition();
    SetFill(ring.progressBarCurrent, currentProgress - BAR_TRAIL_GAP);
    SetFill(ring.progressBarMain, currentProgress);
    if (stats.holder) stats.holder->SetActive(true);
    if (offer.holder) offer.holder->SetActive(false);
    if (ring.holder) ring.holder->SetActive(true);
    if (victory.holder) victory.holder->SetActive(true);

    // statsQueue holds the cards that are free and statsPointsInfo marks the slots that are taken;
    // the card coroutines and this one coordinate through these two and statsIndex.
    for (const engine::Ref<StatsUI>& card : statsObjects) statsQueue.push_back(card);
    statsPointsInfo.assign(statsPoints.size(), false);

    for (const StatsData& entry : statsData) {
        int amount = GetStatsAmount(entry.key);
        if (amount <= 0 || statsQueue.empty()) continue;
        engine::Ref<StatsUI> card = statsQueue.front();
        statsQueue.pop_front();
        if (StatsUI* shown = card.get()) {
            if (shown->statsTitleText) shown->statsTitleText->SetText(entry.title);
            if (shown->statsAmountText) shown->statsAmountText->SetText(engine::Log::Format("{0}", amount));
            if (shown->statsRewardText)
                shown->statsRewardText->SetText(
                    "+" +
                    MathExt::GetNumberWithSuffix(
                        static_cast<double>(entry.rewardMultiplier * static_cast<float>(amount)), 1, false,
                        -1, false, RoundingType::Default) +
                    STAR);
            ItemDisplay::ShowPicture(shown->statsIcon.get(), entry.icon.get());
            ItemDisplay::ShowIcon(shown->statsIconBackground.get(), entry.background.get());
        }
        // Runs on its own while this loop goes on, so several cards can be on the way at once. It
        // returns the card to statsQueue at its end, which is what the wait below looks for.
        StartSequence(StatsSequence(card, entry));
        while (statsQueue.empty()) co_yield nullptr;
        StatSound(1);
        // Cards that no longer get a slot of their own at the start are spaced out by an extra
        // pause.
        if (statsIndex >= static_cast<int>(statsPoints.size()))
            co_yield engine::WaitForSeconds(EXTRA_CARD_WAIT);
    }
    while (statsQueue.size() < statsObjects.size()) co_yield nullptr;

    // All cards are back by now, so their gains are in the save data; the coroutines only change
    // it in memory, and this one write stores it.
    Save::gameData().Save();
    statsSequenceFinished = true;
    // Ends any speed-up left by SkipAnimation, which from here on does nothing because the flag
    // above is set.
    engine::Time::SetTimeScale(1.0f);
    co_yield engine::WaitForSeconds(BAR_WAIT);
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() / BAR_FILL_SECONDS;
        SetFill(ring.progressBarMain, math::Lerp(startProgress, currentProgress, Curves::smooth.Evaluate(t)));
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    // A full bar means the next rank's threshold was met. An ordinary reward comes before the
    // offer, but a mystery box comes after it.
    if (currentProgress >= 1.0f && !isMysteryBox_) {
        rankedUp = true;
        engine::Sequence rankup = RankupSequence();
        co_yield std::move(rankup);
    }
    if (offerAvailable) {
        engine::Sequence offered = OfferSequence();
        co_yield std::move(offered);
    }
    // The box waits for the offer panel to be hidden, which OfferContinueButton does in this case
    // instead of leaving the scene.
    if (currentProgress >= 1.0f && isMysteryBox_) {
        if (offerAvailable) {
            while (offer.holder && offer.holder->activeSelf()) co_yield nullptr;
        }
        engine::Sequence mystery = MysteryRankupSequence();
        co_yield std::move(mystery);
    }
    // The offer panel's own buttons are the way on.
    if (offerAvailable) co_return;
    engine::Ref<engine::CanvasGroup> button = victory.continueButtonCanvasGroup;
    if (!button) co_return;
    button->gameObject()->SetActive(true);
    t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / CONTINUE_FADE_SECONDS;
        button->SetAlpha(t);
        co_yield nullptr;
        // The button can be destroyed during the yield, so the reference is tested before the next
        // use.
        if (!button) co_return;
    }
}

// Carries one card through its life: enter at a slot, move up as slots ahead come free, vanish at
// the last slot, pay out its experience, and return to the queue. Slot n - 1 is the front of the
// row.
engine::Sequence LevelCompleteScreen::StatsSequence(engine::Ref<StatsUI> card, StatsData data) {
    const int k = ++statsIndex;
    const int n = static_cast<int>(statsPoints.size());
    if (!card || n == 0) co_return;
    engine::Animator* cardAnim = card->anim.get();
    auto slotPosition = [this](int slot) {
        engine::RectTransform* point = statsPoints[static_cast<std::size_t>(slot)].get();
        return point ? point->anchoredPosition() : engine::Vector2(0.0f);
    };
    auto place = [&card](engine::Vector2 position) {
        if (card && card->rect) card->rect->SetAnchoredPosition(position);
    };
    if (cardAnim) cardAnim->SetBool(AnimHash::VISIBLE, true);
    int slot = 0;
    if (k < n) {
        // The first n cards line up from the front: with 3 slots, cards 0, 1 and 2 take slots 2, 1
        // and 0. Later ones enter at slot 0.
        slot = n - 1 - k;
        statsPointsInfo[static_cast<std::size_t>(slot)] = true;
        place(slotPosition(slot));
        co_yield engine::WaitForSeconds(CARD_ENTRY_WAIT);
    } else {
        place(slotPosition(0));
    }
    for (int i = slot + 1; i < n; ++i) {
        while (statsPointsInfo[static_cast<std::size_t>(i)]) co_yield nullptr;
        StatSound(4);
        // The next slot is claimed before the old one is let go, with no yield in between, so
        // another card can't see a half-made move.
        statsPointsInfo[static_cast<std::size_t>(i)] = true;
        statsPointsInfo[static_cast<std::size_t>(i - 1)] = false;
        slot = i;
        engine::Vector2 from = card && card->rect ? card->rect->anchoredPosition() : engine::Vector2(0.0f);
        engine::Vector2 to = slotPosition(i);
        float t = 0.0f;
        while (t < 1.0f) {
            t += engine::Time::deltaTime() / CARD_MOVE_SECONDS;
            place(from + (to - from) * math::Clamp01(Curves::smooth.Evaluate(t)));
            co_yield nullptr;
        }
    }
    co_yield engine::WaitForSeconds(CARD_COUNT_WAIT);
    // Only the first card to enter brings in the experience counter, and it waits for that
    // animation before paying out.
    if (k == 0 && ring.experienceAnim) {
        ring.experienceAnim->SetBool(AnimHash::VISIBLE, true);
        engine::Sequence appear = WaitForState(ring.experienceAnim.get(), "Appear");
        co_yield std::move(appear);
    }
    if (card && cardAnim) {
        cardAnim->SetBool(AnimHash::VISIBLE, false);
        engine::Sequence disappear = WaitForState(cardAnim, "Disappear");
        co_yield std::move(disappear);
    }
    // Freed only after the card has vanished; this is what lets the card behind it move up.
    statsPointsInfo[static_cast<std::size_t>(slot)] = false;
    // Tests progress before this card's gain, so the card that fills the bar still makes the ring
    // pop, and the ones after it get the other sound.
    if (currentProgress < 1.0f) {
        StatSound(2);
        if (ring.anim) ring.anim->SetTrigger(AnimHash::POP);
    } else {
        StatSound(3);
    }
    const int previousXp = currentXp;
    const float previousProgress = currentProgress;
    // Cut to whole points: a multiplier of 0.5 on 7 kills gives 3.
    const int gain = static_cast<int>(data.rewardMultiplier * static_cast<float>(GetStatsAmount(data.key)));
    // currentXp is what this run has earned and feeds the text, while the saved total feeds the
    // bar. Both are updated in full before the animation, so the next card starts counting from
    // the right values even if this one is still animating.
    currentXp += gain;
    Save::gameData().currentXp += gain;
    currentProgress = BarPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / XP_COUNT_SECONDS;
        float c = Curves::smooth.Evaluate(t);
        if (ring.experienceText)
            ring.experienceText->SetText(XpText(static_cast<int>(
                math::Lerp(static_cast<float>(previousXp), static_cast<float>(currentXp), c))));
        SetFill(ring.progressBarCurrent, math::Lerp(previousProgress, currentProgress, c));
        co_yield nullptr;
    }
    // Must come last: OpenSequence takes a full queue as the sign that all gains have been added.
    statsQueue.push_back(card);
}

void LevelCompleteScreen::RaiseSavedRank() {
    Save::GameSaveData& game = Save::gameData();
    // One big gain can cross several ranks. With thresholds of 100, 250 and 475, 260 experience
    // lifts rank 0 to rank 2, where 260 < 475 ends the loop.
    while (game.currentXp >= GetSurroundingRankXp().y) {
        // A rank with no width leaves the threshold where it is, so without this exit the loop
        // would never end.
        if (RankXpSpan(game.currentRank) <= 0) {
            engine::Log::Error(
                engine::Log::Format("Rank {0} spans no experience (offersRankupFirstRankXp {1}, "
                                    "offersRankupRankXpMultiplier {2}): "
                                    "no further rank is reached",
                                    game.currentRank + 1, GameConfig().offersRankupFirstRankXp,
                                    GameConfig().offersRankupRankXpMultiplier));
            break;
        }
        ++game.currentRank;
    }
    game.Save();
}

engine::Sequence LevelCompleteScreen::RankUnlockSequence() {
    // Raises and saves the rank before the animation, so leaving during it doesn't lose the rank.
    RaiseSavedRank();
    if (ring.rankText)
        ring.rankText->SetText(engine::Log::Format("Rank {0}", Save::gameData().currentRank + 1));
    if (ring.anim) ring.anim->SetTrigger(AnimHash::UNLOCK);
    engine::Sequence unlock = WaitForState(ring.anim.get(), "Unlock");
    co_yield std::move(unlock);
}

engine::Sequence LevelCompleteScreen::RankupSequence() {
    engine::Sequence unlock = RankUnlockSequence();
    co_yield std::move(unlock);
    if (!rewardItem) {
        Save::gameData().AddMoney(coinReward);
        co_return;
    }
    Save::ItemSaveData& items = Save::itemData();
    items.UnlockGear(rewardItem->key);
    items.Save();
    auto* weapon = dynamic_cast<WeaponData*>(rewardItem);
    if (weapon && Player::I && Player::I->inventory) {
        const auto* combat = dynamic_cast<const PlayerCombatSystem*>(Player::I->combat.get());
        const bool equip = combat && combat->mode == weapon->GetType();
        Player::I->inventory->StoreWeapon(weapon, equip, true);
    }
    if (GameUI::I) {
        if (game::RewardScreen* reward = GameUI::I->RewardScreen())
            reward->ShowReward(rewardItem, false, !offerAvailable, true, 0);
    }
}

engine::Sequence LevelCompleteScreen::MysteryRankupSequence() {
    engine::Sequence unlock = RankUnlockSequence();
    co_yield std::move(unlock);
    if (GameUI::I) {
        if (game::MysteryBoxScreen* box = GameUI::I->MysteryBoxScreen())
            box->ShowMysteryBox(rewardItem, skippedRewardSequence, coinReward, true);
    }
}

engine::Sequence LevelCompleteScreen::OfferSequence() {
    offerGearData =
        AssetManager::I && Player::I ? AssetManager::I->AllGear().Find(Player::I->gearFound) : nullptr;
    co_yield engine::WaitForSeconds(OFFER_DELAY);
    if (SoundManager::I) SoundManager::I->RewardScreenPop(1);
    if (offerGearData) {
        ItemDisplay::ShowIcon(offer.icon.get(), offerGearData->Icon());
        ItemDisplay::ApplyOrientation(offer.rect.get(), offerGearData->UserPanelOrientation());
    }
    keepAdWatch_.Start(*this, this, OFFER_REWARDED_PLACEMENT,
                       [this](bool available) { ShowKeepAvailable(available); });
    if (stats.holder) stats.holder->SetActive(false);
    if (offer.holder) offer.holder->SetActive(true);
    // The way out is held back only when there is an ad to watch; with none, the button starts
    // fading in at once.
    if (Sdk().isRewardedAvailable(OFFER_REWARDED_PLACEMENT))
        co_yield engine::WaitForSeconds(GameConfig().offersKeepOfferContinueButtonDelay);
    engine::Ref<engine::CanvasGroup> button = offer.continueButtonCanvasGroup;
    if (!button) co_return;
    button->gameObject()->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / OFFER_CONTINUE_FADE_SECONDS;
        button->SetAlpha(t);
        co_yield nullptr;
        if (!button) co_return;
    }
}

void LevelCompleteScreen::ShowKeepAvailable(bool available) {
    ItemDisplay::ShowIcon(offer.keepBackground.get(),
                          available ? offer.keepAvailable.get() : offer.keepUnavailable.get());
    if (offer.keepAdIcon) offer.keepAdIcon->color = available ? KEEP_AD_TINT : engine::Color::white();
}

bool LevelCompleteScreen::CanShowMissionScreen() {
    const MissionManager* missions = MissionManager::I;
    if (!missions || !missions->missionsEnabled) return false;
    if (missions->MissionGotCompleted()) return true;
    const int gap = GameConfig().missionsLevelGap;
    // Zero or less turns the periodic showing off and keeps the modulo below from dividing by
    // zero. With a gap of 3, level 6 shows the screen and level 7 doesn't.
    if (gap <= 0) return false;
    return Save::gameData().currentLevel % gap == 0;
}

void LevelCompleteScreen::ContinueToNextLevel() {
    auto* weaponOffer =
        GameUI::I ? dynamic_cast<IRewardOffer*>(GameUI::I->GetScreen(GameScreenType::WeaponOffer)) : nullptr;
    if (weaponOffer && weaponOffer->RewardReady()) {
        weaponOffer->ShowReward();
        return;
    }
    RestartScene(CONTINUE_PLACEMENT);
}

void LevelCompleteScreen::ContinueButton() {
    ClickFeedback();
    MissionsScreen* missions = Missions();
    // A rank-up in this run skips the missions screen. rankedUp is set for ordinary rewards only,
    // not for a mystery box.
    if (rankedUp || !missions || !CanShowMissionScreen()) {
        ContinueToNextLevel();
        return;
    }
    missions->ShowMissions(true, false, &LevelCompleteScreen::ContinueToNextLevel);
}

void LevelCompleteScreen::OfferKeepButton() {
    // The ad's result arrives later, when the screen may already be gone, so the callback holds a
    // Ref and tests it.
    engine::Ref<LevelCompleteScreen> self(this);
    Sdk().showRewarded(OFFER_REWARDED_PLACEMENT, [self](bool success) {
        LevelCompleteScreen* screen = self.get();
        if (!screen) return;
        // On failure the panel stays as it was and only a popup plays, so the player can try again
        // or decline.
        if (!success) {
            if (screen->offer.keepPopupAnim) screen->offer.keepPopupAnim->SetTrigger(AnimHash::APPEAR);
            return;
        }
        GearData* gear = screen->offerGearData;
        if (gear) UnlockOfferedGear(*gear);
        game::RewardScreen* reward = GameUI::I ? GameUI::I->RewardScreen() : nullptr;
        if (!reward) {
            RestartScene("");
            return;
        }
        if (screen->currentProgress >= 1.0f && screen->IsMysteryBox()) {
            // No restart here, since it would drop the mystery box that OpenSequence still has to
            // show.
            reward->ShowReward(gear, false, false, true, 0);
            return;
        }
        MissionsScreen* missions = Missions();
        if (missions && CanShowMissionScreen()) {
            engine::Ref<MissionsScreen> shown(missions);
            reward->ShowReward(gear, false, true, true, 0, [shown] {
                if (MissionsScreen* next = shown.get()) next->ShowMissions(true, false, nullptr);
            });
            return;
        }
        reward->ShowReward(gear, false, true, true, 0);
    });
}

void LevelCompleteScreen::OfferContinueButton() {
    ClickFeedback();
    if (Player::I) {
        Save::ItemSaveData& items = Save::itemData();
        const std::string& key = Player::I->gearFound;
        CollectionExt::AddIfNotContains(items.skippedLootBoxGear, key);
        items.Save();
    }
    if (currentProgress >= 1.0f && isMysteryBox_) {
        // Hiding the panel is the signal OpenSequence waits for before it opens the box;
        // restarting would lose that reward.
        if (offer.holder) offer.holder->SetActive(false);
        return;
    }
    MissionsScreen* missions = Missions();
    if (missions && CanShowMissionScreen()) {
        missions->ShowMissions(true, false, nullptr);
        return;
    }
    RestartScene(NO_THANKS_PLACEMENT);
}

engine::Sequence LevelCompleteScreen::ToggleSequence(engine::Ref<engine::CanvasGroup> target, float from,
                                                     float to, float toggleDuration) {
    if (!target) co_return;
    target->SetAlpha(from);
    float t = 0.0f;
    while (t < 1.0f) {
        // Unscaled time keeps the fade at its normal pace when SkipAnimation has raised the time
        // scale.
        t += engine::Time::unscaledDeltaTime() / toggleDuration;
        target->SetAlpha(math::Lerp(from, to, Curves::easeOut.Evaluate(t)));
        co_yield nullptr;
        if (!target) co_return;
    }
}

void LevelCompleteScreen::SkipAnimation() {
    if (statsSequenceFinished) return;
    // Presses multiply, so a second one before the slow-down ends speeds things up further. Card
    // moves and counts advance by deltaTime, which grows with the scale, so they finish sooner.
    engine::Time::SetTimeScale(engine::Time::timeScale() * SKIP_SPEED_UP);
    StartRoutine(SlowDownSequence());
}

// Brings the speed back to normal bit by bit, never below 1. The step uses scaled time, so the
// faster the game runs, the faster it slows.
engine::Sequence LevelCompleteScreen::SlowDownSequence() {
    while (engine::Time::timeScale() > 1.0f) {
        engine::Time::SetTimeScale(
            std::max(1.0f, engine::Time::timeScale() - SKIP_SLOW_DOWN * engine::Time::deltaTime()));
        co_yield nullptr;
    }
}

}  // namespace game
