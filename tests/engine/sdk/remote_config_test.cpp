#include "engine/sdk/remote_config.hpp"

#include <string>
#include <vector>

#include "engine/core/json_text.hpp"
#include "engine/platform/files.hpp"
#include "support/engine_fixture.hpp"

namespace {

using nlohmann::json;
using RemoteConfigTest = testing_support::EngineTest;

TEST_F(RemoteConfigTest, TypedReadsTakeFittingValuesAndKeepDefaultsOtherwise) {
    struct Case {
        json value;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asText;
    };
    const std::vector<Case> cases = {
        {5, 5, 5.0f, "5"},
        {-3, -3, -3.0f, "-3"},
        {2.0, 2, 2.0f, "2.0"},
        {0.25, std::nullopt, 0.25f, "0.25"},
        {"7", 7, 7.0f, "7"},
        {"0.4", std::nullopt, 0.4f, "0.4"},
        {" 7", std::nullopt, std::nullopt, " 7"},
        {"x", std::nullopt, std::nullopt, "x"},
        {"", std::nullopt, std::nullopt, ""},
        {true, 1, std::nullopt, "true"},
        {3'000'000'000LL, std::nullopt, 3e9f, "3000000000"},
        // A JSON-text key delivered as raw JSON reads as its text.
        {json::array({{{"k", "a"}}}), std::nullopt, std::nullopt, R"([{"k":"a"}])"},
        {R"([{"k":"a"}])", std::nullopt, std::nullopt, R"([{"k":"a"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        engine::RemoteConfig config;
        config.Set("key", c.value);
        int i = -99;
        float f = -99.0f;
        std::string s = "default";
        EXPECT_EQ(config.Read("key", i), c.asInt.has_value());
        EXPECT_EQ(i, c.asInt.value_or(-99));
        EXPECT_EQ(config.Read("key", f), c.asFloat.has_value());
        EXPECT_FLOAT_EQ(f, c.asFloat.value_or(-99.0f));
        EXPECT_EQ(config.Read("key", s), c.asText.has_value());
        EXPECT_EQ(s, c.asText.value_or("default"));
    }
}

TEST_F(RemoteConfigTest, AbsentAndNullKeysLeaveTheDefaultSilently) {
    engine::RemoteConfig config;
    config.Set("nothing", nullptr);
    int value = 4;
    EXPECT_FALSE(config.Read("nothing", value));
    EXPECT_FALSE(config.Read("absent", value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);

    config.Set("playerHealth", "lots");
    EXPECT_FALSE(config.Read("playerHealth", value));
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning, "Remote key playerHealth is not a whole number"));
}

TEST_F(RemoteConfigTest, LoadingReplacesTheValuesOrChangesNothing) {
    engine::RemoteConfig config;
    ASSERT_TRUE(config.LoadText(R"({"quorvPromoEnabled": 1, "shopItemsJSON": [1, 2]})"));
    std::uint64_t revision = config.revision();

    struct Bad {
        const char* text;
        const char* why;
    };
    for (const Bad& bad : std::vector<Bad>{{"{\"a\": ", "not valid JSON"}, {"[1, 2]", "not a JSON object"}}) {
        std::string error;
        EXPECT_FALSE(config.LoadText(bad.text, &error));
        EXPECT_NE(error.find(bad.why), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(config.LoadFile(dataDir_ / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_EQ(config.revision(), revision);
    EXPECT_TRUE(config.Has("quorvPromoEnabled"));

    ASSERT_TRUE(engine::platform::WriteAllTextAtomic(dataDir_ / "remote.json", R"({"dashCooldown": 0.6})"));
    ASSERT_TRUE(config.LoadFile(dataDir_ / "remote.json"));
    EXPECT_FALSE(config.Has("quorvPromoEnabled"));
    EXPECT_NE(config.revision(), revision);
}

}  // namespace

namespace {

std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST_F(RemoteConfigTest, HostileTextsAreRefusedWithTheirReason) {
    struct Bad {
        const char* what;
        std::string text;
        const char* why;
    };
    const std::vector<Bad> cases = {
        {"too deep", R"({"shopItems": )" + Nested(50000) + "}", "nested deeper than"},
        {"just too deep", R"({"shopItems": )" + Nested(engine::MAX_JSON_DEPTH) + "}", "nested deeper than"},
        {"number too large", R"({"playerHealth": 1e400})", "not valid JSON"},
        {"NaN", R"({"playerHealth": NaN})", "not valid JSON"},
        {"invalid UTF-8", "{\"skinPlayerDefault\": \"Nin\xff\"}", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"playerHealth": 15)", "not valid JSON"},
    };
    engine::RemoteConfig config;
    ASSERT_TRUE(config.LoadText(R"({"playerHealth": 200})"));
    const std::uint64_t revision = config.revision();
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.what);
        std::string error;
        EXPECT_FALSE(config.LoadText(bad.text, &error));
        EXPECT_NE(error.find(bad.why), std::string::npos) << error;
        ASSERT_TRUE(engine::platform::WriteAllTextAtomic(dataDir_ / "remote.json", bad.text));
        EXPECT_FALSE(config.LoadFile(dataDir_ / "remote.json", &error));
        EXPECT_NE(error.find("remote.json"), std::string::npos) << error;
    }
    EXPECT_EQ(config.revision(), revision);
    float health = 0.0f;
    EXPECT_TRUE(config.Read("playerHealth", health));
    EXPECT_EQ(health, 200.0f);
}

TEST_F(RemoteConfigTest, AValueSetTooDeepIsRefused) {
    engine::RemoteConfig config;
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 50000; ++i) deep = nlohmann::json::array({std::move(deep)});
    EXPECT_FALSE(config.Set("shopItems", std::move(deep)));
    EXPECT_FALSE(config.Has("shopItems"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Remote key shopItems is nested deeper than"));
}

TEST_F(RemoteConfigTest, AMisfitIsDescribedShortly) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string longText(100000, 'x');
    const std::vector<Case> cases = {
        {"deep list", R"({"key": )" + Nested(engine::MAX_JSON_DEPTH - 1) + "}",
         "Remote key key is not a whole number: a list of 1 values"},
        {"object", R"({"key": {"a": 1, "b": [2]}})",
         "Remote key key is not a whole number: an object of 2 keys"},
        {"long text", R"({"key": ")" + longText + R"("})",
         R"(Remote key key is not a whole number: "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..." (100000 bytes))"},
        {"cut between whole letters", "{\"key\": \"" + std::string(39, 'x') + "\xc3\xa9yyyyyyyyyy\"}",
         "Remote key key is not a whole number: \"" + std::string(39, 'x') + "...\" (51 bytes)"},
        {"NaN as a text", R"({"key": "NaN"})", R"(Remote key key is not a whole number: "NaN")"},
        {"too large", R"({"key": 1e300})", "Remote key key is not a whole number: 1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        engine::RemoteConfig config;
        ASSERT_TRUE(config.LoadText(c.text));
        int value = 4;
        EXPECT_FALSE(config.Read("key", value));
        EXPECT_EQ(value, 4);
        ASSERT_EQ(engine::Log::Messages().size(), 1u);
        EXPECT_EQ(engine::Log::Messages()[0].text, c.message);
    }
}

}  // namespace
