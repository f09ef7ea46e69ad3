#pragma once
// The names the skin shader offers for the looks of a pawn: greying at death, the noise
// dissolve with its outline, and the opacity of the first-person fade.
#include <string_view>

#include "engine/render/shader.hpp"

namespace game::SkinShader {

inline constexpr std::string_view SATURATION_KEYWORD = "SATURATION";
inline constexpr std::string_view DISSOLVE_KEYWORD = "DISSOLVE";
inline constexpr std::string_view OPACITY_KEYWORD = "OPACITY";

inline const int SATURATION = engine::Shader::PropertyToID("_Saturation");
inline const int NOISE_CUTOFF = engine::Shader::PropertyToID("_NoiseCutoff");
inline const int NOISE_OUTLINE = engine::Shader::PropertyToID("_NoiseOutline");
inline const int OPACITY = engine::Shader::PropertyToID("_Opacity");

}  // namespace game::SkinShader
