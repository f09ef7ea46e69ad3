/*
 * Feeds texts to the shop list parser and the checkpoint item splitter. Both return an optional,
 * so a text that gives no list at all stays distinct from one that gives an empty list. The parser
 * runs through a table of named cases, the splitter through direct calls.
 */
#include "game/core/services/shop_items.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

struct ShopCase {
    const char* name;
    const char* text;
    // Holds nullopt when the text as a whole is refused, and an empty vector when the list is
    // present but has no elements.
    std::optional<std::vector<ShopItemData>> expected;
};

class ShopItemsParse : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopItemsParse, GivesTheItemsOrNone) {
    EXPECT_EQ(ShopItems::Parse(GetParam().text), GetParam().expected);
}

using Items = std::vector<ShopItemData>;
// A faulty text or list refuses everything, while a fault inside the list costs one field or one
// element. The price 99999999999 does not fit an int, so that item stays with a price of 0. The
// case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShopItemsParse,
    ::testing::Values(
        ShopCase{"Empty", "", std::nullopt}, ShopCase{"NotJson", "{shopItems:", std::nullopt},
        ShopCase{"OneSpace", " ", std::nullopt}, ShopCase{"NoObject", "[1, 2]", std::nullopt},
        ShopCase{"Keyless", R"({"items": []})", std::nullopt},
        ShopCase{"NullList", R"({"shopItems": null})", std::nullopt},
        ShopCase{"ListIsText", R"({"shopItems": "Pistol"})", std::nullopt},
        ShopCase{"EmptyList", R"({"shopItems": []})", Items{}},
        ShopCase{"Items",
                 R"({"shopItems": [{"k": "Pistol", "p": "Coins", "a": 250}, {"k": "Bat", "p": "Rank", "a": 3},
                                   {"k": "Ninja", "p": "Ad"}]})",
                 Items{{"Pistol", "Coins", 250}, {"Bat", "Rank", 3}, {"Ninja", "Ad", 0}}},
        // A field of the wrong type keeps its default; the item itself stays.
        ShopCase{"WrongFieldTypes", R"({"shopItems": [{"k": 7, "p": "Coins", "a": "250"}]})",
                 Items{{"", "Coins", 0}}},
        ShopCase{"PriceOutOfRange", R"({"shopItems": [{"k": "Pistol", "p": "Coins", "a": 99999999999}]})",
                 Items{{"Pistol", "Coins", 0}}},
        ShopCase{"NonObjectElementsSkipped", R"({"shopItems": [1, null, {"k": "Bat", "p": "Mission"}]})",
                 Items{{"Bat", "Mission", 0}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Separators alone give an empty list, but an empty text gives nullopt.
TEST(CheckpointItems, DropsEmptyPartsAndKeepsOrder) {
    EXPECT_EQ(ParseCheckpointItems(";;Damage;;Pistol;"), (std::vector<std::string>{"Damage", "Pistol"}));
    EXPECT_EQ(ParseCheckpointItems("Health"), (std::vector<std::string>{"Health"}));
    EXPECT_EQ(ParseCheckpointItems(";;"), std::vector<std::string>{});
    EXPECT_EQ(ParseCheckpointItems(""), std::nullopt);
}

}  // namespace
}  // namespace game
