/*
 * Parses remote JSON text and copies single fields out of its records. ParseArrayText takes its
 * document from ParseText and hands the array under one key to the header's ParseArray, whose
 * callback then applies the Read overloads to each element. A fault in the text as a whole gives
 * none, while a fault in one field costs only that field, because the overloads assign after the
 * type check.
 */
#include "game/levels/generation/remote_table.hpp"

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "game/core/save/json_numbers.hpp"

namespace game::RemoteTable {

namespace {
const nlohmann::json* Find(const nlohmann::json& record, const char* key) {
    // For an element that is not an object, such as the 5 in [5], each Read finds nothing and the
    // record keeps its defaults.
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}
}  // namespace

std::optional<nlohmann::json> ParseText(std::string_view text, std::string_view what) {
    if (text.empty()) return std::nullopt;
    nlohmann::json parsed;
    std::string error;
    if (!engine::ParseJsonText(text, parsed, error)) {
        engine::Log::Error("The text of " + std::string(what) + " could not be read: " + error);
        return std::nullopt;
    }
    return parsed;
}

std::optional<nlohmann::json> ParseArrayText(std::string_view text, const char* key, std::string_view what) {
    std::optional<nlohmann::json> parsed = ParseText(text, what);
    // These tests must come before at(), which throws for a missing key.
    if (!parsed || !parsed->is_object() || !parsed->contains(key)) return std::nullopt;
    nlohmann::json array = std::move(parsed->at(key));
    if (!array.is_array()) return std::nullopt;
    return array;
}

void Read(const nlohmann::json& record, const char* key, int& field) {
    if (const nlohmann::json* value = Find(record, key)) {
        if (std::optional<int> number = JsonToInt(*value)) field = *number;
    }
}

void Read(const nlohmann::json& record, const char* key, float& field) {
    if (const nlohmann::json* value = Find(record, key)) {
        if (std::optional<float> number = JsonToFloat(*value)) field = *number;
    }
}

void Read(const nlohmann::json& record, const char* key, std::string& field) {
    if (const nlohmann::json* value = Find(record, key); value && value->is_string())
        field = value->get<std::string>();
}

void Read(const nlohmann::json& record, const char* key, bool& field) {
    if (const nlohmann::json* value = Find(record, key); value && value->is_boolean())
        field = value->get<bool>();
}

void Read(const nlohmann::json& record, const char* key, std::vector<int>& field) {
    const nlohmann::json* value = Find(record, key);
    if (!value || !value->is_array()) return;
    // Collected apart from the field, so that a bad element late in the list cannot leave it half
    // replaced.
    std::vector<int> read;
    read.reserve(value->size());
    for (const nlohmann::json& element : *value) {
        std::optional<int> number = JsonToInt(element);
        if (!number) return;
        read.push_back(*number);
    }
    field = std::move(read);
}

void Read(const nlohmann::json& record, const char* key, std::vector<std::string>& field) {
    const nlohmann::json* value = Find(record, key);
    if (!value || !value->is_array()) return;
    std::vector<std::string> read;
    read.reserve(value->size());
    for (const nlohmann::json& element : *value) {
        // With ["a", 5] the 5 ends the read and the field keeps its old list, not {"a"}.
        if (!element.is_string()) return;
        read.push_back(element.get<std::string>());
    }
    field = std::move(read);
}

}  // namespace game::RemoteTable
