#include "game/combat/gear/returning_harpoon_data.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RETURNING_HARPOON_DATA_REGISTERED =
    engine::ComponentTypes::Register<ReturningHarpoonData>("ReturningHarpoonData");
}

void ReturningHarpoonData::ShowLine() {
    if (lineRenderer) {
        lineRenderer->SetEnabled(true);
        lineRenderer->SetPositionCount(2);
    }
    if (ropeClothObject) ropeClothObject->SetActive(false);
}

void ReturningHarpoonData::ShowRope() {
    if (ropeClothObject) ropeClothObject->SetActive(true);
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

void ReturningHarpoonData::DrawLineTo(const engine::Vector3& end) {
    if (!lineRenderer) return;
    if (lineStartPoint) lineRenderer->SetPosition(0, lineStartPoint->position());
    lineRenderer->SetPosition(1, end);
}

void ReturningHarpoonData::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("lineStartPoint", lineStartPoint);
    f("lineRenderer", lineRenderer);
    f("ropeClothObject", ropeClothObject);
}

}  // namespace game
