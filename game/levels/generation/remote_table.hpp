#pragma once
// Reading the remote level texts: JSON objects whose one key holds an array of small plain
// records. A missing key of a record leaves its default, as does a value of the wrong type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::RemoteTable {

// The text parsed as outside input; none for an empty text, and none with a logged error
// naming `what` for text that is not JSON.
std::optional<nlohmann::json> ParseText(std::string_view text, std::string_view what);

// The array under `key` of the text, each element read by `read(const json&, T&)`; none when
// the text yields no record holding such an array.
// The array under `key` of the text, when the text is an object holding one.
std::optional<nlohmann::json> ParseArrayText(std::string_view text, const char* key, std::string_view what);

// The array under `key` of the text, each element read by `read(const json&, T&)`; none when
// the text yields no record holding such an array.
template <class T, class Read>
std::optional<std::vector<T>> ParseArray(std::string_view text, const char* key, std::string_view what,
                                         Read read) {
    std::optional<nlohmann::json> array = ParseArrayText(text, key, what);
    if (!array) return std::nullopt;
    std::vector<T> entries(array->size());
    for (std::size_t i = 0; i < entries.size(); ++i) read(array->at(i), entries[i]);
    return entries;
}

// One field of a record, left as it is when absent or of another type.
void Read(const nlohmann::json& record, const char* key, int& field);
void Read(const nlohmann::json& record, const char* key, float& field);
void Read(const nlohmann::json& record, const char* key, std::string& field);
void Read(const nlohmann::json& record, const char* key, bool& field);
// A list field: taken whole when every element has the element type, else left as it is.
void Read(const nlohmann::json& record, const char* key, std::vector<int>& field);
void Read(const nlohmann::json& record, const char* key, std::vector<std::string>& field);

}  // namespace game::RemoteTable
