#include "game/ui/hud/chest_item_world_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_group_fade.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/hud/world_labels.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CHEST_ITEM_WORLD_UI_REGISTERED =
    engine::ComponentTypes::Register<ChestItemWorldUI>("ChestItemWorldUI");
}  // namespace

void ChestItemWorldUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("coinText", coinText);
    f("prizeImage", prizeImage);
    f("canvasGroup", canvasGroup);
    f("bestPrizeParticles", bestPrizeParticles);
}

void ChestItemWorldUI::LateUpdate() {
    engine::Transform* point = worldPoint.get();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (point && rect) WorldLabels::Place(*rect, *point);
}

void ChestItemWorldUI::Follow(engine::Transform* point) {
    worldPoint = point;
    LateUpdate();
}

void ChestItemWorldUI::DisableContent() {
    WorldLabels::SetPartActive(coinText.get(), false);
    WorldLabels::SetPartActive(prizeImage.get(), false);
    SetBestPrizeParticlesActivate(false);
}

void ChestItemWorldUI::SetBestPrizeParticlesActivate(bool active) {
    if (bestPrizeParticles) bestPrizeParticles->SetActive(active);
}

void ChestItemWorldUI::SetCoinAmount(int amount, bool isBestPrize) {
    if (coinText) coinText->SetText(engine::Log::Format(WorldLabels::COIN_FORMAT, amount));
    DisableContent();
    WorldLabels::SetPartActive(coinText.get(), true);
    PlayShowCoins(isBestPrize);
}

void ChestItemWorldUI::PlayShowCoins(bool isBestPrize) {
    PlayShow(isBestPrize);
}

void ChestItemWorldUI::SetPrizeImage(engine::Sprite* sprite, bool isBestPrize) {
    ItemDisplay::ShowIcon(prizeImage.get(), sprite);
    DisableContent();
    WorldLabels::SetPartActive(prizeImage.get(), true);
    PlayShowPrize(isBestPrize);
}

void ChestItemWorldUI::PlayShowPrize(bool isBestPrize) {
    PlayShow(isBestPrize);
}

void ChestItemWorldUI::PlayShow(bool isBestPrize) {
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        engine::tween::Fade(group, 1.0f, SHOW_SECONDS);
    }
    transform()->SetLocalScale(engine::Vector3(0.0f));
    engine::tween::Scale(transform(), 1.0f, SHOW_SECONDS);
    if (isBestPrize) SetBestPrizeParticlesActivate(true);
}

}  // namespace game
