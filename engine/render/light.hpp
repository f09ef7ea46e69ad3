#pragma once
// A scene light. Headless, lights are settings that the game writes and reads back; the
// desktop backend lights the scene by the first directional one.
#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Component {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float shadowStrength = 1.0f;  // 0..1
    float range = 10.0f;          // point and spot lights

    void Describe(Fields& f) override;

    // Active and enabled lights are listed with the render system, which lights the scene by them.
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
