#pragma once

namespace game {

// Marks hit targets that take part in combat (enemies, destructibles, vehicles).
class ICombatHitable {
  public:
    virtual ~ICombatHitable() = default;
};

}  // namespace game
