#pragma once
// The prizes of one missile-chest game: the best prize, taken from the remote list of best
// prizes at the player's saved position in it, and the coin prizes of the other chests.
// Each opened chest draws whether it holds the best prize, with a chance set by the row of
// shots; the best prize is drawn at most once per game, later draws give coins.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "game/combat/loot/loot_drop_preset_data.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class MissileChestProgression final : public engine::Component {
  public:
    static constexpr int FALLBACK_BASIC_COIN_PRIZE = 20;
    static constexpr int FALLBACK_BEST_COIN_PRIZE = 250;
    static constexpr int BASIC_COIN_PRIZE_SLOTS = 10;

    // Authored.
    engine::AssetRef<LootDropPresetData> chestCoinLoot;
    // Designer overrides. This build has no editor, so editor-only settings never apply.
    bool isDebugEnabled = false;
    bool isDebugEditorOnly = true;
    bool isDebugInstantWin = false;
    Optional<int> debugCoinAmount{-1, false};
    Optional<engine::AssetRef<WeaponData>> debugWeaponPrize;
    Optional<engine::AssetRef<HumanoidSkinData>> debugSkinPrize;

    // Run time.
    IItem* BestPrize = nullptr;
    std::vector<int> basicCoinPrizes = std::vector<int>(BASIC_COIN_PRIZE_SLOTS, 0);
    std::vector<IItem*> allPrizes;  // the remote list resolved, an empty entry for a key of nothing
    bool gotBestPrize = false;

    void Describe(engine::Fields& f) override;

    void Setup() { GetBestPrizeFromRemotes(); }
    // Builds the coin amounts, the prize list and the best prize from the remote keys.
    void GetBestPrizeFromRemotes();
    // The prize of one opened chest; remainingInRow counts the rockets left after its shot.
    IItem* GetRandomPrize(int tryRowIndex, int remainingInRow, bool& isBestPrize);
    // The best prize the first time, coins (and isBestPrize false) after that.
    IItem* TryTakeBestPrize(bool& isBestPrize);
    CoinData* GetRandomCoinPrize();
    // A new coin prize; a negative amount gives 0 and is logged.
    CoinData* GetCoinPrize(int amount);
    static bool IsItemAvailable(const IItem* item);
    // Grants the prize and moves the saved progress past it.
    void UnlockBestPrize(IItem* prize);
    // The player declined the rest of the game: the saved progress moves on by one.
    void SkipPrize();

  private:
    bool DebugSettingsApply() const { return isDebugEnabled && !isDebugEditorOnly; }
    std::vector<std::shared_ptr<CoinData>> coinPrizes_;  // owns every coin prize made
};

}  // namespace game
