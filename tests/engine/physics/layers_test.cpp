/*
 * Checks how layer names, layer masks and the matrix of ignored pairs follow the layer table, and
 * how a replacement table is loaded from parsed JSON or from a file. The table is reached through
 * free and static functions rather than an object the test owns, so the fixture puts the built-in
 * one back after each test. The rejection tests build on that start: after a refused load they
 * look up a built-in name and a built-in ignored pair, to show that the old table is still whole.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::LayerMask;

namespace physics_test {
namespace {

class LayersTest : public PhysicsTest {
  protected:
    void TearDown() override {
        // Teardown runs even when an assertion ended the test early, so a table loaded here
        // doesn't decide the names the next test sees.
        engine::ResetLayerTable();
        PhysicsTest::TearDown();
    }
};

TEST_F(LayersTest, BuiltInTableNamesTheGamesLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Pawn");
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    // A layer in range without a name and a number past the last layer, 31, both read as an empty
    // name.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, LayerMask::NameToLayer("PawnBone")));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 0));
}

TEST_F(LayersTest, MasksByName) {
    LayerMask mask = LayerMask::GetMask({"Default", "Pawn"});
    EXPECT_EQ(mask.value, (1 << 0) | (1 << 8));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(9));
    // -1 is what NameToLayer gives for an unknown name, so its result can be passed on unchecked
    // and matches no mask.
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_TRUE(LayerMask(LayerMask::ALL_LAYERS).Contains(31));

    // The misspelt name adds no bit and doesn't spoil the rest: the mask is 256, from Pawn alone.
    EXPECT_EQ(LayerMask::GetMask({"Pawn", "Pwan"}).value, 1 << 8);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "No layer is named 'Pwan'"));
}

TEST_F(LayersTest, LoadedTableReplacesNamesAndMatrix) {
    engine::Physics::IgnoreLayerCollision(0, 0);  // the load starts the matrix over
    ASSERT_TRUE(engine::LoadLayerTable(nlohmann::json::parse(R"({
        "layers": { "Default": 0, "Water": 4, "Fish": 31 },
        "ignoredPairs": [ ["Water", "Fish"] ]
    })")));
    EXPECT_EQ(LayerMask::NameToLayer("Fish"), 31);
    EXPECT_EQ(LayerMask::NameToLayer("Pawn"), -1);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(4, 31));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(31, 4));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(0, 0));
    // Layer 31 is the sign bit of the int mask, so the expected value is shifted as unsigned and
    // then cast.
    EXPECT_EQ(LayerMask::GetMask({"Fish"}).value, static_cast<int>(1u << 31));

    engine::ResetLayerTable();
    EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 8);
}

TEST_F(LayersTest, TableFileIsLoadedOrSaysWhyNot) {
    std::filesystem::path file = dataDir_ / "layers.json";
    std::string error;
    // Given an error pointer, the load hands the reason to the caller and logs no error, which the
    // count of 0 below confirms. Without the pointer the reason goes to the log instead.
    EXPECT_FALSE(engine::LoadLayerTableFile(file, &error));
    EXPECT_EQ(error.rfind("can't be read: ", 0), 0u) << error;

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the load opens the file.
    std::ofstream(file) << "{";
    EXPECT_FALSE(engine::LoadLayerTableFile(file, &error));
    EXPECT_EQ(error, "malformed JSON");

    std::ofstream(file) << R"({ "layers": { "A": 3, "B": 3 } })";
    EXPECT_FALSE(engine::LoadLayerTableFile(file, &error));
    EXPECT_EQ(error, "layers \"A\" and \"B\" share a number");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 8);

    EXPECT_FALSE(engine::LoadLayerTableFile(file));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "The layer table was rejected: layers"));

    std::ofstream(file) << R"({ "layers": { "Default": 0, "Water": 4 } })";
    EXPECT_TRUE(engine::LoadLayerTableFile(file, &error));
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(LayersTest, HostileTableFilesAreLoggedWithTheFileAndChangeNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    const std::size_t deep = engine::MAX_JSON_DEPTH + 1;
    // Each text fails at a different point. 1e39 is valid JSON and fits a double, so it parses and
    // is refused only as a layer number, while NaN isn't JSON at all. In the UTF-8 case \xc3 opens
    // a two-byte sequence that \x28 can't continue.
    const Case cases[] = {
        {"too deep",
         R"({"layers": {"A": 3}, "ignoredPairs": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
         "malformed JSON"},
        {"too large a number", R"({"layers": {"Default": 0, "Far": 1e39}})",
         "layer \"Far\" needs a number from 0 to 31"},
        {"NaN", R"({"layers": {"Default": NaN}})", "malformed JSON"},
        {"the wrong type", R"({"layers": [["Default", 0]]})", "it needs a \"layers\" object"},
        {"invalid UTF-8", "{\"layers\": {\"\xc3\x28\": 4}}", "malformed JSON"},
        {"empty", "", "malformed JSON"},
        {"truncated", R"({"layers": {"Default": 0, "Wat)", "malformed JSON"},
    };
    std::filesystem::path file = dataDir_ / "layers.json";
    for (const Case& c : cases) {
        // Several cases expect the same message, so one left over from an earlier case would hide
        // a missing one.
        engine::Log::Clear();
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_FALSE(engine::LoadLayerTableFile(file)) << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                          std::string("The layer table was rejected: ") + c.logged))
            << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, file.string())) << c.name;
        EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 8) << c.name;
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 9)) << c.name;
    }
}

struct BadTable {
    const char* name;
    const char* json;
    const char* reason;
};

class BadTableTest : public LayersTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTableTest, InvalidTableIsRejectedAndChangesNothing) {
    // parse throws on malformed text, so these tables must be valid JSON that is wrong only in
    // content.
    EXPECT_FALSE(engine::LoadLayerTable(nlohmann::json::parse(GetParam().json)));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, GetParam().reason));
    EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 8);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 9));
}

// The reasons are fragments found anywhere in the logged message. 4294967299 is 2^32 + 3: cut down
// to 32 bits it would pass as layer 3, so the range has to be checked before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"NoLayers", R"({ "names": {} })", "needs a \"layers\" object"},
        BadTable{"OutOfRange", R"({ "layers": { "Default": 0, "Far": 32 } })",
                 "\"Far\" needs a number from 0 to 31"},
        BadTable{"BeyondAnInt", R"({ "layers": { "Default": 0, "Far": 4294967299 } })",
                 "\"Far\" needs a number from 0 to 31"},
        BadTable{"NotANumber", R"({ "layers": { "Default": "0" } })", "\"Default\" needs a number"},
        BadTable{"SharedNumber", R"({ "layers": { "A": 3, "B": 3 } })", "share a number"},
        BadTable{"EmptyName", R"({ "layers": { "": 3 } })", "a layer name is empty"},
        BadTable{"UnknownInPair", R"({ "layers": { "A": 3 }, "ignoredPairs": [["A", "B"]] })",
                 "doesn't name two layers"},
        BadTable{"PairNotAPair", R"({ "layers": { "A": 3 }, "ignoredPairs": [["A"]] })",
                 "doesn't name two layers"},
        BadTable{"PairsNotAList", R"({ "layers": { "A": 3 }, "ignoredPairs": {} })", "must be a list"}),
    CaseName());

}  // namespace
}  // namespace physics_test
