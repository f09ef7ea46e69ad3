#pragma once
// The rope of a harpoon gun: where it leaves the gun, the line drawn while the harpoon is
// out and the rope shown while it sits in the gun. The gun never touches them; the harpoon
// and its remains switch between the line and the rope.
#include "engine/core/object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class ReturningHarpoonData : public engine::Component {
  public:
    engine::Ref<engine::Transform> lineStartPoint;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::SceneObject> ropeClothObject;

    engine::LineRenderer* HarpoonRopeLine() const { return lineRenderer.get(); }
    engine::Transform* LineStartPoint() const { return lineStartPoint.get(); }
    engine::SceneObject* RopeClothObject() const { return ropeClothObject.get(); }
    // The harpoon is out: the line from the gun is drawn and the rope in the gun hidden.
    void ShowLine();
    // The harpoon is back: the rope in the gun is shown and the line hidden.
    void ShowRope();
    // Draws the line from its start on the gun to the point.
    void DrawLineTo(const engine::Vector3& end);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
