#include "game/presentation/camera/fp_cam_zipline_behaviour.hpp"

#include <optional>

#include "engine/spline/spline_path.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

namespace {
using engine::spline::EndOfPath;

// The look point for a rider this far along the rope, or none near a course's end.
std::optional<engine::Vector3> ZiplineLookPoint(const CameraTarget::ZiplineRide& ride) {
    const float distance = ride.distance;
    if (const engine::spline::SplinePath* lookAt = ride.lookAt.get()) {
        const engine::spline::VertexPath& course = lookAt->path();
        if (distance >= course.length()) return std::nullopt;
        return course.GetPointAtDistance(distance + FPCamZiplineBehaviour::LOOK_AT_PATH_AHEAD,
                                         EndOfPath::Stop) +
               engine::Vector3(0.0f, FPCamZiplineBehaviour::LOOK_AT_PATH_RAISE, 0.0f);
    }
    const engine::spline::SplinePath* rail = ride.rail.get();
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
    const CameraTarget& target = Target();
    if (!camera || !target.present || target.traversal != TraversalType::Zipline) return;
    const std::optional<engine::Vector3> lookPoint =
        target.zipline ? ZiplineLookPoint(*target.zipline) : std::nullopt;
    if (!lookPoint) return;
    if (const std::optional<CameraTarget::Heading>& heading = target.heading) {
        camera->rollTarget = -engine::math::DeltaAngle(heading->direction, heading->directionTarget);
    }
    LookAt(*lookPoint);
}

}  // namespace game
