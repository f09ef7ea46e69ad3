#include "game/pawns/fighting/pattern_attack_area.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PATTERN_ATTACK_AREA_REGISTERED =
    engine::ComponentTypes::Register<PatternAttackArea>("PatternAttackArea");

// Below this squared length the segment counts as a point.
constexpr float MIN_SEGMENT_LENGTH_SQUARED = 0.001f;
}  // namespace

void PatternAttackArea::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("startPoint", startPoint);
    f("endPoint", endPoint);
    f("coneParticle", coneParticle);
}

engine::Vector3 PatternAttackArea::StartPosition() const {
    return startPoint ? startPoint->position() : transform()->position();
}

engine::Vector3 PatternAttackArea::EndPosition() const {
    return endPoint ? endPoint->position() : StartPosition();
}

engine::Vector3 PatternAttackArea::GetPositionOnValue(float t) const {
    engine::Vector3 start = StartPosition();
    return start + (EndPosition() - start) * std::clamp(t, 0.0f, 1.0f);
}

engine::Vector3 PatternAttackArea::GetRandomPosition() const {
    return GetPositionOnValue(engine::Random::value());
}

engine::Vector3 PatternAttackArea::ClosestPoint(const engine::Vector3& point) const {
    engine::Vector3 start = StartPosition();
    engine::Vector3 d = EndPosition() - start;
    float lengthSquared = glm::dot(d, d);
    if (lengthSquared < MIN_SEGMENT_LENGTH_SQUARED) return start;
    return start + d * std::clamp(glm::dot(point - start, d) / lengthSquared, 0.0f, 1.0f);
}

}  // namespace game
