#include "game/levels/rewards/mystery_box_facade.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/layers.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/shortcuts.hpp"
#include "game/core/records/item.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/core/utilities/game_object_ext.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MYSTERY_BOX_FACADE_REGISTERED =
    engine::ComponentTypes::Register<MysteryBoxFacade>("MysteryBoxFacade");

constexpr float BACKDROP_FADE_SECONDS = 0.5f;
constexpr float REWARD_SCALE_SECONDS = 0.5f;
constexpr float OPEN_SECONDS = 0.5f;  // until the closed box is hidden
constexpr const char* BACKDROP_COLOR_PROPERTY = "_Color";
constexpr const char* REWARD_LAYER = "MysteryReward";
constexpr int START_SOUND = 0;
constexpr int OPEN_SOUND = 1;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void PlayBoxSound(int clip) {
    if (SoundManager::I) SoundManager::I->MysteryBoxStartSound(clip);
}
}  // namespace

void MysteryBoxFacade::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("backdropRenderer", backdropRenderer);
    f("itemHolder", itemHolder);
    f("mysteryBoxObject", mysteryBoxObject);
    f("coinBox", coinBox);
    f("mysteryBoxAnimator", mysteryBoxAnimator);
}

void MysteryBoxFacade::Awake() {
    SetActive(coinBox, false);
}

void MysteryBoxFacade::OnEnable() {
    BackdropFadeIn();
}

void MysteryBoxFacade::BackdropFadeIn() {
    std::shared_ptr<engine::Material> material =
        backdropRenderer ? backdropRenderer->sharedMaterial() : nullptr;
    if (material) {
        const engine::Color color = material->GetColor(BACKDROP_COLOR_PROPERTY);
        engine::Color clear = color;
        clear.a = 0.0f;
        material->SetColor(BACKDROP_COLOR_PROPERTY, clear);
        engine::tween::To<engine::Color>(
            [material] { return material->GetColor(BACKDROP_COLOR_PROPERTY); },
            [material](const engine::Color& value) { material->SetColor(BACKDROP_COLOR_PROPERTY, value); },
            color, BACKDROP_FADE_SECONDS)
            .SetTarget(this);
    }
    PlayBoxSound(START_SOUND);
}

void MysteryBoxFacade::Setup(const IItem* item, bool skippedReward, int coins) {
    if (itemHolder) itemHolder->gameObject()->SetActive(false);
    SetActive(coinBox, false);
    SetActive(mysteryBoxObject, true);
    rewardItem = item;
    skippedRewardSequence = skippedReward;
    coinAmount = coins;
}

void MysteryBoxFacade::OpenMysteryBox() {
    Save::ItemSaveData& items = Save::itemData();
    bool grant = true;
    if (skippedRewardSequence) {
        std::vector<std::string>& skipped = items.skippedMysteryBoxRewards;
        const std::string key = rewardItem ? rewardItem->Key() : std::string();
        auto entry = std::find(skipped.begin(), skipped.end(), key);
        if (entry != skipped.end()) {
            skipped.erase(entry);
        } else {
            // Granting it would hand out a declined reward that was never declined, or one
            // already taken.
            grant = false;
            engine::Log::Warning(
                skipped.empty()
                    ? "No declined mystery-box reward is saved; the box grants nothing"
                    : "The declined mystery-box rewards do not hold " + key + "; the box grants nothing",
                this);
        }
    }
    items.Save();
    CoroutineExt::Restart(openSequence_, this, OpenSequence(grant));
}

engine::Sequence MysteryBoxFacade::OpenSequence(bool grant) {
    if (mysteryBoxAnimator) mysteryBoxAnimator->SetTrigger(AnimHash::EXPLODE);
    PlayBoxSound(OPEN_SOUND);
    if (grant) SpawnReward();
    co_yield engine::WaitForSeconds(OPEN_SECONDS);
    SetActive(mysteryBoxObject, false);
}

void MysteryBoxFacade::SpawnReward() {
    if (!rewardItem) {
        Save::gameData().AddMoney(coinAmount);
        SetActive(coinBox, true);
        return;
    }
    const std::string key = rewardItem->Key();
    GearData* gear = AssetManager::I ? AssetManager::I->AllGear().Find(key) : nullptr;
    if (!gear) {
        engine::Log::Warning(
            "The mystery-box reward " + key + " is no gear of the catalogue; nothing is granted", this);
        return;
    }
    if (gear->equippedPrefab && itemHolder) {
        if (engine::SceneObject* model = engine::Instantiate(gear->equippedPrefab.get(), itemHolder.get())) {
            const Orientation& pose = gear->mysteryRewardOrientation;
            engine::Transform* transform = model->transform();
            transform->SetLocalPosition(pose.offset);
            transform->SetLocalEulerAngles(pose.rotation);
            transform->SetLocalScale(pose.scale);
            const int layer = engine::LayerMask::NameToLayer(REWARD_LAYER);
            if (layer >= 0) GameObjectExt::SetLayerRecursive(model, layer);
        }
    }
    Save::ItemSaveData& items = Save::itemData();
    items.UnlockGear(key);
    auto* weapon = dynamic_cast<WeaponData*>(gear);
    if (weapon && Player::I && Player::I->inventory) {
        const auto* combat = dynamic_cast<const PlayerCombatSystem*>(Player::I->combat.get());
        const bool equip = combat && combat->mode == weapon->GetType();
        Player::I->inventory->StoreWeapon(weapon, equip, true);
    }
    items.Save();
    if (itemHolder) {
        itemHolder->gameObject()->SetActive(true);
        itemHolder->SetLocalScale(engine::Vector3(0.0f));
        engine::tween::Scale(itemHolder.get(), 1.0f, REWARD_SCALE_SECONDS);
    }
}

}  // namespace game
