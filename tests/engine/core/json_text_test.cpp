/*
 * Measures nesting depth in raw text and in parsed values, then checks that parsing refuses text
 * beyond the limit. A refused parse must leave the output value as it was and explain itself in
 * the error string.
 */
#include "engine/core/json_text.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Nested(3) gives "[[[]]]", which is valid JSON of depth 3.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JsonText, DepthCountsBracketsOutsideStrings) {
    struct Case {
        const char* text;
        int depth;
    };
    // An escaped quote doesn't end a string, so the brackets after it don't count. Closing
    // brackets without a partner don't push the depth below zero: "]]][[" still reaches 2.
    const Case cases[] = {
        {"1", 0},     {"[]", 1}, {"{\"a\": [1, {\"b\": 2}]}", 3}, {"\"[[[[\"", 0}, {"[\"\\\"[[\"]", 1},
        {"]]][[", 2}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonTextDepth(c.text), c.depth) << c.text;
}

TEST(JsonText, ValueDepthMatchesTextDepth) {
    nlohmann::json value = nlohmann::json::parse(Nested(200));
    EXPECT_EQ(JsonValueDepth(value), 200);
    EXPECT_EQ(JsonValueDepth(nlohmann::json(5)), 0);
}

TEST(JsonText, ParseRefusesTooDeepAndMalformedAndKeepsTheOutput) {
    nlohmann::json out = 7;
    std::string error;
    EXPECT_FALSE(ParseJsonText(Nested(MAX_JSON_DEPTH + 1), out, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(ParseJsonText(Nested(100000), out, error));
    EXPECT_FALSE(ParseJsonText("{\"a\": ", out, error));
    EXPECT_EQ(error, "not valid JSON");
    EXPECT_FALSE(ParseJsonText("", out, error));
    EXPECT_EQ(out, 7);
    // The limit itself is accepted; one level more was refused above.
    ASSERT_TRUE(ParseJsonText(Nested(MAX_JSON_DEPTH), out, error));
    EXPECT_EQ(JsonValueDepth(out), MAX_JSON_DEPTH);
}

}  // namespace
}  // namespace engine
