#pragma once
// The scene-wide look: sky, fog and the trilight ambient colours. One set per engine.
#include <memory>

#include "engine/core/color.hpp"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    std::shared_ptr<Material> skybox;  // none: no sky is drawn
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::gray();
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientSkyColor = Color::white();
    Color ambientEquatorColor = Color::white();
    Color ambientGroundColor = Color::white();

    // The current engine's settings.
    static RenderSettings& Current();
};

}  // namespace engine
