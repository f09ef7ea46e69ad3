#include "game/ui/hud/missile_chest_world_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/ui/hud/chest_item_world_ui.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_WORLD_UI_REGISTERED =
    engine::ComponentTypes::Register<MissileChestWorldUI>("MissileChestWorldUI");
}  // namespace

void MissileChestWorldUI::Describe(engine::Fields& f) {
    WorldLabels::Describe(f);
    f("bestPrizeIcon", bestPrizeIcon);
    f("bestPrizeCoinsText", bestPrizeCoinsText);
    f("chestRewardTemplate", chestRewardTemplate);
    f("board", board);
}

void MissileChestWorldUI::Awake() {
    SetPartActive(chestRewardTemplate.get(), false);
    SetPartActive(bestPrizeIcon.get(), false);
    SetPartActive(bestPrizeCoinsText.get(), false);
}

void MissileChestWorldUI::PlaceLabels() {
    if (engine::RectTransform* boardRect = board.get()) Place(*boardRect, *transform());
}

void MissileChestWorldUI::SetBestPrize(const IItem* bestPrize) {
    if (!bestPrize) return;
    if (const auto* coin = dynamic_cast<const CoinData*>(bestPrize)) {
        SetBestPrizeCoinAmount(coin->amount);
    } else {
        SetBestPrizeImage(bestPrize->Icon());
    }
}

void MissileChestWorldUI::SetBestPrizeCoinAmount(int amount) {
    if (engine::Text* text = bestPrizeCoinsText.get()) {
        text->SetText(engine::Log::Format(WorldLabels::COIN_FORMAT, amount));
        SetPartActive(text, true);
    }
}

void MissileChestWorldUI::SetBestPrizeImage(engine::Sprite* sprite) {
    if (engine::Image* icon = bestPrizeIcon.get()) {
        ItemDisplay::ShowIcon(icon, sprite);
        SetPartActive(icon, true);
    }
}

ChestItemWorldUI* MissileChestWorldUI::SpawnChestRewardFor(MissileChestItem* chestItem) {
    ChestItemWorldUI* source = chestRewardTemplate.get();
    if (!source || !chestItem) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(source->gameObject(), source->transform()->parent());
    ChestItemWorldUI* label = copy ? copy->GetComponent<ChestItemWorldUI>() : nullptr;
    if (!label) return nullptr;
    copy->SetActive(true);
    label->Follow(chestItem->WorldUiPoint());
    return label;
}

}  // namespace game
