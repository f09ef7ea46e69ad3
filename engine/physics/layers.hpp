#pragma once
// Layers 0-31: their names and which pairs collide come from the layer table, an authored
// content file (content/layers.json). Its compiled-in copy applies until LoadLayerTable
// replaces it, so nothing needs a file loaded. The format:
//   { "layers": { "Default": 0, "Pawn": 8, ... },
//     "ignoredPairs": [ ["Pawn", "PawnBone"], ... ] }
// Every pair of layers collides unless it is listed in "ignoredPairs".
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

constexpr int LAYER_COUNT = 32;
// The layer table's file in the content directory.
constexpr std::string_view LAYER_TABLE_FILE = "layers.json";

// A set of layers, one bit per layer.
struct LayerMask {
    static constexpr int ALL_LAYERS = -1;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && (static_cast<std::uint32_t>(value) >> layer & 1u) != 0;
    }

    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// Replaces the layer table (names and collision matrix) and the current physics world's
// matrix. An invalid table changes nothing; why goes to `error` when given, else to the
// log. Returns whether it was taken.
bool LoadLayerTable(const nlohmann::json& table, std::string* error = nullptr);
// LoadLayerTable of a file's JSON; a file that can't be read or isn't JSON is reported the
// same way and changes nothing.
bool LoadLayerTableFile(const std::filesystem::path& file, std::string* error = nullptr);
// Back to the compiled-in table.
void ResetLayerTable();

}  // namespace engine
