/*
 * Registers the statistic card as a component type and describes its references; the card has no
 * behaviour of its own here, so other code must fill and animate it.
 */
#include "game/ui/screens/stats_ui.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool STATS_UI_REGISTERED = engine::ComponentTypes::Register<StatsUI>("StatsUI");
}

void StatsUI::Describe(engine::Fields& f) {
    // The base component's fields are described before the card's own.
    Component::Describe(f);
    f("anim", anim);
    f("rect", rect);
    f("statsIconBackground", statsIconBackground);
    f("statsIcon", statsIcon);
    f("statsAmountText", statsAmountText);
    f("statsTitleText", statsTitleText);
    f("statsRewardText", statsRewardText);
}

}  // namespace game
