#pragma once
// Bare collections as JSON texts: a collection is written wrapped in an object whose one
// key is "Items", {"Items": [...]}, and read back from that form. Elements convert through
// their nlohmann::json conversions; a text that does not parse, or nests too deep, raises
// nlohmann's error (nlohmann::json::exception).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

template <class T>
struct ArrayWrapper {
    std::vector<T> Items;
};
// Lists and arrays are both vectors here; the two names read the same text.
template <class T>
using ListWrapper = ArrayWrapper<T>;

template <class T>
void to_json(nlohmann::json& json, const ArrayWrapper<T>& wrapper) {
    json = nlohmann::json{{"Items", wrapper.Items}};
}
// A missing or null "Items" reads as no items.
template <class T>
void from_json(const nlohmann::json& json, ArrayWrapper<T>& wrapper) {
    wrapper.Items.clear();
    auto it = json.find("Items");
    if (it != json.end() && !it->is_null()) it->get_to(wrapper.Items);
}

namespace JsonCollectionHelper {

// The text parsed through engine::ParseJsonText; raises nlohmann's error when it is not JSON
// or nests deeper than engine::MAX_JSON_DEPTH.
nlohmann::json ParseText(std::string_view text);

template <class T>
std::vector<T> FromJson(const std::string& json) {
    return ParseText(json).get<ArrayWrapper<T>>().Items;
}

template <class T>
std::vector<T> FromJsonToList(const std::string& json) {
    return ParseText(json).get<ListWrapper<T>>().Items;
}

// Compact, or indented by four blanks with prettyPrint.
template <class T>
std::string ToJson(std::span<const T> collection, bool prettyPrint = false) {
    nlohmann::json json = ArrayWrapper<T>{std::vector<T>(collection.begin(), collection.end())};
    return prettyPrint ? json.dump(4) : json.dump();
}
template <class T>
std::string ToJson(const std::vector<T>& collection, bool prettyPrint = false) {
    return ToJson(std::span<const T>(collection), prettyPrint);
}

}  // namespace JsonCollectionHelper
}  // namespace game
