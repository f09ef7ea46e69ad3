// Environments of the level sequence, prop skins and what they load and release.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/shader.hpp"
#include "game/core/records/prop_skin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/environments/prop.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "levels_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

// Each test starts with a catalogue of two environments, City and then Desert; the order matters
// because the fallback test expects the first.
class Environments : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        AddRecord("TestCity", "EnvironmentData", {{"key", "City"}});
        AddRecord("TestDesert", "EnvironmentData", {{"key", "Desert"}});
        AddTemplate(
            "TestCatalogue",
            {{"components",
              {{{"type", "AssetManager"}, {"fields", {{"environments", {"TestCity", "TestDesert"}}}}}}}});
        AssetManager* made = nullptr;
        // The asset arrives through the callback, possibly some frames later, so up to five frames
        // are run before the set-up gives up. The callback writes to a local variable, which is
        // why the wait happens in this function.
        AssetManager::SpawnAsset<AssetManager>("TestCatalogue", nullptr, [&](AssetManager* m) { made = m; });
        for (int i = 0; i < 5 && !made; ++i) Frames(1);
        Must(made);
    }

    // Makes the manager for a level as a newly loaded scene would. The index counts from 0, so
    // index 3 is level 4. The save and the remote sequence are set first because the manager's
    // choice depends on both.
    EnvironmentManager& MakeManager(int levelIndex, const std::string& sequence) {
        Save::gameData().currentLevel = levelIndex;
        SetRemoteValues({{"environmentSequence", sequence}});
        if (EnvironmentManager::I) engine::DestroyImmediate(EnvironmentManager::I->gameObject());
        return Must(Create("Environments")->AddComponent<EnvironmentManager>());
    }
    // A missing environment becomes a readable word, so a failed comparison prints it instead of
    // following a null pointer.
    static std::string Key(const EnvironmentData* environment) {
        return environment ? environment->key : "none";
    }
};

TEST_F(Environments, TheSequenceCyclesByLevelNumber) {
    // Two levels of City and three of Desert repeat every five levels. Starts are level indices:
    // level 6 has index 5, so it opens the second round at 5 with City, and level 8 has index 7,
    // where Desert begins after 5 + 2.
    const std::string sequence =
        R"({"environmentSequence": [{"l": 2, "k": "City"}, {"l": 3, "k": "Desert"}]})";
    struct Case {
        int levelNumber;
        const char* current;
        int start;
        int length;
        const char* next;
    };
    for (const Case& c : {Case{1, "City", 0, 2, "Desert"}, Case{2, "City", 0, 2, "Desert"},
                          Case{3, "Desert", 2, 3, "City"}, Case{5, "Desert", 2, 3, "City"},
                          Case{6, "City", 5, 2, "Desert"}, Case{8, "Desert", 7, 3, "City"}}) {
        EnvironmentManager& manager = MakeManager(c.levelNumber - 1, sequence);
        EXPECT_EQ(Key(manager.levelCurrentEnvironmentData), c.current) << c.levelNumber;
        EXPECT_EQ(manager.levelCurrentEnvironmentStart, c.start) << c.levelNumber;
        EXPECT_EQ(manager.levelCurrentEnvironmentLength, c.length) << c.levelNumber;
        EXPECT_EQ(Key(manager.levelNextEnvironmentData), c.next) << c.levelNumber;
    }
    // With a single entry of four levels, integer division finds the round: levels 1, 5 and 9
    // start at 0, 4 and 8. The environment that follows is the same one again.
    for (int number : {1, 5, 9}) {
        EnvironmentManager& one =
            MakeManager(number - 1, R"({"environmentSequence": [{"l": 4, "k": "Desert"}]})");
        EXPECT_EQ(one.levelCurrentEnvironmentStart, (number - 1) / 4 * 4);
        EXPECT_EQ(Key(one.levelNextEnvironmentData), "Desert");
    }
}

TEST_F(Environments, TheDesignersEnvironmentAndTheFallbacks) {
    AddTemplate("TestDebugger",
                {{"components", {{{"type", "GameDebugger"}, {"fields", {{"environment", "TestDesert"}}}}}}});
    GameDebugger* debugger = nullptr;
    AssetManager::SpawnAsset<GameDebugger>("TestDebugger", nullptr, [&](GameDebugger* d) { debugger = d; });
    for (int i = 0; i < 5 && !debugger; ++i) Frames(1);
    ASSERT_TRUE(debugger);
    // The designer's choice replaces only the current environment. The sequence would give City
    // for both levels, and the next one still does.
    EnvironmentManager& designed =
        MakeManager(0, R"({"environmentSequence": [{"l": 1, "k": "City"}, {"l": 1, "k": "City"}]})");
    EXPECT_EQ(Key(designed.levelCurrentEnvironmentData), "Desert");
    EXPECT_EQ(Key(designed.levelNextEnvironmentData), "City");
    // The debugger must be gone before the next managers are made, or its Desert would hide the
    // fallback.
    engine::DestroyImmediate(debugger->gameObject());

    // No sequence, and one that never reaches the level: the "Default" environment, here the first.
    for (const char* text :
         {"", R"({"environmentSequence": [{"l": 0, "k": "Desert"}, {"l": -2, "k": "Desert"}]})"}) {
        // Lengths of 0 and -2 never bring the sequence closer to level 4, so the search has to
        // give up instead of cycling for ever. The fallback is marked by a length of 0.
        EnvironmentManager& fallback = MakeManager(3, text);
        EXPECT_EQ(Key(fallback.levelCurrentEnvironmentData), "City") << text;
        EXPECT_EQ(Key(fallback.levelNextEnvironmentData), "City") << text;
        EXPECT_EQ(fallback.levelCurrentEnvironmentLength, 0) << text;
    }
    // The message gives the level number, 4, for index 3.
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "The environment sequence never reaches level 4"));
}

// A skin is applied part by part, and whatever it leaves null keeps the prop's own look.
TEST_F(Environments, ASkinDressesThePartsItHas) {
    auto shader = std::make_shared<engine::Shader>("TestShader", std::vector<engine::Shader::Property>{});
    auto plain = std::make_shared<engine::Material>("Plain", shader);
    auto skinMaterial = std::make_shared<engine::Material>("Skin", shader);
    auto ownMesh = std::make_shared<engine::Mesh>();
    auto skinMesh = std::make_shared<engine::Mesh>();

    engine::SceneObject& object = Must(Create("Crate"));
    Prop& prop = Must(object.AddComponent<Prop>());
    // Three parts meet a skin of two, so the last part must stay as it was. Three materials on
    // each renderer show that one skin material fills every slot.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& part = Must(Create("Part", object.transform()));
        auto* filter = part.AddComponent<engine::MeshFilter>();
        filter->sharedMesh = ownMesh;
        auto* renderer = part.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({plain, plain, plain});
        prop.parts.push_back({renderer, filter});
    }
    PropSkinData skin;
    // The first entry changes only the material and the second only the mesh.
    skin.parts = {{nullptr, skinMaterial}, {skinMesh, nullptr}};
    prop.SetSkin(&skin);

    EXPECT_EQ(Must(prop.parts[0].meshFilter.get()).sharedMesh, ownMesh);
    EXPECT_EQ(Must(prop.parts[0].meshRenderer.get()).sharedMaterials(),
              (std::vector<std::shared_ptr<engine::Material>>{skinMaterial, skinMaterial, skinMaterial}));
    EXPECT_EQ(Must(prop.parts[1].meshFilter.get()).sharedMesh, skinMesh);
    EXPECT_EQ(Must(prop.parts[1].meshRenderer.get()).sharedMaterials().front(), plain);
    EXPECT_EQ(Must(prop.parts[2].meshFilter.get()).sharedMesh, ownMesh);
}

// Two levels are played in a row to show which skins are loaded for each and which are let go
// between them.
TEST_F(Environments, PropSkinsLoadOncePerKeyAndTheUnusedAreReleased) {
    for (const char* address : {"CityCrate", "CityBarrel", "DesertCrate", "DefaultLamp"})
        AddRecord(address, "PropSkinData", {{"parts", json::array()}});
    // Builds a pattern whose props carry the given keys. The props field refers to children by
    // name, so each name must be the same in both places. The template's name is the record's with
    // Pattern added.
    auto propPattern = [this](const std::string& name, std::vector<std::string> keys) {
        json pattern = PatternTemplate({});
        json props = json::array();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string child = "Prop" + std::to_string(i);
            pattern["children"].push_back(
                {{"name", child}, {"components", {{{"type", "Prop"}, {"fields", {{"key", keys[i]}}}}}}});
            props.push_back(child);
        }
        pattern["components"][0]["fields"]["props"] = props;
        AddRecord(name, "PatternData", {{"type", 1}});
        AddTemplate(name + "Pattern", pattern);
    };
    propPattern("TestCrates", {"Crate", "Lamp"});
    propPattern("TestBarrels", {"Crate", "Barrel"});
    // Asks only whether the skin is in memory now; it does not start a load.
    auto loaded = [](const std::string& address) {
        return AssetManager::GetLoadedAsset<PropSkinData>(
                   AssetManager::AssetAddressToLocation(address, false)) != nullptr;
    };
    EnvironmentData* city = Must(AssetManager::I).GetEnvironment("City");

    // The patterns must exist before the skins are loaded, since the keys come from their props.
    // Both use Crate, yet it is listed once, in order of first appearance: Crate, Lamp, Barrel.
    SpawnManual("TestCrates;TestBarrels");
    EnvironmentManager& manager = MakeManager(0, "");
    // City has its own Crate and Barrel but no Lamp, so that key falls back to the skin with the
    // Default prefix.
    RunToEnd(manager, manager.LoadCurrentLevelPropSkins(city, false));
    EXPECT_EQ(EnvironmentManager::currentLevelPropSkinKeys,
              (std::vector<std::string>{"Crate", "Lamp", "Barrel"}));
    for (const char* address : {"CityCrate", "DefaultLamp", "CityBarrel"})
        EXPECT_TRUE(loaded(address)) << address;
    Must(city).Apply();
    EXPECT_EQ(EnvironmentManager::currentEnvironmentData.get(), city);

    // The next level, after a reload of the scene, uses only crates.
    SpawnManual("TestCrates");
    // This destroys the first manager, but the key lists are static and outlive it, which is how
    // the new one knows what the last level loaded.
    EnvironmentManager& next = MakeManager(1, "");
    RunToEnd(next, next.LoadCurrentLevelPropSkins(city, false));
    city->Apply();
    // Released are the earlier keys the present level does not use. This level needs Crate and
    // Lamp, so of Crate, Lamp and Barrel only Barrel goes. The call comes after the new load, when
    // the present keys are known.
    next.UnloadPreviousLevelPropSkins();
    EXPECT_FALSE(loaded("CityBarrel"));
    EXPECT_TRUE(loaded("CityCrate"));
    EXPECT_EQ(EnvironmentManager::previousLevelPropSkinKeys,
              (std::vector<std::string>{"Crate", "Lamp", "Barrel"}));
}

}  // namespace
}  // namespace game
