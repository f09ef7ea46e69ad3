#pragma once
// The player as the cameras see it: it writes their record from the player's parts, takes
// the first-person view's requests (the body's heading, the detector's target) and tells the
// view of the player's combat mode changes. Owned by the player, which sets it in
// CameraSources while it is the scene's player.
#include "engine/core/object.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"

namespace game {

class Player;
class PlayerCombatSystem;

class PlayerCameraTarget final : public ICameraTargetSource {
  public:
    // Listens to the player's combat mode changes.
    explicit PlayerCameraTarget(Player& player);
    ~PlayerCameraTarget() override;
    PlayerCameraTarget(const PlayerCameraTarget&) = delete;
    PlayerCameraTarget& operator=(const PlayerCameraTarget&) = delete;

    void WriteCameraTarget(CameraTarget& target) const override;
    void TurnBody(float yaw) override;
    bool ClearAimTarget() override;
    void SwitchAimTargetToNearest() override;

  private:
    void OnCombatModeSet(CombatType mode);

    Player& player_;
    engine::Ref<PlayerCombatSystem> combat_;  // whose mode changes are listened to
};

}  // namespace game
