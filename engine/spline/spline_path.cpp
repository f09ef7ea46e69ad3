/*
 * Hands out a world-space sampling of the authored path and keeps it until the matrix, the path's
 * version or a sampling setting differs from the ones it was built with.
 */
#include "engine/spline/spline_path.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"

namespace engine::spline {

namespace {
[[maybe_unused]] const bool SPLINE_PATH_REGISTERED = ComponentTypes::Register<SplinePath>("SplinePath");
}

void SplinePath::Describe(Fields& f) {
    Component::Describe(f);
    f("bezierPath", bezierPath);
    f("maxAngleError", maxAngleError);
    f("minVertexDistance", minVertexDistance);
}

// Without a transform the path is sampled in its own space. A rebuild replaces the object behind
// the returned reference, so ask again after an edit instead of keeping data from it.
const VertexPath& SplinePath::path() const {
    Matrix4x4 m = transform() ? transform()->localToWorldMatrix() : Matrix4x4(1.0f);
    bool stale = !cache_ || m != cachedMatrix_ || bezierPath.version() != cachedVersion_ ||
                 maxAngleError != cachedAngle_ || minVertexDistance != cachedDistance_;
    if (stale) {
        cache_.emplace(bezierPath, m, maxAngleError, minVertexDistance);
        cachedMatrix_ = m;
        cachedVersion_ = bezierPath.version();
        cachedAngle_ = maxAngleError;
        cachedDistance_ = minVertexDistance;
    }
    return *cache_;
}

}  // namespace engine::spline
