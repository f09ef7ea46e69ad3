/*
 * Writes small content files into the fixture's data directory, lists them with a ContentCatalogue
 * and compares the problems with expected texts. The catalogue finds its files when it is
 * constructed, so a test writes first and builds it afterwards. The catalogue's own problems, as
 * tested here, concern addresses; CheckContent then goes into the contents and also covers
 * layers.json, which is not an asset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/content_catalogue.hpp"
#include "engine/assets/content_check.hpp"
#include "engine/physics/layers.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

class Catalogue : public testing_support::EngineTest {
  protected:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = dataDir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a catalogue can read the file.
        std::ofstream(path) << text;
    }
    std::vector<std::string> Texts(const engine::ContentProblems& problems) {
        std::vector<std::string> texts;
        for (const engine::ContentProblem& p : problems.all()) texts.push_back(p.Text());
        return texts;
    }
};

TEST_F(Catalogue, ListsFilesByTheirKindsEndingAndAddressesThemByName) {
    Write("records/guns/Pistol.record.json", "{}");
    Write("templates/PistolPattern.template.json", "{}");
    Write("Boot.scene.json", "{}");
    Write("Hint.note.txt", "text");
    Write("layers.json", "{}");
    Write("README.md", "notes");
    engine::ContentCatalogue catalogue(dataDir_);
    struct Case {
        const char* address;
        const char* kind;
        const char* id;
    };
    const Case cases[] = {
        {"Pistol", "Record", "records/guns/Pistol.record.json"},
        {"PistolPattern", "Template", "templates/PistolPattern.template.json"},
        {"Boot", "Scene", "Boot.scene.json"},
        {"Hint", "Note", "Hint.note.txt"},
    };
    for (const Case& c : cases) {
        const engine::AssetLocation& location = Must(catalogue.Locate(c.address).get());
        EXPECT_EQ(location.kind, c.kind);
        EXPECT_EQ(location.id, c.id);
    }
    // Six files were written; layers.json and README.md have no kind in their names and are passed
    // over, not reported.
    EXPECT_EQ(catalogue.All().size(), 4u);
    EXPECT_EQ(catalogue.Locate("layers"), nullptr);
    EXPECT_TRUE(catalogue.problems().empty());

    // A memory entry takes over the address of a file, where a second file would be refused.
    catalogue.AddMemory("Pistol", "Record", R"({"type": "X"})");
    EXPECT_EQ(Must(catalogue.Locate("Pistol").get()).id, "memory:Pistol");
}

TEST_F(Catalogue, ASecondFileOfOneAddressIsAProblemAndTheFirstKeepsIt) {
    // A record and a template still collide: an address is one name across the kinds.
    Write("a/Pistol.record.json", "{}");
    Write("b/Pistol.template.json", "{}");
    engine::ContentCatalogue catalogue(dataDir_);
    EXPECT_EQ(Must(catalogue.Locate("Pistol").get()).id, "a/Pistol.record.json");
    EXPECT_EQ(Texts(catalogue.problems()),
              std::vector<std::string>{
                  "b/Pistol.template.json: the address 'Pistol' is taken by a/Pistol.record.json"});
}

TEST_F(Catalogue, TheCheckReportsEveryProblemWithFileAndField) {
    Write("Good.template.json", R"({"children": [{"name": "Child"}]})");
    Write("Bad.template.json", R"({"components": [{"type": "NoSuchComponent"}], "children": [{"name": 3}]})");
    Write("Torn.record.json", R"({"type": )");
    Write("Level.scene.json", R"({"roots": [{"name": "A", "layer": "top"}], "extra": 1})");
    Write("layers.json", "[");
    engine::ContentCatalogue catalogue(dataDir_);
    engine::ContentCheck check = engine::CheckContent(catalogue);
    // The layer table is checked but not counted: the four are two templates, a record and a
    // scene.
    EXPECT_EQ(check.assets, 4u);
    std::vector<std::string> texts = Texts(check.problems);
    std::vector<std::string> expected = {
        "Bad.template.json: Bad.components[0]: unknown component type 'NoSuchComponent'",
        "Bad.template.json: Bad/?.name: expected a string",
        "Level.scene.json: extra: unknown key",
        "Level.scene.json: A.layer: expected a layer number 0..31",
        "layers.json: malformed JSON",
    };
    // The extra one is Torn.record.json, matched below by how it starts, so its text may go on
    // after 'malformed JSON'. The order of the problems isn't tested.
    ASSERT_EQ(texts.size(), expected.size() + 1) << ::testing::PrintToString(texts);
    for (const std::string& e : expected) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), e), texts.end()) << e;
    }
    EXPECT_NE(std::find_if(
                  texts.begin(), texts.end(),
                  [](const std::string& t) { return t.rfind("Torn.record.json: malformed JSON", 0) == 0; }),
              texts.end());
}

TEST_F(Catalogue, TheCheckAddsWhatEachRecordFindsInItself) {
    Write("Sword.record.json", R"({"type": "Weapon", "fields": {"damage": -1}})");
    Write("Axe.record.json", R"({"type": "Weapon", "fields": {"damage": 4}})");
    engine::ContentCatalogue catalogue(dataDir_);
    // Axe, with damage 4, adds nothing; what Sword finds in itself comes out with its file name in
    // front.
    EXPECT_EQ(Texts(engine::CheckContent(catalogue).problems),
              std::vector<std::string>{"Sword.record.json: damage: below zero"});
}

TEST_F(Catalogue, TheCheckLoadsTheLayerTableAsThePhysicsDoes) {
    Write("layers.json", R"({"layers": {"Default": 0}, "ignoredPairs": [["Default", "Pawn"]]})");
    engine::ContentCatalogue catalogue(dataDir_);
    engine::ContentCheck check = engine::CheckContent(catalogue);
    EXPECT_EQ(Texts(check.problems),
              std::vector<std::string>{
                  R"(layers.json: ignored pair ["Default","Pawn"] doesn't name two layers of the table)"});
    // The file's table has no Pawn, yet the name still gives 8: checking a table doesn't put it in
    // place of the one in use.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Pawn"), 8);
}

}  // namespace
