#pragma once
// One of the game's own small lights: while enabled it is registered with the light
// manager that is I at that moment, which uploads it for the game's shaders. A light
// enabled while there is no manager is not registered.
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class LightManager;

class PointLight final : public engine::Component {
  public:
    float radius = 100.0f;
    float intesity = 1.0f;
    engine::Color col = engine::Color::white();  // its alpha is not uploaded
    engine::Ref<LightManager> lightManager;      // the manager it registered with

    void OnEnable() override;
    void OnDisable() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
