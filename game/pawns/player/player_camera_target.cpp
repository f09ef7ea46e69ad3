#include "game/pawns/player/player_camera_target.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/pawns/traversal/zipline.hpp"
#include "game/pawns/traversal/zipline_traversal_behaviour.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
const PawnSkin* SkinOf(const Pawn& pawn) {
    return pawn.graphics ? pawn.graphics->skinInstance.get() : nullptr;
}

// Whether the animator turns the body through the rotator itself.
bool TurnedByAnimator(const Pawn& pawn) {
    const auto* skin = dynamic_cast<const HumanoidSkin*>(SkinOf(pawn));
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig && rig->pawnAnimator &&
           rig->pawnAnimator->rootRotationMode == PawnAnimator::RootRotationMode::UseRotator;
}

CameraTarget::AimTarget AimTargetOf(const Pawn& target) {
    CameraTarget::AimTarget aimed;
    aimed.active = target.gameObject()->activeInHierarchy();
    aimed.alive = !target.health || target.health->isAlive;
    aimed.position = target.transform()->position();
    if (const PawnSkin* skin = SkinOf(target)) {
        aimed.centre = skin->GetCenterLookAtPoint();
        aimed.body = skin->GetDynamicLookAtPoint();
    }
    return aimed;
}

std::optional<CameraTarget::ZiplineRide> RideOf(const PawnTraversalSystem& traversal) {
    const auto* riding = dynamic_cast<const ZiplineTraversalBehaviour*>(traversal.traversalBehaviour.get());
    if (!riding) return std::nullopt;
    CameraTarget::ZiplineRide ride;
    if (const Zipline* rope = riding->zipline.get()) {
        ride.rail = rope->path;
        ride.lookAt = rope->lookAtPath;
    }
    ride.distance = riding->railDistPosition;
    return ride;
}
}  // namespace

PlayerCameraTarget::PlayerCameraTarget(Player& player) : player_(player), combat_(player.playerCombat) {
    if (PlayerCombatSystem* combat = combat_.get()) {
        combat->onCombatModeSet.Add(this, &PlayerCameraTarget::OnCombatModeSet);
    }
}

PlayerCameraTarget::~PlayerCameraTarget() {
    if (PlayerCombatSystem* combat = combat_.get()) {
        combat->onCombatModeSet.Remove(this, &PlayerCameraTarget::OnCombatModeSet);
    }
}

void PlayerCameraTarget::WriteCameraTarget(CameraTarget& target) const {
    const Player& player = player_;
    target.present = true;
    target.position = player.transform()->position();
    target.rotation = player.transform()->rotation();
    if (const PawnSkin* skin = SkinOf(player)) {
        target.skin = CameraTarget::Skin{skin->transform()->position(), skin->GetEyePoint(),
                                         skin->GetDynamicLookAtPoint()};
    }
    if (const PawnBody* body = player.body.get())
        target.body = CameraTarget::Body{body->localVelocity, body->grounded};
    if (const PawnRotator* rotator = player.rotator.get()) {
        target.heading =
            CameraTarget::Heading{rotator->direction, rotator->directionTarget, TurnedByAnimator(player)};
    }
    if (const PawnTraversalSystem* traversal = player.traversal.get()) {
        target.traversal = traversal->type;
        target.zipline = RideOf(*traversal);
    }
    target.levelTime = player.currentLevelTime;
    if (const PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(&player)) {
        target.grabbingLedge = ledges->IsGrabbing();
        target.nearestLedgePoint = ledges->NearestLedgePoint();
    }
    if (const engine::Transform* focus = player.focusPoint.get()) target.focusPoint = focus->position();
    if (const PlayerDetector* detector = player.playerDetector.get()) {
        CameraTarget::Detector seen;
        seen.radius = detector->radius;
        if (const Pawn* aimed = detector->targetPawn.get()) seen.target = AimTargetOf(*aimed);
        seen.nearestPawn = static_cast<bool>(detector->nearestPawn);
        target.detector = seen;
    }
    target.onMountedGun = player.inventory && player.inventory->hasEquippedExternalWeapon;
}

void PlayerCameraTarget::TurnBody(float yaw) {
    if (PawnRotator* rotator = player_.rotator.get()) rotator->LookInDirection(yaw);
}

bool PlayerCameraTarget::ClearAimTarget() {
    PlayerDetector* detector = player_.playerDetector.get();
    return detector && detector->ClearTarget();
}

void PlayerCameraTarget::SwitchAimTargetToNearest() {
    if (PlayerDetector* detector = player_.playerDetector.get()) detector->SwitchTargetPawnToNearest();
}

void PlayerCameraTarget::OnCombatModeSet(CombatType mode) {
    if (FirstPersonCamera* view = CameraSystem::I ? CameraSystem::I->FirstPerson() : nullptr) {
        view->OnCombatModeSet(mode);
    }
}

}  // namespace game
