#pragma once
// The uploader of the game's own small lights (muzzle glows, lamps, fires), which are not
// engine lights: registered point lights reach the game's shaders once per physics step as
// global values, a count and two arrays of ten, slot i for the i-th registered light. The
// newest manager to be created or enabled is I.
#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PointLight;

class LightManager final : public engine::Component {
  public:
    static constexpr int MAX_LIGHTS = 10;
    static inline LightManager* I = nullptr;

    std::vector<engine::Ref<PointLight>> pointLights;          // in registration order
    std::array<engine::Vector4, MAX_LIGHTS> lightPositions{};  // world x, y, z and radius
    std::array<engine::Vector4, MAX_LIGHTS> lightColors{};     // red, green, blue and intensity

    // A light added twice is listed twice.
    void AddLight(PointLight* pointLight);
    // Its first occurrence.
    void RemoveLight(PointLight* pointLight);

    void Awake() override { I = this; }
    void OnEnable() override { I = this; }
    void OnDestroy() override;
    // Drops the lights that are gone, then uploads the first ten and their number; the
    // shaders read no more than ten.
    void FixedUpdate() override;
};

}  // namespace game
