/*
 * Runs a shooting game in which the player has maxShots rockets to open chests for prizes. Setup
 * gathers the chests under the object; Activate starts a sequence that takes the controls, swaps
 * the weapon and walks the player into place before chests may open. OnChestItemHit then asks for
 * a prize per hit and leads to the reward popup, the reload offer or Deactivate. The closing
 * sequence puts back the control type, tutorial flag and ranged weapon that activation saved, so
 * the two sequences must stay matched. IsActivated marks the running game, while the level
 * manager's entry lasts until the weapons are restored.
 */
#include "game/levels/chests/missile_chest.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/chests/i_chest_item_world_ui.hpp"
#include "game/levels/chests/i_missile_chest_screen.hpp"
#include "game/levels/chests/i_missile_chest_world_ui.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/chests/missile_chest_progression.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/pickups/missile_chest_gear_pickup.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
// The value is never read; the initialiser matters for its side effect, registering the component
// at program start.
[[maybe_unused]] const bool MISSILE_CHEST_REGISTERED =
    engine::ComponentTypes::Register<MissileChest>("MissileChest");

PlayerControls* Controls() {
    return Player::I ? Player::I->controls.get() : nullptr;
}

void SetControlsOn(bool on) {
    if (PlayerControls* controls = Controls()) controls->SetEnabled(on);
}

void SetPlayerVisible(bool visible) {
    if (Player::I) Player::I->isVisibleForPawnDetectors = visible;
}

IMissileChestScreen* Screen() {
    return IMissileChestScreen::Current();
}
}  // namespace

MissileChest* MissileChest::Current() {
    return LevelManager::I ? LevelManager::I->ActiveMissileChest.get() : nullptr;
}

// Clears the entry only while it still names this game, so closing or destroying this one cannot
// drop another that registered itself since.
void MissileChest::ReleaseCurrent() {
    if (Current() == this) LevelManager::I->ActiveMissileChest = nullptr;
}

void MissileChest::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("progression", progression);
    f("worldUI", worldUI);
    f("maxShots", maxShots);
    f("focusPoint", focusPoint);
    f("playerPoint", playerPoint);
    f("rocketPickup", rocketPickup);
    f("rocketLauncher", rocketLauncher);
    f("disableBlockers", disableBlockers);
}

// Withdraws the event handler and the level manager's entry, which both refer to this object, even
// if it is destroyed in the middle of a game.
void MissileChest::OnDestroy() {
    if (EventManager::initialized())
        EventManager::UI().OnGameScreenClosing.Remove(this, &MissileChest::OnGameScreenClosing);
    ReleaseCurrent();
}

void MissileChest::Setup() {
    chestItems.clear();
    for (MissileChestItem* item : gameObject()->GetComponentsInChildren<MissileChestItem>(true)) {
        item->SetupChestItem(this);
        chestItems.push_back(item);
    }
    if (MissileChestProgression* prizes = progression.get()) {
        prizes->GetBestPrizeFromRemotes();
        BestPrize = prizes->BestPrize;
    }
    if (IMissileChestWorldUI* board = worldUI.get()) board->SetBestPrize(BestPrize);
    if (EventManager::initialized())
        EventManager::UI().OnGameScreenClosing.Add(this, &MissileChest::OnGameScreenClosing);
    if (rocketPickup) rocketPickup->Setup(rocketLauncher.get());
}

void MissileChest::Activate() {
    if (IsActivated) return;
    IsActivated = true;
    if (LevelManager::I) LevelManager::I->ActiveMissileChest = this;
    tryRowIndex = 0;
    StartSequence(ActivationSequence());
}

engine::Sequence MissileChest::ActivationSequence() {
    for (const engine::Ref<MissileChestItem>& item : chestItems) {
        if (item) item->OnActivateChestGame();
    }
    // The takeover waits until the player's detector holds no target. A missing player or detector
    // also ends the wait, which is why the player is tested again below.
    co_yield engine::WaitUntil(
        [] { return !Player::I || !Player::I->playerDetector || !Player::I->playerDetector->targetPawn; });
    Player* player = Player::I;
    if (!player) co_return;

    SetControlsOn(false);
    SetPlayerVisible(false);
    SwitchWeaponToRocketLauncher();
    if (PlayerControls* controls = Controls()) controls->inputVec = engine::Vector3{0.0f};
    player->SetFocusPoint(focusPoint.get());
    if (IMissileChestScreen* screen = Screen()) {
        // Read before it is overwritten, because DeactivationSequence writes this value back;
        // prevControlType below follows the same order.
        prevTutorialState = screen->MovementTutorialBlocked();
        screen->SetMovementTutorialBlocked(true);
        screen->DisableMoveJoystick();
    }
    AmmoRemaining = maxShots;

    co_yield Player::WalkTo(playerPoint, WALK_END_DISTANCE);

    Trash::Clear();
    SetPlayerVisible(true);
    co_yield engine::WaitForSeconds(WALK_END_PAUSE);

    CanOpen = true;
    SetControlsOn(true);
    if (PlayerControls* controls = Controls()) {
        prevControlType = controls->currentControlType;
        controls->SetControlType(PlayerControls::ControlType::MissileChest);
    }
    if (IMissileChestScreen* screen = Screen()) {
        // A row left spent by an earlier game in this scene must not show.
        screen->SetRemainingAmmo(AmmoRemaining);
        screen->ShowMissileChest();
        screen->ShowHealthBar(false);
    }
}

void MissileChest::OnChestItemHit(MissileChestItem* chestItem) {
    // The shot is taken off before the draw, so GetRandomPrize receives what is left after this
    // hit: with maxShots at 3, the first hit passes 2 and the third passes 0.
    AmmoRemaining -= 1;
    if (IMissileChestScreen* screen = Screen()) screen->SetRemainingAmmo(AmmoRemaining);
    bool isBest = false;
    MissileChestProgression* prizes = progression.get();
    IItem* prize = prizes ? prizes->GetRandomPrize(tryRowIndex, AmmoRemaining, isBest) : nullptr;
    // The best prize leaves early: no chest may open while its popup is due, and the checks for
    // the end of the game wait for OnRewardScreenClosing. A coin prize is not flown to the counter
    // on this path; the popup receives the amount.
    if (prizes && isBest) {
        CanOpen = false;
        SetPlayerVisible(false);
        ShowChestRewardFor(chestItem, prize, true);
        prizes->UnlockBestPrize(prize);
        ShowBestPrizePopup();
        return;
    }
    if (const auto* coin = dynamic_cast<const CoinData*>(prize)) {
        if (SoundManager::I) SoundManager::I->ChestGameCoin();
        // The coins belong to this level's run, not to the saved money; without the screen's
        // counter they are paid at once.
        IMissileChestScreen* screen = Screen();
        if (!screen || !screen->FlyCoinsToCounter(coin->amount, chestItem->WorldUiPoint())) {
            if (LevelManager::I) LevelManager::I->AddCollectedMoney(coin->amount);
        }
    }
    ShowChestRewardFor(chestItem, prize, false);
    // Tested before the ammo, so a last shot that opens the last chest ends the game instead of
    // offering a reload.
    if (GetRemainingChests() == 0) {
        Deactivate(END_DELAY_ALL_OPEN);
    } else if (AmmoRemaining <= 0) {
        ShowContinueButtons();
    }
}

void MissileChest::ShowChestRewardFor(MissileChestItem* chestItem, IItem* prize, bool isBestReward) {
    StartSequence(ChestRewardSequence(chestItem, prize, isBestReward));
}

// The chest is held as a Ref because it may be destroyed before the sequence resumes; in that case
// no label is made.
engine::Sequence MissileChest::ChestRewardSequence(engine::Ref<MissileChestItem> chestItem, IItem* prize,
                                                   bool isBestReward) {
    co_yield nullptr;
    IMissileChestWorldUI* board = worldUI.get();
    if (!prize) co_return;
    IChestItemWorldUI* label = board && chestItem ? board->SpawnChestRewardFor(chestItem.get()) : nullptr;
    if (const auto* coin = dynamic_cast<const CoinData*>(prize)) {
        if (label) label->SetCoinAmount(coin->amount, isBestReward);
        co_return;
    }
    if (label) label->SetPrizeImage(prize->Icon(), isBestReward);
    // Gear is noted even when there is no label, since RestoreOriginalWeapons stores it at the end
    // if it is a weapon. A later gear prize replaces an earlier one.
    if (auto* gear = dynamic_cast<GearData*>(prize)) bestPrizeGearToRestore = gear;
}

void MissileChest::ShowBestPrizePopup() {
    if (SoundManager::I) SoundManager::I->LootBoxOpen(gameObject(), 0);
    SetPlayerVisible(false);
    StartSequence(BestPrizePopupSequence());
}

// Shows the BestPrize chosen in Setup. Coins are passed as a null item with their amount, anything
// else as the item with amount 0.
engine::Sequence MissileChest::BestPrizePopupSequence() {
    co_yield engine::WaitForSeconds(BEST_PRIZE_POPUP_DELAY);
    IGameScreens* screens = IGameScreens::Current();
    const auto* coin = dynamic_cast<const CoinData*>(BestPrize);
    const IItem* item = coin ? nullptr : BestPrize;
    // The screens report a missing reward screen themselves.
    if (screens)
        screens->ShowReward(item, false, false, true, coin ? coin->amount : 0);
    else
        engine::Log::Error("No reward screen to show a reward on");
}

// Empty references, such as those to destroyed chests, do not count as closed, so they cannot keep
// the game from ending.
int MissileChest::GetRemainingChests() const {
    int closed = 0;
    for (const engine::Ref<MissileChestItem>& item : chestItems) {
        if (item && !item->IsOpen) ++closed;
    }
    return closed;
}

void MissileChest::ShowContinueButtons() {
    ContinueOffered = true;
    SetPlayerVisible(false);
    if (IMissileChestScreen* screen = Screen()) screen->ShowContinueButtons();
}

// Refills the shots and moves on one row. With maxShots at 3, the first reload takes tryRowIndex
// from 0 to 1, and the next hit draws with row 1 and 2 shots left.
void MissileChest::ReloadAmmo() {
    AmmoRemaining = maxShots;
    tryRowIndex += 1;
    SetPlayerVisible(true);
    ContinueOffered = false;
    if (IMissileChestScreen* screen = Screen()) {
        screen->SetRemainingAmmo(maxShots);
        screen->HideContinueButtons();
    }
}

void MissileChest::NoThanksDeactivate() {
    if (MissileChestProgression* prizes = progression.get()) prizes->SkipPrize();
    Deactivate(0.0f);
}

// IsActivated drops at once, not after the delay, so a second call or a reward screen closing
// meanwhile cannot start another closing sequence.
void MissileChest::Deactivate(float delay) {
    if (!IsActivated) return;
    IsActivated = false;
    CanOpen = false;
    StartSequence(DeactivationSequence(delay));
}

engine::Sequence MissileChest::DeactivationSequence(float delay) {
    co_yield engine::WaitForSeconds(delay);
    for (const engine::Ref<MissileChestItem>& item : chestItems) {
        if (item) item->OnDeactivateChestGame();
    }
    SetPlayerVisible(true);
    if (Player::I) Player::I->ClearFocusPoint();
    // Controls stay off while their type changes and the weapons are swapped back, and return only
    // after CONTROLS_BACK_DELAY.
    SetControlsOn(false);
    if (PlayerControls* controls = Controls()) controls->SetControlType(prevControlType);
    if (IMissileChestScreen* screen = Screen()) screen->SetMovementTutorialBlocked(prevTutorialState);
    disableBlockers.Invoke();
    ContinueOffered = false;
    if (IMissileChestScreen* screen = Screen()) {
        screen->HideMissileChest();
        screen->ShowHealthBar(true);
    }
    RestoreOriginalWeapons();
    ReleaseCurrent();
    co_yield engine::WaitForSeconds(CONTROLS_BACK_DELAY);
    SetControlsOn(true);
}

void MissileChest::SwitchWeaponToRocketLauncher() {
    Player* player = Player::I;
    if (!player) return;
    // Must be read before the pickup is entered, so that it holds the weapon the player brought
    // along. Null means there was none, and RestoreOriginalWeapons then clears the ranged slot.
    originalRangedWeapon = player->inventory ? player->inventory->storedRangedWeapon.get() : nullptr;
    if (rocketPickup) rocketPickup->Enter(player);
}

void MissileChest::RestoreOriginalWeapons() {
    Player* player = Player::I;
    PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    if (!inventory) return;
    PlayerCombatSystem* combat = player->playerCombat.get();
    if (originalRangedWeapon) {
        inventory->StoreWeapon(originalRangedWeapon.get(), true, false);
    } else {
        inventory->ClearWeapon(CombatType::Ranged);
        if (combat && combat->mode != CombatType::Melee) combat->SetCombatMode(CombatType::Melee, true);
    }
    // Stored after the original weapon, so the prize has the last word on its slot. It is equipped
    // only if its type matches the combat mode at this point: a ranged prize won by a player now
    // in melee is stored without being equipped.
    if (auto* weapon = dynamic_cast<WeaponData*>(bestPrizeGearToRestore.get())) {
        const bool equip = combat && weapon->GetType() == combat->mode;
        inventory->StoreWeapon(weapon, equip, true);
    }
}

// Hears every closing screen from Setup until destruction, so it lets only the reward screen
// through.
void MissileChest::OnGameScreenClosing(GameScreen* gameScreen) {
    const IGameScreens* screens = IGameScreens::Current();
    if (gameScreen && screens && screens->TypeOf(*gameScreen) == GameScreenType::Reward)
        OnRewardScreenClosing();
}

// Makes the checks OnChestItemHit put off for the best prize, in the same order. With closed
// chests and shots both left, play simply goes on. The IsActivated test ignores reward screens
// that close while no game runs here.
void MissileChest::OnRewardScreenClosing() {
    if (!IsActivated) return;
    CanOpen = true;
    SetPlayerVisible(true);
    if (GetRemainingChests() == 0) {
        Deactivate(END_DELAY_AFTER_REWARD);
    } else if (AmmoRemaining <= 0) {
        ShowContinueButtons();
    }
}

}  // namespace game
