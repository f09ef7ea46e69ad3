#pragma once
// The missile-chest game of a pattern. Started by its trigger, it stops the run: the player
// is walked to a fixed point facing the chests and handed a rocket launcher with a row of
// rockets. Each chest a rocket opens draws its prize; the best prize opens the reward
// screen and the game goes on once it closes. Out of rockets with chests closed, the
// player may reload for an advertisement or decline; when every chest is open or the
// player declines, the game ends, the way on opens and the player's own weapons return.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/controls/player_controls.hpp"

namespace game {

class GameScreen;
class IItem;
class IMissileChestWorldUI;
class MissileChestGearPickup;
class MissileChestItem;
class MissileChestProgression;

class MissileChest final : public engine::Component {
  public:
    static constexpr float WALK_END_DISTANCE = 0.5f;  // horizontal metres from the player's point
    static constexpr float WALK_END_PAUSE = 0.5f;
    static constexpr float BEST_PRIZE_POPUP_DELAY = 2.75f;
    static constexpr float END_DELAY_ALL_OPEN = 1.5f;
    static constexpr float END_DELAY_AFTER_REWARD = 1.0f;
    static constexpr float CONTROLS_BACK_DELAY = 0.2f;

    // Authored.
    engine::Ref<MissileChestProgression> progression;
    engine::Ref<IMissileChestWorldUI> worldUI;  // the board and the prize labels
    int maxShots = 3;                           // rockets per row
    engine::Ref<engine::Transform> focusPoint;
    engine::Ref<engine::Transform> playerPoint;
    engine::Ref<MissileChestGearPickup> rocketPickup;
    engine::AssetRef<RangedWeaponData> rocketLauncher;
    engine::WiredEvent disableBlockers;  // when the game ends

    // Run time.
    bool IsActivated = false;
    bool CanOpen = false;
    int AmmoRemaining = 0;
    IItem* BestPrize = nullptr;
    bool ContinueOffered = false;    // out of rockets: the reload and decline buttons are up
    bool prevTutorialState = false;  // the gameplay screen's movement-tutorial flag before the game
    PlayerControls::ControlType prevControlType = PlayerControls::ControlType::Freeform;
    std::vector<engine::Ref<MissileChestItem>> chestItems;
    int tryRowIndex = 0;
    engine::Ref<RangedWeaponData> originalRangedWeapon;
    engine::Ref<GearData> bestPrizeGearToRestore;

    // The chest whose game runs in the current level (from its start until its end has
    // played out), or none.
    static MissileChest* Current();

    void Describe(engine::Fields& f) override;
    void OnDestroy() override;

    // Once per scene load, from the pattern's set-up.
    void Setup();
    // From the trigger; nothing while the game runs.
    void Activate();
    void OnChestItemHit(MissileChestItem* chestItem);
    void ShowChestRewardFor(MissileChestItem* chestItem, IItem* prize, bool isBestReward);
    void ShowBestPrizePopup();
    int GetRemainingChests() const;
    void ShowContinueButtons();
    // After a successful reload advertisement.
    void ReloadAmmo();
    // The player declined a reload.
    void NoThanksDeactivate();
    void Deactivate(float delay);
    void SwitchWeaponToRocketLauncher();
    void RestoreOriginalWeapons();
    void OnGameScreenClosing(GameScreen* gameScreen);
    void OnRewardScreenClosing();

  private:
    // Stops being the level's current chest game, if it still is.
    void ReleaseCurrent();
    engine::Sequence ActivationSequence();
    engine::Sequence BestPrizePopupSequence();
    engine::Sequence ChestRewardSequence(engine::Ref<MissileChestItem> chestItem, IItem* prize,
                                         bool isBestReward);
    engine::Sequence DeactivationSequence(float delay);
};

}  // namespace game
