#pragma once
// The layer table compiled in from content/layers.json.
namespace engine::physics_internal {

const char* BuiltinLayerTableJson();

}  // namespace engine::physics_internal
