#pragma once
// A rope along a spline path in a level pattern; the zipline trigger hands it to the pawn
// that grabs it. At creation its rail generator builds the rope's tube mesh.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/spline/spline_path.hpp"

namespace game {

class RailGenerator;

class Zipline : public engine::Component {
  public:
    bool blockControlsAfterFall = true;                  // after the ride, no movement input until grounded
    engine::Ref<engine::spline::SplinePath> path;        // the rope's course
    engine::Ref<engine::spline::SplinePath> lookAtPath;  // the course the zipline camera looks along
    engine::Ref<RailGenerator> railGenerator;

    void Awake() override;
    // Takes the path and rail generator on this object.
    void Reset();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
