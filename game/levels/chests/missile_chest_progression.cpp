/*
 * Turns two remote ';'-separated lists and the saved count of completed games into one best prize
 * and a pool of coin amounts, then deals them out chest by chest. Setup fills both before the
 * first draw; GetRandomPrize picks between the best prize and coins, and gotBestPrize makes later
 * wins fall back to coins. UnlockBestPrize or SkipPrize then moves the saved count, which decides
 * where the next game starts looking. Prizes travel as raw pointers, with coin prizes kept alive
 * by this component.
 */
#include "game/levels/chests/missile_chest_progression.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/levels/generation/level_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_PROGRESSION_REGISTERED =
    engine::ComponentTypes::Register<MissileChestProgression>("MissileChestProgression");

// Every ';'-separated part, empty ones included.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        // "20;;50" gives "20", "" and "50", and an empty text gives one empty part. The views
        // point into the caller's text, which must outlive them.
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole part as a decimal integer, or nothing.
std::optional<int> ParseWholeNumber(std::string_view part) {
    int value = 0;
    const char* last = part.data() + part.size();
    const auto [end, error] = std::from_chars(part.data(), last, value);
    // from_chars stops at the first character it can't use, so "25x" ends before last and is
    // refused, as is a number too large for int. "-5" is accepted here; GetCoinPrize raises it to
    // 0 later.
    if (part.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

bool IsCoinPrize(const IItem* item) {
    return dynamic_cast<const CoinData*>(item) != nullptr;
}
}  // namespace

void MissileChestProgression::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("chestCoinLoot", chestCoinLoot);
    f("isDebugEnabled", isDebugEnabled);
    f("isDebugEditorOnly", isDebugEditorOnly);
    f("isDebugInstantWin", isDebugInstantWin);
    f("debugCoinAmount", debugCoinAmount);
    f("debugWeaponPrize", debugWeaponPrize);
    f("debugSkinPrize", debugSkinPrize);
}

// Tries four sources in order, each only while BestPrize is still empty: the list from the saved
// position on, non-coin entries anywhere in the list, a random coin entry, and a fixed coin
// amount. Debug overrides come last and replace the result.
void MissileChestProgression::GetBestPrizeFromRemotes() {
    const QuorvKitGameConfig& config = GameConfig();
    BestPrize = nullptr;

    basicCoinPrizes.clear();
    for (std::string_view part : SplitParts(config.chestGameCoinRewards)) {
        if (std::optional<int> amount = ParseWholeNumber(part)) basicCoinPrizes.push_back(*amount);
    }
    if (basicCoinPrizes.empty()) {
        engine::Log::Error("Couldn't parse chestGameCoinRewards", this);
        basicCoinPrizes.push_back(FALLBACK_BASIC_COIN_PRIZE);
    }

    allPrizes.clear();
    for (std::string_view part : SplitParts(config.chestGameBestRewards)) {
        if (std::optional<int> amount = ParseWholeNumber(part)) {
            allPrizes.push_back(GetCoinPrize(*amount));
        } else {
            // A key that finds nothing still takes its place as a null entry. Dropping it would
            // shift the later entries against the saved position, which is an index into this
            // list.
            allPrizes.push_back(AssetManager::I ? AssetManager::I->AllGear().Find(part) : nullptr);
        }
    }

    const int completed = Save::gameData().completedChestGames;
    // With 2 games completed and 4 entries the search starts at index 2. With 4 or more completed
    // the loop doesn't run and the passes below decide.
    for (std::size_t i = static_cast<std::size_t>(std::max(completed, 0)); i < allPrizes.size() && !BestPrize;
         ++i) {
        if (IsItemAvailable(allPrizes[i])) BestPrize = allPrizes[i];
    }
    // Goes back to the start for gear or skins still locked, such as ones passed over when the
    // player declined. Coins are left out, as they are always available and would win over a
    // locked item further on.
    for (std::size_t i = 0; i < allPrizes.size() && !BestPrize; ++i) {
        if (!IsCoinPrize(allPrizes[i]) && IsItemAvailable(allPrizes[i])) BestPrize = allPrizes[i];
    }
    if (!BestPrize) {
        std::vector<IItem*> coins;
        std::copy_if(allPrizes.begin(), allPrizes.end(), std::back_inserter(coins), IsCoinPrize);
        BestPrize = CollectionExt::GetRandomOrDefault(coins);
    }
    if (!BestPrize) BestPrize = GetCoinPrize(FALLBACK_BEST_COIN_PRIZE);

    // Later lines win: an enabled skin override replaces a weapon, and a weapon replaces a coin
    // amount.
    if (DebugSettingsApply()) {
        if (debugCoinAmount.enabled && debugCoinAmount.value > 0)
            BestPrize = GetCoinPrize(debugCoinAmount.value);
        if (debugWeaponPrize.enabled && debugWeaponPrize.value) BestPrize = debugWeaponPrize.value.get();
        if (debugSkinPrize.enabled && debugSkinPrize.value) BestPrize = debugSkinPrize.value.get();
    }
}

// The first two rows (index 0 and 1) each use their own remote chance. From the third row on, a
// shot wins half the time and the row's last rocket always asks for the best prize, so with three
// rockets the first two both miss one time in four.
IItem* MissileChestProgression::GetRandomPrize(int tryRowIndex, int remainingInRow, bool& isBestPrize) {
    isBestPrize = false;
    if (DebugSettingsApply() && isDebugInstantWin) return TryTakeBestPrize(isBestPrize);
    const QuorvKitGameConfig& config = GameConfig();
    if (tryRowIndex == 0 || tryRowIndex == 1) {
        const float chance =
            tryRowIndex == 0 ? config.chestRewardChanceFirstTry : config.chestRewardChanceSecondTry;
        if (engine::Random::value() <= chance) return TryTakeBestPrize(isBestPrize);
        return GetRandomCoinPrize();
    }
    if (remainingInRow == 0 || engine::Random::Range(0, 2) == 0) return TryTakeBestPrize(isBestPrize);
    return GetRandomCoinPrize();
}

IItem* MissileChestProgression::TryTakeBestPrize(bool& isBestPrize) {
    isBestPrize = false;
    if (!gotBestPrize) {
        gotBestPrize = true;
        isBestPrize = true;
        if (BestPrize) return BestPrize;
    }
    return GetRandomCoinPrize();
}

CoinData* MissileChestProgression::GetRandomCoinPrize() {
    if (basicCoinPrizes.empty()) return GetCoinPrize(FALLBACK_BASIC_COIN_PRIZE);
    // The upper bound is exclusive, so the index stays inside the list.
    const int index = engine::Random::Range(0, static_cast<int>(basicCoinPrizes.size()));
    return GetCoinPrize(basicCoinPrizes[static_cast<std::size_t>(index)]);
}

CoinData* MissileChestProgression::GetCoinPrize(int amount) {
    if (amount < 0) {
        // A negative prize would take the player's money away.
        engine::Log::Warning(engine::Log::Format("A missile-chest coin prize of {0} was raised to 0", amount),
                             this);
        amount = 0;
    }
    auto coin = std::make_shared<CoinData>();
    coin->amount = amount;
    // Coins are added and never removed, so the raw pointers in allPrizes and BestPrize stay valid
    // while this component lives. Growth of the vector moves the shared pointers, not the coins.
    coinPrizes_.push_back(std::move(coin));
    return coinPrizes_.back().get();
}

bool MissileChestProgression::IsItemAvailable(const IItem* item) {
    // Makes the null entries of allPrizes pass unchosen.
    if (!item) return false;
    if (IsCoinPrize(item)) return true;
    if (dynamic_cast<const HumanoidSkinData*>(item)) return !Save::itemData().IsSkinUnlocked(item->Key());
    if (dynamic_cast<const GearData*>(item)) return !Save::itemData().IsGearUnlocked(item->Key());
    return false;
}

void MissileChestProgression::UnlockBestPrize(IItem* prize) {
    if (const auto* coin = dynamic_cast<const CoinData*>(prize)) {
        if (LevelManager::I) LevelManager::I->AddCollectedMoney(coin->amount);
    } else if (dynamic_cast<const HumanoidSkinData*>(prize)) {
        Save::itemData().UnlockSkin(prize->Key());
        Save::itemData().Save();
    } else if (dynamic_cast<const GearData*>(prize)) {
        Save::itemData().UnlockGear(prize->Key());
        Save::itemData().Save();
    }
    // The search compares pointers, so a coin made outside the list, such as the fallback, gives
    // -1 and adds just one to the count. With 2 completed and a prize at index 4, max(3, 5) gives
    // 5 and the next game starts after it. A prize found back at index 0 with 4 completed gives
    // max(5, 1) = 5, so progress never moves back.
    const auto found = std::find(allPrizes.begin(), allPrizes.end(), prize);
    const int position = prize && found != allPrizes.end() ? static_cast<int>(found - allPrizes.begin()) : -1;
    Save::GameSaveData& game = Save::gameData();
    game.completedChestGames = std::max(game.completedChestGames + 1, position + 1);
    game.Save();
}

void MissileChestProgression::SkipPrize() {
    Save::GameSaveData& game = Save::gameData();
    // A declined gear or skin stays locked, so the second pass of GetBestPrizeFromRemotes can
    // still offer it later.
    game.completedChestGames += 1;
    game.Save();
}

}  // namespace game
