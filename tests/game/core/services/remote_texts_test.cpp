// Remote values and the JSON texts inside them as a hostile or broken delivery may hold
// them: each is logged with its key or text, the default stays, and nothing crashes.
#include <string>
#include <vector>

#include "engine/core/json_text.hpp"
#include "engine/sdk/remote_config.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/level_text_validation.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/shop_items.hpp"
#include "game/core/utilities/json_collection_helper.hpp"
#include "game/core/utilities/progression_helper.hpp"
#include "support/game/services_fixture.hpp"

namespace {

using engine::LogLevel;
using game::QuorvKitGameConfig;

using RemoteTextsTest = testing_support::ServicesTest;

// Opens and then closes the given number of lists, so 3 gives "[[[]]]". Parentheses choose the
// string constructor that takes a count and a character; braces would build a two-character string
// instead. The count must not be negative, because the cast would turn it into an enormous size.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST_F(RemoteTextsTest, AValueThatDoesNotFitItsKeyKeepsTheDefault) {
    struct Case {
        const char* what;
        std::string values;
        const char* key;
    };
    // Each text is well-formed JSON, so the misfit shows when the value is applied and not while
    // loading. The enclosing object counts as one level, so MAX_JSON_DEPTH - 1 lists inside it
    // reach exactly the permitted depth. 3000000000 is past the largest int, 2147483647, and 1e300
    // fits a double but not a float.
    const std::vector<Case> cases = {
        {"deep list for a number", R"({"missionsLevelGap": )" + Nested(engine::MAX_JSON_DEPTH - 1) + "}",
         "missionsLevelGap"},
        {"too large for an int", R"({"missionsLevelGap": 3000000000})", "missionsLevelGap"},
        {"a fraction for an int", R"({"missionsLevelGap": 2.5})", "missionsLevelGap"},
        {"too large for a float", R"({"playerHealth": 1e300})", "playerHealth"},
        {"NaN as a text", R"({"playerHealth": "NaN"})", "playerHealth"},
        {"wrong type", R"({"playerHealth": {"value": 3}})", "playerHealth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share a key, so a warning left over from the case before would satisfy the
        // check below.
        engine::Log::Clear();
        engine::RemoteConfig values;
        ASSERT_TRUE(values.LoadText(c.values));
        QuorvKitGameConfig config;
        config.Apply(values);
        // Both fields are checked in each case although one is delivered, so a misfit may not
        // disturb the other field either.
        EXPECT_EQ(config.missionsLevelGap, 1);
        EXPECT_EQ(config.playerHealth, 150.0f);
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning, std::string("Remote key ") + c.key + " is not"));
    }
}

TEST_F(RemoteTextsTest, ADeliveryTooDeepIsRefusedAndTheDefaultsStay) {
    std::string error;
    engine::RemoteConfig values;
    // A refusal covers the whole delivery: the gap of 2 is well formed and stands before the deep
    // list, yet the config below still has its default of 1.
    EXPECT_FALSE(values.LoadText(R"({"missionsLevelGap": 2, "shopItems": )" + Nested(100000) + "}", &error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    QuorvKitGameConfig config;
    config.Apply(values);
    EXPECT_EQ(config.missionsLevelGap, 1);
    EXPECT_EQ(config.shopItems, "");
}

// The JSON texts delivered inside remote keys or written by the designer.
TEST_F(RemoteTextsTest, EveryTextReaderRefusesHostileTexts) {
    // The text goes through three readers with different ways of failing: the shop list gives a
    // reason, the collection helper throws or returns nothing, and the level validation logs.
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // the shop list's reason
    };
    // MAX_JSON_DEPTH lists inside an object make one level too many, the nearest refused neighbour
    // of the accepted text in the first test. 1e400 is past the range of a double, and NaN is no
    // JSON literal. The UTF-8 case is an ordinary string, since a raw one would keep the escape as
    // characters instead of the byte 0xFF.
    const std::vector<Case> cases = {
        {"too deep", R"({"shopItems": )" + Nested(100000) + "}", "nested deeper than"},
        {"just too deep", R"({"shopItems": )" + Nested(engine::MAX_JSON_DEPTH) + "}", "nested deeper than"},
        {"number too large", R"({"shopItems": [{"k": "Axe", "a": 1e400}]})", "not valid JSON"},
        {"NaN", R"({"shopItems": [{"k": "Axe", "a": NaN}]})", "not valid JSON"},
        {"wrong type", R"(["shopItems"])", "not a JSON object"},
        {"invalid UTF-8", "{\"shopItems\": [{\"k\": \"Ax\xff\"}]}", "not valid JSON"},
        {"blank", " ", "not valid JSON"},
        {"truncated", R"({"shopItems": [{"k": "Ax)", "not valid JSON"},
    };
    game::GameDebugger* debugger = Create("GameDebugger")->AddComponent<game::GameDebugger>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_EQ(game::ShopItems::Parse(c.text, &problem), std::nullopt);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;

        // A list at the top is valid JSON of the wrong shape, for which the helper gives an empty
        // result. The other texts fail in the parser, and its exception reaches the caller.
        if (std::string(c.problem) == "not a JSON object") {
            EXPECT_TRUE(game::JsonCollectionHelper::FromJson<int>(c.text).empty());
        } else {
            EXPECT_THROW(game::JsonCollectionHelper::FromJson<int>(c.text), nlohmann::json::exception);
        }

        engine::Log::Clear();
        // Both fields get the same bad text, and both errors are expected: the validation may not
        // stop at the random levels and leave the manual ones unreported.
        debugger->randomLevelsJSON = c.text;
        debugger->manualLevelsJSON = c.text;
        EXPECT_FALSE(game::ValidateLevelTexts(
            *debugger, true, [](const std::vector<std::string>&) { return std::vector<std::string>{}; }));
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Debug random levels text is not a JSON object"));
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Debug manual levels text is not a JSON object"));
    }
}

// The two gaps add up to 4000000000, which a 32-bit int would hold as -294967296, so the running
// sum has to be 64 bits wide.
TEST(GapScheduleSums, GapsAddingUpPastTheLargestIntStillSchedule) {
    namespace PH = game::ProgressionHelper;
    // Levels count from 0, so the first gap is completed at level 1999999999. The largest int lies
    // 2147483647 - 1999999999 = 147483648 levels beyond that, inside the second gap. The text form
    // with semicolons must follow the same schedule as the vector.
    const std::vector<int> gaps{2'000'000'000, 2'000'000'000};
    EXPECT_EQ(PH::GetGapInfo(1'999'999'999, gaps), (PH::GapInfo{true, 2'000'000'000, 0, 0, 1}));
    EXPECT_EQ(PH::GetGapInfo(2'147'483'647, "2000000000;2000000000"),
              (PH::GapInfo{false, 2'000'000'000, 147'483'648, 1, 1}));
    EXPECT_TRUE(PH::IsNowByGap(1'999'999'999, "2000000000;2000000000"));
    // Without repeating the last gap the level wraps by the 64-bit sum.
    EXPECT_EQ(PH::GetGapInfo(5, gaps, false), (PH::GapInfo{false, 2'000'000'000, 5, 0, 0}));
    // Past the sum, the count of gaps is clamped rather than wrapped.
    const std::vector<int> withNegative{-5, 6, 1};
    // The gaps add up to 2 and the last one repeats with a length of 1, so about one gap completes
    // per level. At the largest level the three listed gaps push the count past 2147483647, where
    // it must stop.
    EXPECT_EQ(PH::GetGapInfo(2'147'483'647, withNegative), (PH::GapInfo{true, 1, 0, 2, 2'147'483'647}));
}

}  // namespace
