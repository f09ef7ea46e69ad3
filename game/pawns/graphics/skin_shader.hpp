#pragma once
// The names the skin shader offers for the looks of a pawn (greying at death, the noise
// dissolve with its outline, the first-person opacity) are those of the shared table.
#include "game/presentation/effects/shader_hash.hpp"

namespace game {

namespace SkinShader = ShaderHash;

}  // namespace game
