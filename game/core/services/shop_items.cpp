/*
 * Turns two remote texts into lists: the shop's JSON and the checkpoints' ';'-separated keys. A
 * fault in the shop text's outer structure refuses the whole text, while a fault inside one
 * element costs only that element or field. An empty optional therefore means there was no usable
 * text, which differs from a list with no items.
 */
#include "game/core/services/shop_items.hpp"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"

namespace game {

namespace {

void ReadText(const nlohmann::json& object, const char* key, std::string& field) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

// Takes whole numbers that fit an int; 5.0, "5" and 3000000000 all leave the field as it was.
void ReadInt(const nlohmann::json& object, const char* key, int& field) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return;
    // Unsigned values also pass is_number_integer. They are compared as unsigned because
    // 18446744073709551615 read as long long would become -1 and pass the range check below.
    if (it->is_number_unsigned()) {
        auto value = it->get<unsigned long long>();
        if (value <= static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            field = static_cast<int>(value);
        return;
    }
    auto value = it->get<long long>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
}

}  // namespace

std::optional<std::vector<ShopItemData>> ShopItems::Parse(std::string_view text, std::string* problem) {
    if (text.empty()) return std::nullopt;
    auto refuse = [&](std::string why) -> std::optional<std::vector<ShopItemData>> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    nlohmann::json root;
    std::string why;
    if (!engine::ParseJsonText(text, root, why)) return refuse(why);
    if (!root.is_object()) return refuse("not a JSON object");
    auto list = root.find("shopItems");
    if (list == root.end() || !list->is_array()) return refuse("no \"shopItems\" list");

    std::vector<ShopItemData> items;
    for (const nlohmann::json& element : *list) {
        if (!element.is_object()) continue;
        ShopItemData item;
        ReadText(element, "k", item.k);
        ReadText(element, "p", item.p);
        ReadInt(element, "a", item.a);
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<std::string>> ParseCheckpointItems(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) items.emplace_back(text.substr(start, end - start));
        // "a;;b" gives a from 0 to 1, an empty part at 2 that is dropped, and b from 3 to 4; start
        // is then 5, past the size of 4, which ends the loop.
        start = end + 1;
    }
    return items;
}

}  // namespace game
