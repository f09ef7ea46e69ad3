#include "game/presentation/audio/modifier_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/button.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MODIFIER_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<ModifierGraphics>("ModifierGraphics");
}

void ModifierGraphics::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("mod1", mod1);
    f("mod2", mod2);
    f("mod3", mod3);
}

}  // namespace game
