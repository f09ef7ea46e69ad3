/*
 * Feeds the asset loader texts that are cut short, nested too deep or hold a value of the wrong
 * type, and checks how each load ends. One test walks a table: a case is put in the catalogue
 * under its own name, loaded, given one frame, and then judged by the error log and by its result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/json_text.hpp"
#include "support/engine_fixture.hpp"
#include "test_content.hpp"

namespace {

using assets_test::Weapon;

// Nested(3) gives "[[[]]]": the brackets balance, so depth is the only thing wrong with the text.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

using HostileContent = testing_support::EngineTest;

// Every case is an error in the log naming the in-memory file; nothing crashes, and what
// loads at all loads with the defaults.
TEST_F(HostileContent, IsALoggedErrorAndLeavesTheDefaults) {
    struct Case {
        const char* name;
        const char* kind;
        std::string text;
        const char* logged;
        bool loads;  // a record with its damage at the default
    };
    // The array alone is one level past the limit, so the objects wrapped around it don't decide
    // the outcome.
    const std::string deep = Nested(engine::MAX_JSON_DEPTH + 1);
    // Text that doesn't parse gives no record, while text that parses but holds an unusable damage
    // still gives one. 3000000000 is a whole number, but above the 2147483647 that a 32-bit int
    // holds.
    const Case cases[] = {
        {"TooDeepRecord", "Record", R"({"type": "Weapon", "fields": {"damage": )" + deep + "}}",
         "malformed JSON: nested deeper than 256 levels", false},
        {"TooDeepTemplate", "Template", R"({"children": )" + deep + "}", "nested deeper than 256 levels",
         false},
        {"TooDeepScene", "Scene", R"({"roots": )" + deep + "}", "nested deeper than 256 levels", false},
        {"HugeNumber", "Record", R"({"type": "Weapon", "fields": {"damage": 3000000000}})", "out of range",
         true},
        {"HugeFloat", "Record", R"({"type": "Weapon", "fields": {"damage": 1e39}})",
         "expected a whole number", true},
        {"NotANumber", "Record", R"({"type": "Weapon", "fields": {"damage": NaN}})", "malformed JSON", false},
        {"WrongType", "Record", R"({"type": "Weapon", "fields": {"damage": "lots"}})",
         "expected a whole number", true},
        {"BadUtf8", "Record", "{\"type\": \"Weapon\", \"fields\": {\"damage\": \"\xff\xfe\"}}",
         "malformed JSON", false},
        {"Empty", "Record", "", "malformed JSON", false},
        {"Truncated", "Template", R"({"components": [{"type": "Mar)", "malformed JSON", false},
    };
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    for (const Case& c : cases) {
        // Without this, an error left by an earlier case could satisfy the checks of this one.
        engine::Log::Clear();
        loader.catalogue().AddMemory(c.name, c.kind, c.text);
        engine::AssetHandle handle = loader.Load(c.name);
        Frames(1);
        ASSERT_TRUE(handle.isDone()) << c.name;
        const std::string file = std::string("memory:") + c.name + ": ";
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, file)) << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.logged)) << c.name;
        if (c.loads) {
            const Weapon* weapon = handle.Result<Weapon>();
            ASSERT_NE(weapon, nullptr) << c.name;
            // Weapon starts with a damage of 0, so 0 here shows that the bad value was never
            // written.
            EXPECT_EQ(weapon->damage, 0) << c.name;
        } else {
            EXPECT_EQ(handle.result(), nullptr) << c.name;
        }
    }
}

}  // namespace
