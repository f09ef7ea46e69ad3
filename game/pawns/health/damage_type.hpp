#pragma once

namespace game {

enum class DamageType { Projectile = 0, Explosion = 1, Melee = 2 };

}  // namespace game
