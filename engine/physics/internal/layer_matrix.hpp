#pragma once
#include <array>
#include <cstdint>

#include "engine/physics/layers.hpp"

namespace engine::physics_internal {

// Bit b of row a is set when layers a and b collide; the matrix is symmetric.
using LayerMatrix = std::array<std::uint32_t, LAYER_COUNT>;

// The collision matrix of the current layer table.
const LayerMatrix& TableLayerMatrix();

}  // namespace engine::physics_internal
