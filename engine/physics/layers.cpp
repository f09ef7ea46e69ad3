/*
 * Keeps one process-wide table of layer names and colliding pairs, starting from the compiled-in
 * copy. Parse builds a whole new table or returns nothing with a reason, so rejected input leaves
 * the table in use untouched. Apply puts the new table in place and passes its matrix to the
 * current engine's physics world, if there is one. Name lookups scan the slots by number, and an
 * empty string marks a layer without a name.
 */
#include "engine/physics/layers.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/physics/internal/builtin_layer_table.hpp"
#include "engine/physics/internal/layer_matrix.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {

using physics_internal::LayerMatrix;

struct LayerTable {
    std::array<std::string, LAYER_COUNT> names;
    LayerMatrix matrix{};
};

// Last resort for Builtin, so that there is a usable table even when the compiled-in JSON can't be
// parsed.
LayerTable EverythingCollides() {
    LayerTable table;
    table.names[0] = "Default";
    table.matrix.fill(0xFFFFFFFFu);
    return table;
}

std::optional<LayerTable> Parse(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        error = "it needs a \"layers\" object of names and numbers";
        return std::nullopt;
    }
    LayerTable table;
    // Each row starts full, so a pair collides until \"ignoredPairs\" clears its bits.
    table.matrix.fill(0xFFFFFFFFu);
    for (const auto& [name, number] : json["layers"].items()) {
        if (name.empty()) {
            error = "a layer name is empty";
            return std::nullopt;
        }
        // Read wide: a number beyond an int would wrap into range.
        std::int64_t layer = number.is_number_integer() ? number.get<std::int64_t>() : -1;
        if (layer < 0 || layer >= LAYER_COUNT) {
            error = "layer \"" + name + "\" needs a number from 0 to 31";
            return std::nullopt;
        }
        std::string& slot = table.names[static_cast<std::size_t>(layer)];
        // An empty slot means a free number. This holds because empty names were refused above.
        if (!slot.empty()) {
            error = "layers \"" + slot + "\" and \"" + name + "\" share a number";
            return std::nullopt;
        }
        slot = name;
    }
    // Gives -1 for an unknown name and for a value that isn't a string, so the caller has one
    // failure to test. It searches the new table, which is why the names are filled in first.
    auto find = [&](const nlohmann::json& name) -> int {
        if (!name.is_string()) return -1;
        for (int i = 0; i < LAYER_COUNT; ++i) {
            if (table.names[static_cast<std::size_t>(i)] == name.get<std::string>()) return i;
        }
        return -1;
    };
    if (json.contains("ignoredPairs")) {
        const nlohmann::json& pairs = json["ignoredPairs"];
        if (!pairs.is_array()) {
            error = "\"ignoredPairs\" must be a list of name pairs";
            return std::nullopt;
        }
        for (const nlohmann::json& pair : pairs) {
            // The shape is checked before indexing, so a malformed entry ends in the error below.
            int a = pair.is_array() && pair.size() == 2 ? find(pair[0]) : -1;
            int b = pair.is_array() && pair.size() == 2 ? find(pair[1]) : -1;
            if (a < 0 || b < 0) {
                error = "ignored pair " + pair.dump() + " doesn't name two layers of the table";
                return std::nullopt;
            }
            // Both rows are cleared to keep the matrix symmetric. For layers 8 and 9, row 8 loses
            // bit 9 and row 9 loses bit 8. A layer paired with itself loses its own bit.
            table.matrix[static_cast<std::size_t>(a)] &= ~(1u << b);
            table.matrix[static_cast<std::size_t>(b)] &= ~(1u << a);
        }
    }
    return table;
}

LayerTable Builtin() {
    nlohmann::json json;
    std::string error;
    std::optional<LayerTable> table = ParseJsonText(physics_internal::BuiltinLayerTableJson(), json, error)
                                          ? Parse(json, error)
                                          : std::nullopt;
    if (!table) {
        Log::Error("The built-in layer table is invalid (" + error + "); only layer 0 is named");
        return EverythingCollides();
    }
    return *table;
}

LayerTable& Current() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static LayerTable table = Builtin();
    return table;
}

// The table is replaced even when no engine or physics world exists; only the handover of the
// matrix depends on them.
void Apply(LayerTable table) {
    Current() = std::move(table);
    if (Engine* engine = Engine::TryCurrent()) {
        if (PhysicsWorld* world = engine->FindSystem<PhysicsWorld>())
            world->impl().SetLayerMatrix(Current().matrix);
    }
}

// `file` names where the table came from in the logged message; empty for a table in memory.
bool Reject(const std::string& why, std::string* error, const std::string& file = {}) {
    if (error) {
        *error = why;
    } else {
        Log::Error("The layer table was rejected: " + why + (file.empty() ? "" : " (" + file + ")"));
    }
    return false;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    const LayerTable& table = Current();
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (table.names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return Current().names[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("No layer is named '" + std::string(name) + "'");
            continue;
        }
        // Shifted as unsigned so that layer 31 is well defined; its bit makes the stored int
        // negative. Layers 0 and 8 together give 257.
        mask.value |= static_cast<int>(1u << layer);
    }
    return mask;
}

bool LoadLayerTable(const nlohmann::json& json, std::string* error) {
    std::string why;
    std::optional<LayerTable> table = Parse(json, why);
    if (!table) return Reject(why, error);
    // Reached only with a complete table, so names and matrix change together or not at all.
    Apply(std::move(*table));
    return true;
}

bool LoadLayerTableFile(const std::filesystem::path& file, std::string* error) {
    std::string why;
    std::optional<std::string> text = platform::ReadAllText(file, &why);
    if (!text) return Reject("can't be read: " + why, error, file.string());
    nlohmann::json json;
    // Too deep a table is as unusable as a torn one.
    if (!ParseJsonText(*text, json, why)) return Reject("malformed JSON", error, file.string());
    std::optional<LayerTable> table = Parse(json, why);
    if (!table) return Reject(why, error, file.string());
    Apply(std::move(*table));
    return true;
}

void ResetLayerTable() {
    Apply(Builtin());
}

namespace {
// Enters the reset under a name with StaticResets, since the table outlives any single engine.
[[maybe_unused]] const bool LAYER_TABLE_RESET_REGISTERED = StaticResets::Add("LayerTable", &ResetLayerTable);
}  // namespace

namespace physics_internal {
// Refers to the table in use, not to a copy: a later Apply assigns in place and changes what the
// reference shows.
const LayerMatrix& TableLayerMatrix() {
    return Current().matrix;
}
}  // namespace physics_internal

}  // namespace engine
