#include "game/core/records/orientation.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"

namespace game {

Orientation::Orientation(const engine::Vector3& offsetValue, const engine::Quaternion& rotationValue,
                         const engine::Vector3& scaleValue)
    : offset(offsetValue), rotation(engine::math::EulerAngles(rotationValue)), scale(scaleValue) {}

Orientation::Orientation(const engine::Vector3& offsetValue, const engine::Vector3& eulerRotation,
                         const engine::Vector3& scaleValue)
    : offset(offsetValue), rotation(eulerRotation), scale(scaleValue) {}

Orientation::Orientation(const engine::Transform& transform)
    : Orientation(transform.position(), transform.rotation(), transform.localScale()) {}

void Orientation::Describe(engine::Fields& f) {
    f("offset", offset);
    f("rotation", rotation);
    f("scale", scale);
}

}  // namespace game
