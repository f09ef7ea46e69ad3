#include "game/levels/checkpoints/checkpoint.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/services/i_gameplay_hud.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/trash.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/random_ext.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CHECKPOINT_REGISTERED =
    engine::ComponentTypes::Register<Checkpoint>("Checkpoint") &&
    engine::Operations::Register<Checkpoint>("Checkpoint", {
                                                               {"SelectItem", &Checkpoint::SelectItem},
                                                               {"Deactivate", &Checkpoint::Deactivate},
                                                           });

PlayerControls* PlayerControlsOf(Player* player) {
    return player ? player->controls.get() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string StoredRangedKey() {
    const PawnInventory* inventory = Player::I ? Player::I->inventory.get() : nullptr;
    return inventory && inventory->storedRangedWeapon ? inventory->storedRangedWeapon->key : std::string();
}

bool IsRangedWeapon(const std::string& key) {
    return AssetManager::I && AssetManager::I->AllRangedWeapons().Contains(key);
}
}  // namespace

void Checkpoint::CheckpointItem::Describe(engine::Fields& f) {
    f("holder", holder);
    f("pivot", pivot);
    f("titleText", titleText);
    f("button", button);
    f("buttonText", buttonText);
    f("buttonPopupText", buttonPopupText);
    f("buttonPopupAnim", buttonPopupAnim);
}

void Checkpoint::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("focusPoint", focusPoint);
    f("playerPoint", playerPoint);
    f("canvasGroup", canvasGroup);
    f("firstSlotBluePanel", firstSlotBluePanel);
    f("secondSlotBluePanel", secondSlotBluePanel);
    f("thirdSlotBluePanel", thirdSlotBluePanel);
    f("firstSlotOrangePanel", firstSlotOrangePanel);
    f("secondSlotOrangePanel", secondSlotOrangePanel);
    f("thirdSlotOrangePanel", thirdSlotOrangePanel);
    f("firstSlotUpgradeText", firstSlotUpgradeText);
    f("secondSlotUpgradeText", secondSlotUpgradeText);
    f("thirdSlotUpgradeText", thirdSlotUpgradeText);
    f("damagePrefab", damagePrefab);
    f("healthPrefab", healthPrefab);
    f("luckPrefab", luckPrefab);
    f("armorPrefab", armorPrefab);
    f("damageOrientation", damageOrientation);
    f("healthOrientation", healthOrientation);
    f("luckOrientation", luckOrientation);
    f("armorOrientation", armorOrientation);
    f("damageIcon", damageIcon);
    f("healthIcon", healthIcon);
    f("luckIcon", luckIcon);
    f("armorIcon", armorIcon);
    f("items", items);
    f("onDeactivate", onDeactivate);
    f("onSpawn", onSpawn);
}

void Checkpoint::Setup(int checkpointIndex, Pattern* owner) {
    index = checkpointIndex;
    pattern = owner;
    if (canvasGroup) canvasGroup->interactable = false;
    if (LevelManager::I && LevelManager::I->currentLevel)
        LevelManager::I->currentLevel->checkpoints.push_back(this);
}

void Checkpoint::PlayerSpawned() {
    onSpawn.Invoke();
}

void Checkpoint::SetSlotLook(std::size_t slot, bool blue, bool coinLabel) {
    const std::array<engine::Ref<engine::SceneObject>*, CARD_COUNT> bluePanels = {
        &firstSlotBluePanel, &secondSlotBluePanel, &thirdSlotBluePanel};
    const std::array<engine::Ref<engine::SceneObject>*, CARD_COUNT> orangePanels = {
        &firstSlotOrangePanel, &secondSlotOrangePanel, &thirdSlotOrangePanel};
    const std::array<engine::Ref<engine::Text>*, CARD_COUNT> coinLabels = {
        &firstSlotUpgradeText, &secondSlotUpgradeText, &thirdSlotUpgradeText};
    SetActive(*bluePanels[slot], blue);
    SetActive(*orangePanels[slot], !blue);
    if (*coinLabels[slot]) {
        (*coinLabels[slot])->gameObject()->SetActive(coinLabel);
        (*coinLabels[slot])->SetText(std::to_string(GameConfig().checkpointCoinOffer));
    }
}

std::string Checkpoint::PickFreeWeapon(const std::string& trialKey, const std::string& carriedKey) const {
    if (!AssetManager::I || !AssetManager::I->AllShopItems()) return {};
    const Save::ItemSaveData& unlocks = Save::itemData();
    std::vector<std::string> candidates;
    for (const ShopItemData& entry : *AssetManager::I->AllShopItems()) {
        if (entry.k == carriedKey || !IsRangedWeapon(entry.k)) continue;
        const bool trial = !trialKey.empty() && trialKey != carriedKey && entry.k == trialKey;
        if (trial || unlocks.IsGearUnlocked(entry.k)) candidates.push_back(entry.k);
    }
    return CollectionExt::GetRandomOrDefault(candidates);
}

std::string Checkpoint::PickLockedWeapon(const std::string& carriedKey, const std::string& freeKey) const {
    if (!AssetManager::I || !AssetManager::I->AllCheckpointItems()) return {};
    const Save::ItemSaveData& unlocks = Save::itemData();
    std::vector<std::string> candidates;
    for (const std::string& key : *AssetManager::I->AllCheckpointItems()) {
        if (IsRangedWeapon(key) && !unlocks.IsGearUnlocked(key) && key != carriedKey && key != freeKey)
            candidates.push_back(key);
    }
    if (candidates.empty()) return {};
    const int count = static_cast<int>(candidates.size());
    const int at = ((Save::gameData().overallCheckpoint % count) + count) % count;
    return candidates[static_cast<std::size_t>(at)];
}

void Checkpoint::RefreshItems() {
    const RandomExt::SeededScope seeded((Save::gameData().currentLevel + 1) * (index + 1));
    itemsCollectable = 0;
    itemData.assign(CARD_COUNT, CheckpointItemData{});

    const Player* player = Player::I;
    const std::string trialKey =
        player && player->rangedWeaponOverride ? player->rangedWeaponOverride->key : std::string();
    const std::string carriedKey = StoredRangedKey();

    std::string freeKey;
    if (!availableWeaponNotFound) freeKey = PickFreeWeapon(trialKey, carriedKey);
    if (!freeKey.empty()) {
        itemData[0].key = freeKey;
        itemData[0].price = -1;
        SetSlotLook(0, true, false);
    } else {
        itemData[0].key = COINS_KEY;
        availableWeaponNotFound = true;
        SetSlotLook(0, false, true);
    }

    itemData[1].key = COINS_KEY;
    SetSlotLook(1, false, true);

    if (getOutItemKey.empty()) getOutItemKey = PickLockedWeapon(carriedKey, itemData[0].key);
    itemData[2].key = getOutItemKey.empty() ? std::string(COINS_KEY) : getOutItemKey;
    itemData[2].isOverride = true;
    SetSlotLook(2, false, getOutItemKey.empty());

    for (CheckpointItemData& data : itemData) {
        if (data.key == COINS_KEY) {
            data.title = COINS_KEY;
            data.prefab = luckPrefab.get();
        } else if (data.key == DAMAGE_KEY) {
            data.title = DAMAGE_KEY;
            data.prefab = damagePrefab.get();
        } else if (data.key == LUCK_KEY) {
            data.title = LUCK_KEY;
            data.prefab = luckPrefab.get();
        } else if (data.key == HEALTH_KEY) {
            data.title = HEALTH_KEY;
            data.prefab = healthPrefab.get();
        } else if (GearData* gear = AssetManager::I ? AssetManager::I->AllGear().Find(data.key) : nullptr) {
            data.gear = gear;
            data.title = gear->titleText;
            data.prefab = gear->equippedPrefab.get();
        }
        if (data.isCollectable) ++itemsCollectable;
    }
    for (std::size_t slot = 0; slot < itemData.size() && slot < items.size(); ++slot) ShowCard(slot);
}

void Checkpoint::ShowCard(std::size_t slot) {
    const CheckpointItemData& data = itemData[slot];
    const CheckpointItem& card = items[slot];
    SetText(card.titleText, data.title);
    if (data.price > 0) {
        SetText(card.buttonText, std::to_string(data.price) + "<sprite=\"Coin\" index=0>");
    } else if (data.price < 0) {
        SetText(card.buttonText, "Use");
    } else {
        SetText(card.buttonText, std::string(data.gear ? "Try" : "Get") + "<sprite=\"AdYellow\" index=0>");
    }
    engine::Transform* pivot = card.pivot.get();
    if (!pivot) return;
    for (int child = pivot->childCount() - 1; child >= 0; --child)
        engine::Destroy(pivot->GetChild(child)->gameObject());
    if (!data.prefab) return;
    engine::SceneObject* model = engine::Instantiate(data.prefab, pivot);
    if (!model || !data.gear) return;
    const Orientation& pose = data.gear->checkpointOrientation;
    model->transform()->SetLocalScale(pose.scale);
    model->transform()->SetLocalPosition(pose.offset);
    model->transform()->SetLocalEulerAngles(pose.rotation);
}

void Checkpoint::Activate() {
    if (active || Save::gameData().currentCheckpoint >= index) return;
    active = true;
    StartSequence(ActivateSequence());
}

engine::Sequence Checkpoint::ActivateSequence() {
    // A fight in progress is let finish first.
    while (Player::I && Player::I->playerDetector && Player::I->playerDetector->targetPawn) co_yield nullptr;

    Save::GameSaveData& progress = Save::gameData();
    if (progress.currentCheckpoint < index) ++progress.overallCheckpoint;
    LevelManager* levels = LevelManager::I;
    const int collected = levels ? levels->moneyCollected : 0;
    if (MissionManager::I) MissionManager::I->AdvanceMission("coins", collected);
    EventManager::checkpointEvent().Invoke();
    progress.currentCheckpoint = index;
    progress.levelMoney = levels ? levels->GetLevelMoney() : progress.levelMoney + collected;
    progress.AddMoney(collected);
    if (levels) levels->moneyCollected = 0;

    if (PlayerControls* controls = PlayerControlsOf(Player::I)) {
        controls->SetEnabled(false);
        controls->inputVec = engine::Vector3(0.0f);
    }
    if (Player::I) Player::I->SetFocusPoint(focusPoint.get());
    if (canvasGroup) canvasGroup->interactable = true;
    if (IGameplayHud* hud = CurrentGameplayHud()) {
        prevTutorialState = hud->MovementTutorialBlocked();
        hud->SetMovementTutorialBlocked(true);
        hud->DisableMoveJoystick();
        hud->ActivateCheckpoint();
    }

    co_yield Player::WalkTo(playerPoint, PLAYER_POINT_REACHED);
    Trash::Clear();
    if (canvasGroup) canvasGroup->interactable = true;
}

void Checkpoint::SelectItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(itemData.size())) return;
    const auto slot = static_cast<std::size_t>(itemIndex);
    const int price = itemData[slot].price;
    if (price > 0) {
        Save::GameSaveData& progress = Save::gameData();
        if (progress.money < price) {
            ShowPopup(slot, NOT_ENOUGH_COINS);
            return;
        }
        progress.AddMoney(-price);
        Grant(slot, false);
    } else if (price == 0) {
        engine::Ref<Checkpoint> self = this;
        engine::Engine::Current().GetSystem<engine::QuorvKit>().showRewarded(
            ITEM_AD_PLACEMENT, [self, slot](bool success) {
                if (!self) return;
                if (success) {
                    self->Grant(slot, true);
                } else {
                    self->ShowPopup(slot, AD_UNAVAILABLE);
                }
            });
    } else {
        Grant(slot, false);
    }
}

void Checkpoint::ShowPopup(std::size_t slot, const char* text) {
    if (slot >= items.size()) return;
    SetText(items[slot].buttonPopupText, text);
    if (items[slot].buttonPopupAnim) items[slot].buttonPopupAnim->SetTrigger(AnimHash::APPEAR);
}

void Checkpoint::Grant(std::size_t slot, bool forAd) {
    if (slot >= itemData.size()) return;
    const CheckpointItemData data = itemData[slot];
    Save::GameSaveData& progress = Save::gameData();
    IGameScreens* rewards = IGameScreens::Current();
    if (data.key == COINS_KEY) {
        progress.AddMoney(GameConfig().checkpointCoinOffer);
        // The coin card shows the luck visuals throughout.
        if (rewards) rewards->ShowRewardCard(LUCK_KEY, luckIcon.get(), luckOrientation, false, false);
    } else if (data.key == DAMAGE_KEY) {
        progress.IncreaseDamageMultiplier();
        if (rewards) rewards->ShowRewardCard(DAMAGE_KEY, damageIcon.get(), damageOrientation, false, false);
    } else if (data.key == HEALTH_KEY) {
        progress.IncreaseHealthMultiplier();
        // The upgrade counts at once: the live player takes the new maximum, healed to it.
        if (Player::I && Player::I->health)
            Player::I->health->SetMaxHealthMultiplier(progress.GetHealthMultiplier(), true);
        if (rewards) rewards->ShowRewardCard(HEALTH_KEY, healthIcon.get(), healthOrientation, false, false);
    } else if (data.key == LUCK_KEY) {
        progress.IncreaseLuckMultiplier();
        if (rewards) rewards->ShowRewardCard(LUCK_KEY, luckIcon.get(), luckOrientation, false, false);
    } else if (auto* weapon = dynamic_cast<WeaponData*>(data.gear)) {
        if (Player::I && Player::I->inventory) {
            const PlayerCombatSystem* combat = Player::I->playerCombat.get();
            const bool equip = combat && combat->mode == weapon->GetType();
            Player::I->inventory->StoreWeapon(weapon, equip, true, false);
        }
        if (data.isCollectable || !gearSwitched) {
            gearSwitched = true;
            if (rewards) rewards->ShowReward(weapon, false, false, true, 0);
        }
    }
    if (forAd && !watchedAd) {
        watchedAd = true;
        if (IGameplayHud* hud = CurrentGameplayHud()) hud->ShowCheckpointContinueButton();
    }
    if (data.isCollectable) {
        ++itemsCollected;
        if (slot < items.size() && items[slot].holder) items[slot].holder->gameObject()->SetActive(false);
    }
    if (data.isOverride && Player::I)
        Player::I->rangedWeaponOverride = dynamic_cast<RangedWeaponData*>(data.gear);
    RefreshItems();
    if (itemsCollectable >= static_cast<int>(itemData.size()) && itemsCollected >= itemsCollectable)
        StartSequence(ContinueSequence());
}

engine::Sequence Checkpoint::ContinueSequence() {
    co_yield engine::WaitForSeconds(ALL_TAKEN_CONTINUE_DELAY);
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->CheckpointContinue(this);
}

void Checkpoint::Deactivate() {
    deactivated = true;
    if (PlayerControls* controls = PlayerControlsOf(Player::I)) controls->SetEnabled(true);
    if (Player::I) Player::I->ClearFocusPoint();
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->SetMovementTutorialBlocked(prevTutorialState);
    const Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    const int saved = Save::gameData().currentCheckpoint;
    if (level && saved >= 0 && saved < static_cast<int>(level->checkpoints.size())) {
        if (Checkpoint* next = level->checkpoints[static_cast<std::size_t>(saved)].get())
            next->RefreshItems();
    }
    onDeactivate.Invoke();
    if (canvasGroup) canvasGroup->interactable = false;
}

int Checkpoint::GetUpgradePrice(UpgradeType type) const {
    const QuorvKitGameConfig& config = GameConfig();
    const Save::GameSaveData& progress = Save::gameData();
    int initial = 0;
    float increment = 0.0f;
    int bought = 0;
    switch (type) {
        case UpgradeType::Damage:
            initial = config.upgradesDamagePriceInitial;
            increment = config.upgradesDamagePriceIncrement;
            bought = progress.damageUpgrades;
            break;
        case UpgradeType::Luck:
            initial = config.upgradesLuckPriceInitial;
            increment = config.upgradesLuckPriceIncrement;
            bought = progress.luckUpgrades;
            break;
        case UpgradeType::Health:
            initial = config.upgradesHealthPriceInitial;
            increment = config.upgradesHealthPriceIncrement;
            bought = progress.healthUpgrades;
            break;
        default:
            return 0;
    }
    const float exponent = static_cast<float>(std::min(bought, config.upgradesCapPriceAtUpgrade));
    const int price =
        static_cast<int>(std::nearbyint(std::pow(increment, exponent) * static_cast<float>(initial)));
    return progress.money < price ? 0 : price;
}

}  // namespace game
