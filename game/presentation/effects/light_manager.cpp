#include "game/presentation/effects/light_manager.hpp"

#include <algorithm>
#include <span>

#include "engine/content/component_types.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/transform.hpp"
#include "game/presentation/effects/point_light.hpp"
#include "game/presentation/effects/shader_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LIGHT_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<LightManager>("LightManager");
}

void LightManager::AddLight(PointLight* pointLight) {
    pointLights.emplace_back(pointLight);
}

void LightManager::RemoveLight(PointLight* pointLight) {
    auto it = std::find_if(
        pointLights.begin(), pointLights.end(),
        [pointLight](const engine::Ref<PointLight>& light) { return light.get() == pointLight; });
    if (it != pointLights.end()) pointLights.erase(it);
}

void LightManager::OnDestroy() {
    if (I == this) I = nullptr;
}

void LightManager::FixedUpdate() {
    // A light freed without being disabled (its scene unloaded) would otherwise keep a slot.
    std::erase_if(pointLights, [](const engine::Ref<PointLight>& light) { return !light; });
    std::size_t count = 0;
    for (const engine::Ref<PointLight>& ref : pointLights) {
        const PointLight* light = ref.get();
        if (count == MAX_LIGHTS) break;
        if (!light) continue;
        const engine::Vector3 position = light->transform()->position();
        lightPositions[count] = engine::Vector4(position, light->radius);
        lightColors[count] = engine::Vector4(light->col.r, light->col.g, light->col.b, light->intesity);
        ++count;
    }
    engine::Shader::SetGlobalFloat(ShaderHash::POINT_LIGHT_LENGTH, static_cast<float>(count));
    engine::Shader::SetGlobalVectorArray(ShaderHash::POINT_LIGHTS,
                                         std::span<const engine::Vector4>(lightPositions));
    engine::Shader::SetGlobalVectorArray(ShaderHash::POINT_LIGHT_COLORS,
                                         std::span<const engine::Vector4>(lightColors));
}

}  // namespace game
