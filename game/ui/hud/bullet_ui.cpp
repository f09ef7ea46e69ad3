#include "game/ui/hud/bullet_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BULLET_UI_REGISTERED = engine::ComponentTypes::Register<BulletUI>("BulletUI");
}  // namespace

void BulletUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bulletHolderIcon", bulletHolderIcon);
    f("bulletEnabledIcon", bulletEnabledIcon);
}

}  // namespace game
