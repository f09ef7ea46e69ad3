#pragma once
// One end of a melee-only stretch. The start volume takes the player's gun (the stored ranged
// weapon is forgotten, the drawn one dissolves into melee) and readies the paired end volume's
// pickup with it; the end volume hands the gun back through that pickup. Either drops its
// barrier. A player with no gun drawn has nothing to give back and keeps what it carries.
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class Player;
class RevertGearPickup;

class NoWeaponTrigger : public Trigger {
  public:
    // Seconds after the gun is taken until the end volume shows it.
    static constexpr float REVERT_PICKUP_SHOW_DELAY = 1.0f;

    bool isEnter = true;  // starts a stretch; false: ends one
    engine::Ref<engine::Transform> forcefield;
    engine::Ref<NoWeaponTrigger> noWeaponZoneExit;   // on a start volume: the paired end
    engine::Ref<RevertGearPickup> revertGearPickup;  // on an end volume: the gun given back

    RevertGearPickup* ExitRevertGearPickup() const { return revertGearPickup.get(); }

    void Awake() override;
    void OnEnter(Pawn* pawn) override;
    void HandleEnterOnEnter(Player& player);
    void HandleExitOnEnter(Player& player);
    void ShowRevertGearPickup(RevertGearPickup* pickup, float delay);
    void HideForcefields();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
