#pragma once
// What the first-person view reads of a zipline ride in progress. The ride hands itself to
// the camera (FirstPersonCamera::ziplineRide) when it is set up; the camera holds it weakly,
// so a ride that is over is never read.

namespace engine::spline {
class SplinePath;
}

namespace game {

class IZiplineRide {
  public:
    virtual ~IZiplineRide() = default;

    // The rope's course.
    virtual const engine::spline::SplinePath* RailPath() const = 0;
    // The course the view looks along, or none.
    virtual const engine::spline::SplinePath* LookAtPath() const = 0;
    // How far along the rope's course the rider is, in world units.
    virtual float RailDistance() const = 0;
};

}  // namespace game
