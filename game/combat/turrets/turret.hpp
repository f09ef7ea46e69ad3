#pragma once
// A stationary enemy gun: an enemy pawn whose swivelling head wakes when it sees the player,
// turns within a cone and fires clips from a built-in gun (all of it in its body). On the
// level numbers that the remote turret limits switch off, a turret is parked at creation.
#include "engine/core/object.hpp"
#include "game/combat/enemies/enemy.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

class TurretBody;
class TurretGraphics;

class Turret : public Enemy {
  public:
    engine::Ref<TurretGraphics> graphics;
    engine::Ref<TurretBody> body;

    void Awake() override;
    bool IsTurret() const override { return true; }

    // Whether the remote turret limits switch turrets off at the level number.
    static bool DisabledAt(int levelNumber);
    // One of the sound hub's turret sounds at the turret, when the camera is within earshot.
    void PlaySound(SoundManager::Record SoundManager::TurretSounds::*sound, float earshot) const;
};

}  // namespace game
