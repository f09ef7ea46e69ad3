#include "game/core/records/environment_data.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/shader.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SKYBOX_DATA_REGISTERED = engine::RecordTypes::Register<SkyboxData>("SkyboxData");
[[maybe_unused]] const bool PREFAB_DATA_REGISTERED = engine::RecordTypes::Register<PrefabData>("PrefabData");
[[maybe_unused]] const bool ENVIRONMENT_DATA_REGISTERED =
    engine::RecordTypes::Register<EnvironmentData>("EnvironmentData");

engine::Light* FirstDirectionalLight() {
    for (engine::Light* light : engine::Engine::Current().FindObjectsOfType<engine::Light>()) {
        if (light->type == engine::LightType::Directional) return light;
    }
    return nullptr;
}
}  // namespace

void SkyboxData::Describe(engine::Fields& f) {
    f("texture", texture);
}

void SkyboxData::Setup() const {
    engine::Shader::SetGlobalTexture("_SkyTexture", texture);
    engine::Shader::SetGlobalColor("_SkyOverlayColor", engine::Color::white());
}

void PrefabData::Describe(engine::Fields& f) {
    f("prefabKey", prefabKey);
    f("prefabObject", prefabObject);
}

engine::Sprite* EnvironmentData::UIData::Icon() const {
    if (GameConfig().environmentStarIcon != 0 && AssetManager::I) return AssetManager::I->StarIcon();
    return icon.get();
}

void EnvironmentData::UIData::Describe(engine::Fields& f) {
    f("icon", icon);
}

void EnvironmentData::FogData::Describe(engine::Fields& f) {
    f("enabled", enabled);
    f("mode", mode);
    f("gradient", gradient);
    f("startDistance", startDistance);
    f("endDistance", endDistance);
}

void EnvironmentData::LightingData::Describe(engine::Fields& f) {
    f("color", color);
    f("rotation", rotation);
    f("intensity", intensity);
    f("shadowStrength", shadowStrength);
    f("ambientColor", ambientColor);
}

void EnvironmentData::EnvironmentPrefabData::Describe(engine::Fields& f) {
    f("prefabDatas", prefabDatas);
}

void EnvironmentData::Describe(engine::Fields& f) {
    f("key", key);
    f("skybox", skybox);
    f("gang", gang);
    f("ui", ui);
    f("fog", fog);
    f("lighting", lighting);
    f("environmentPrefabs", environmentPrefabs);
    f("applyEnvironment", applyEnvironment);
}

void EnvironmentData::Apply() const {
    if (applyToLevel) applyToLevel(*this);
    engine::Color fogColor = fog.gradient.Evaluate(0.0f);

    if (skybox) {
        engine::Shader::SetGlobalFloat("_UseSkybox", 1.0f);
        skybox->Setup();
    } else {
        engine::Shader::SetGlobalFloat("_UseSkybox", 0.0f);
    }

    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fog = fog.enabled;
    settings.fogMode = fog.mode;
    settings.fogColor = fogColor;
    settings.fogStartDistance = fog.startDistance;
    settings.fogEndDistance = fog.endDistance;

    settings.ambientSkyColor = lighting.ambientColor;
    settings.ambientEquatorColor = lighting.ambientColor;
    settings.ambientGroundColor = lighting.ambientColor;

    if (engine::Light* sun = FirstDirectionalLight()) {
        sun->color = lighting.color;
        sun->intensity = lighting.intensity;
        sun->shadowStrength = lighting.shadowStrength;
        sun->transform()->SetRotation(engine::math::Euler(lighting.rotation));
    }

    if (engine::Camera* camera = engine::Camera::main()) {
        camera->clearFlags = skybox ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = fogColor;
        camera->farClipPlane = fog.endDistance;
    }
}

}  // namespace game
