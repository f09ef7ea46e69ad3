#pragma once
// The shop's item list and the checkpoints' item list, both delivered as remote texts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One item of the shop, in the short keys of the remote text.
struct ShopItemData {
    std::string k;  // item key: a melee weapon, a ranged weapon or a player skin
    std::string p;  // how it is obtained: "Coins", "Rank", "Ad", "Mission"; anything else: not yet
    int a = 0;      // the price for "Coins", the rank for "Rank"

    bool operator==(const ShopItemData&) const = default;
};

// The root of the shop text: {"shopItems": [{"k": ..., "p": ..., "a": ...}, ...]}.
struct ShopItems {
    std::vector<ShopItemData> shopItems;

    // The items of the text; nothing when the text is empty, is not JSON (or nests deeper
    // than engine::MAX_JSON_DEPTH), holds no object or holds no "shopItems" list, and then
    // `problem`, when given, says why (empty for an empty text). Never throws. An element
    // that is not an object is skipped; a field missing or of the wrong type keeps its default.
    static std::optional<std::vector<ShopItemData>> Parse(std::string_view text,
                                                          std::string* problem = nullptr);
};

// The checkpoints' item keys from a ';'-separated text, empty parts dropped, in order;
// nothing for an empty text.
std::optional<std::vector<std::string>> ParseCheckpointItems(std::string_view text);

}  // namespace game
