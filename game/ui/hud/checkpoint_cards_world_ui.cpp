#include "game/ui/hud/checkpoint_cards_world_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CHECKPOINT_CARDS_WORLD_UI_REGISTERED =
    engine::ComponentTypes::Register<CheckpointCardsWorldUI>("CheckpointCardsWorldUI");
}  // namespace

void CheckpointCardsWorldUI::Describe(engine::Fields& f) {
    WorldLabels::Describe(f);
    f("checkpoint", checkpoint);
    f("cards", cards);
}

void CheckpointCardsWorldUI::PlaceLabels() {
    const Checkpoint* stop = checkpoint.get();
    if (!stop) return;
    for (std::size_t slot = 0; slot < cards.size(); ++slot) {
        engine::RectTransform* label = cards[slot].get();
        if (!label) continue;
        const engine::Transform* holder =
            slot < stop->items.size() ? stop->items[slot].holder.get() : nullptr;
        const bool shown = holder && holder->gameObject()->activeInHierarchy();
        label->gameObject()->SetActive(shown);
        if (shown) Place(*label, *holder);
    }
}

}  // namespace game
