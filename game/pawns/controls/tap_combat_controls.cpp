#include "game/pawns/controls/tap_combat_controls.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/controls/controls_screen.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
PlayerCombatSystem* CombatOf(const Player* player) {
    return player ? dynamic_cast<PlayerCombatSystem*>(player->combat.get()) : nullptr;
}

// The distance within which the victim counts as near: its body's radius added.
float GroundCastRadius(const Pawn& victim) {
    const PawnBody* body = victim.body.get();
    const PawnColliderGroup* colliders = body ? body->colliders.get() : nullptr;
    return colliders ? colliders->groundCastRadius : 0.0f;
}

engine::Vector3 LookAtPoint(const Pawn& pawn) {
    const PawnGraphics* graphics = pawn.graphics.get();
    const PawnSkin* skin = graphics ? graphics->skinInstance.get() : nullptr;
    return skin ? skin->GetDynamicLookAtPoint() : pawn.transform()->position();
}
}  // namespace

void TapCombatControls::Setup(ControlsBase* owner) {
    CombatControls::Setup(owner);
    if (IControlsScreen* screen = Screen()) {
        screen->ShowCrosshair(false);
        screen->SetCrosshairAlpha(0.0f);
    }
    if (FirstPersonCamera* camera = FirstPerson()) camera->ResetOffsets(OFFSET_RESET_DURATION);
}

void TapCombatControls::Tick() {
    const Player* owner = player.get();
    const PawnDetector* detector = owner ? owner->detector.get() : nullptr;
    const Pawn* victim = detector ? detector->targetPawn.get() : nullptr;
    const PawnHealth* health = victim ? victim->health.get() : nullptr;
    const PawnTraversalSystem* traversal = owner ? owner->traversal.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const bool normalTraversal = !traversal || traversal->type == TraversalType::Normal;
    if (victim && health && health->isAlive && normalTraversal && camera) {
        const PlayerCombatSystem* combat = CombatOf(owner);
        const bool ranged = combat && combat->mode == CombatType::Ranged;
        const float range = (ranged ? MELEE_RANGE : MELEE_EXTRA_RANGE) + GroundCastRadius(*victim);
        if (engine::math::Distance(camera->transform()->position(), LookAtPoint(*victim)) < range) {
            // Close to a turret the mode stays as it is: a gun in place is shot, not struck.
            if (victim->IsTurret()) return;
            timer = meleeCooldown;
            ToggleNearbyVictim(true);
            return;
        }
    }
    if (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
    } else {
        ToggleNearbyVictim(false);
    }
}

void TapCombatControls::ToggleNearbyVictim(bool nearby) {
    PlayerCombatSystem* combat = CombatOf(player.get());
    if (!combat || combat->mode == CombatType::None || combat->mode == CombatType::External) return;
    combat->SetCombatMode(nearby ? CombatType::Melee : CombatType::Ranged);
}

void TapCombatControls::OnTapped(TouchData& touch) {
    const AttackData data = GetAttackDataUnderTouch(touch);
    // Attack finds the current weapon itself, a mounted gun with empty hands included.
    Attack(data.point);
    const Player* owner = player.get();
    // A tap on a pawn keeps the present target a moment longer.
    PlayerDetector* detector = owner ? owner->playerDetector.get() : nullptr;
    if (data.pawnHit && detector && detector->targetPawn) detector->ResetTargetSwitchCooldown();
}

}  // namespace game
