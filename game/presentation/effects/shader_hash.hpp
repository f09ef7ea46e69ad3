#pragma once
// The shader properties and keywords that the game's material animations drive: the death
// greying of a skin, the dissolves of skins, gear and gibs, the first-person fade, the
// skybox switch; and the global values of the point lights. Identifiers are taken once, from the names the
// shaders declare.
#include <string_view>

#include "engine/render/shader.hpp"

namespace game::ShaderHash {

inline const int MAIN_TEX = engine::Shader::PropertyToID("_MainTex");
inline const int VISIBILITY = engine::Shader::PropertyToID("_Visibility");
inline const int COLOR = engine::Shader::PropertyToID("_Color");
inline const int EMISSION = engine::Shader::PropertyToID("_Emission");
inline const int SMOOTHNESS = engine::Shader::PropertyToID("_Glossiness");
inline const int METALLIC = engine::Shader::PropertyToID("_Metallic");
inline const int SATURATION = engine::Shader::PropertyToID("_Saturation");
inline const int OPACITY = engine::Shader::PropertyToID("_Opacity");
inline const int USE_SKYBOX = engine::Shader::PropertyToID("_UseSkybox");
inline const int SKY_TEXTURE = engine::Shader::PropertyToID("_SkyTexture");
inline const int SKY_OVERLAY_COLOR = engine::Shader::PropertyToID("_SkyOverlayColor");
inline const int CUTOFF = engine::Shader::PropertyToID("_cutoff");
inline const int NOISE_CUTOFF = engine::Shader::PropertyToID("_NoiseCutoff");
inline const int NOISE_OUTLINE = engine::Shader::PropertyToID("_NoiseOutline");
inline const int SHADOW_DISTANCE_MIN = engine::Shader::PropertyToID("_ShadowDistanceMin");
inline const int SHADOW_DISTANCE_MAX = engine::Shader::PropertyToID("_ShadowDistanceMax");
inline const int POINT_LIGHT_LENGTH = engine::Shader::PropertyToID("_PointLightLength");
inline const int POINT_LIGHTS = engine::Shader::PropertyToID("_PointLights");
inline const int POINT_LIGHT_COLORS = engine::Shader::PropertyToID("_PointLightColors");

// A material animation enables the keyword of its name on its own material copy.
inline constexpr std::string_view TRANSPARENCY_KEYWORD = "TRANSPARENCY";
inline constexpr std::string_view SATURATION_KEYWORD = "SATURATION";
inline constexpr std::string_view DISSOLVE_KEYWORD = "DISSOLVE";
inline constexpr std::string_view OPACITY_KEYWORD = "OPACITY";
inline constexpr std::string_view FOG_KEYWORD = "FOG";

}  // namespace game::ShaderHash
