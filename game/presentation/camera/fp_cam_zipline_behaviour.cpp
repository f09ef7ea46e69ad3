#include "game/presentation/camera/fp_cam_zipline_behaviour.hpp"

#include <memory>
#include <optional>

#include "engine/spline/spline_path.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/i_zipline_ride.hpp"

namespace game {

namespace {
using engine::spline::EndOfPath;

// The look point for a rider this far along the rope, or none near a course's end.
std::optional<engine::Vector3> ZiplineLookPoint(const IZiplineRide& ride) {
    const float distance = ride.RailDistance();
    if (const engine::spline::SplinePath* lookAt = ride.LookAtPath()) {
        const engine::spline::VertexPath& course = lookAt->path();
        if (distance >= course.length()) return std::nullopt;
        return course.GetPointAtDistance(distance + FPCamZiplineBehaviour::LOOK_AT_PATH_AHEAD,
                                         EndOfPath::Stop) +
               engine::Vector3(0.0f, FPCamZiplineBehaviour::LOOK_AT_PATH_RAISE, 0.0f);
    }
    const engine::spline::SplinePath* rail = ride.RailPath();
    if (!rail) return std::nullopt;
    const engine::spline::VertexPath& rope = rail->path();
    if (distance >= rope.length() - FPCamZiplineBehaviour::RAIL_END_FREEZE) return std::nullopt;
    return rope.GetPointAtDistance(distance + FPCamZiplineBehaviour::RAIL_AHEAD, EndOfPath::Stop) -
           engine::Vector3(0.0f, FPCamZiplineBehaviour::RAIL_DROP, 0.0f);
}
}  // namespace

void FPCamZiplineBehaviour::Setup(FirstPersonCamera* camera) {
    FPCameraBehaviour::Setup(camera);
    if (camera) camera->SetLookSpeeds(YAW_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
}

void FPCamZiplineBehaviour::Tick(float) {
    FirstPersonCamera* camera = firstPersonCamera.get();
    const PawnTraversalSystem* traversal = player ? player->traversal.get() : nullptr;
    if (!camera || !traversal || traversal->type != TraversalType::Zipline) return;
    const std::shared_ptr<const IZiplineRide> ride = camera->ziplineRide.lock();
    const std::optional<engine::Vector3> lookPoint = ride ? ZiplineLookPoint(*ride) : std::nullopt;
    if (!lookPoint) return;
    if (const PawnRotator* rotator = playerRotator.get()) {
        camera->rollTarget = -engine::math::DeltaAngle(rotator->direction, rotator->directionTarget);
    }
    LookAt(*lookPoint);
}

}  // namespace game
