// EnumExt, Optional and JsonCollectionHelper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/utilities/enum_ext.hpp"
#include "game/core/utilities/json_collection_helper.hpp"
#include "game/core/utilities/optional.hpp"

namespace {

using namespace game;

enum class Tier { Low = 0, High = 1 };
// Has a negative number, wide gaps and a number above 255, so a lookup limited to small or
// unsigned values would miss some of its members.
enum class Sparse { Minus = -3, Ten = 10, Big = 300 };
enum class Other { Low = 0 };

// Where the number is defined, the fallback differs from the expected member, so a hit cannot be
// mistaken for the fallback. Undefined numbers return the fallback, whether they lie in a gap
// (11), just outside (2, -1) or far away (100000).
TEST(EnumExt, TryCastOrValueOnlyTakesDefinedNumbers) {
    EXPECT_EQ(EnumExt::TryCastOrValue(1, Tier::Low), Tier::High);
    EXPECT_EQ(EnumExt::TryCastOrValue(2, Tier::High), Tier::High);
    EXPECT_EQ(EnumExt::TryCastOrValue(-1, Tier::High), Tier::High);
    EXPECT_EQ(EnumExt::TryCastOrValue(-3, Sparse::Ten), Sparse::Minus);
    EXPECT_EQ(EnumExt::TryCastOrValue(300, Sparse::Ten), Sparse::Big);
    EXPECT_EQ(EnumExt::TryCastOrValue(11, Sparse::Big), Sparse::Big);
    EXPECT_EQ(EnumExt::TryCastOrValue(100000, Sparse::Big), Sparse::Big);
    // Checked at compile time, so IsDefined must stay usable in constant expressions.
    static_assert(EnumExt::IsDefined<Tier>(0) && !EnumExt::IsDefined<Tier>(5));
}

TEST(EnumExt, EqualsAnyNeedsTheSameType) {
    EXPECT_TRUE(EnumExt::EqualsAny(Tier::High, Tier::Low, Tier::High));
    // Other::Low has the same number as Tier::Low, 0, but a different type, and so does not count
    // as equal.
    EXPECT_FALSE(EnumExt::EqualsAny(Tier::Low, Other::Low, Tier::High));
}

// The flag and the value are independent: a disabled Optional still returns the 2.5 it was given,
// and Init replaces both.
TEST(OptionalValue, DisabledKeepsItsDefault) {
    Optional<float> mass(2.5f, false);
    EXPECT_FALSE(mass.enabled);
    EXPECT_EQ(mass.value, 2.5f);
    mass.Init(4.0f, true);
    EXPECT_TRUE(mass.enabled);
    EXPECT_EQ(mass.value, 4.0f);
}

TEST(JsonCollectionHelper, RoundTripsWrappedInItems) {
    EXPECT_EQ(JsonCollectionHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
    EXPECT_TRUE(JsonCollectionHelper::FromJson<int>(R"({"Items":[]})").empty());
    const std::vector<std::string> names{"a", "b"};
    std::string text = JsonCollectionHelper::ToJson(names);
    EXPECT_EQ(text, R"({"Items":["a","b"]})");
    EXPECT_EQ(JsonCollectionHelper::FromJsonToList<std::string>(text), names);
    EXPECT_EQ(JsonCollectionHelper::ToJson(std::vector<float>{1.5f}, true),
              "{\n    \"Items\": [\n        1.5\n    ]\n}");
    // A missing "Items" reads as an empty list, while text that is not valid JSON throws.
    EXPECT_TRUE(JsonCollectionHelper::FromJson<int>("{}").empty());
    EXPECT_THROW(JsonCollectionHelper::FromJson<int>("{"), nlohmann::json::parse_error);
}

}  // namespace
