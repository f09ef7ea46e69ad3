#include "game/combat/projectiles/projectile.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<Projectile>("Projectile");
}

void Projectile::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("projectileData", projectileData);
}

}  // namespace game
