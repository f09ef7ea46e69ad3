#pragma once
// The labels of something standing in the world. The interface is a screen overlay, so a
// world object's label rectangles (content) move, at its first frame, under the gameplay
// screen's world-label layer, and after every frame each label places itself where the scene
// camera sees its world point. The labels go with their object: hidden while it is off,
// destroyed with it.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class WorldLabels : public engine::Component {
  public:
    // Authored: every label's rectangle, moved into the HUD.
    engine::Ref<engine::RectTransform> content;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Puts the rectangle where the scene camera sees the point; left where it is without a
    // scene camera or outside a canvas.
    static void Place(engine::RectTransform& rect, const engine::Transform& point);
    // Shows or hides the object of a label's part, when it has one.
    static void SetPartActive(engine::Component* part, bool active);

    // A coin amount with the coin sprite after it.
    static constexpr const char* COIN_FORMAT = "{0}<sprite=0>";

  protected:
    // Places every label over its world point: after each frame, and at once when they move.
    virtual void PlaceLabels() = 0;

  private:
    bool contentMoved_ = false;
};

}  // namespace game
