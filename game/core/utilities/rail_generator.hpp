#pragma once
// A tube mesh built along a spline path, for zipline ropes: rings of vertices from the
// path's end back to its start, joined into strips.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Material;
namespace spline {
class SplinePath;
}
}  // namespace engine

namespace game {

class RailGenerator : public engine::Component {
  public:
    std::shared_ptr<engine::Material> material;
    float radius = 0.5f;
    // Rings per unit of path length.
    float segmentResolution = 10.0f;
    // Vertices per ring.
    int smoothness = 12;
    engine::Ref<engine::SceneObject> railObject;
    // When empty, the path on this object.
    engine::Ref<engine::spline::SplinePath> path;

    // The new rail object "ProceduralRope" under this one; null (logged) without a path,
    // leaving any existing rail in place.
    engine::SceneObject* GenerateRail();
    // Destroys the current rail object, if any.
    void ClearRail();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
