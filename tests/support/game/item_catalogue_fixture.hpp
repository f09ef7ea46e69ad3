#pragma once
// A catalogue of skins, melee and ranged weapons, a shield and two environments in memory,
// listed by the AssetManager of a template; the catalogue's defaults are remote values.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace testing_support {

class ItemCatalogueTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        SetRemoteValues(nlohmann::json{{"skinPlayerDefault", "Cowboy"},
                                       {"weaponMeleeDefault", "Bat"},
                                       {"weaponRangedDefault", "Pistol"}});
        for (const char* skin : {"Cowboy", "Ninja", "Robot"})
            AddRecord(skin, "HumanoidSkinData", {{"key", skin}});
        AddRecord("NinjaCopy", "HumanoidSkinData", {{"key", "Ninja"}});
        for (const char* melee : {"Bat", "Katana", "Axe"})
            AddRecord(melee, "MeleeWeaponData", {{"key", melee}});
        for (const char* ranged : {"Pistol", "Rifle"})
            AddRecord(ranged, "RangedWeaponData", {{"key", ranged}});
        AddRecord("Buckler", "ShieldData", {{"key", "Buckler"}});
        AddRecord("Desert", "EnvironmentData", {{"key", "desert"}});
        AddRecord("Snow", "EnvironmentData", {{"key", "snow"}});
        AddTemplate("GameAssets",
                    {{"components",
                      {{{"type", "AssetManager"},
                        {"fields",
                         {{"allPlayerSkinData", {"Cowboy", "Ninja", "NinjaCopy", "Robot"}},
                          {"allGearData", {"Bat", "Pistol", "Buckler", "Katana", "Rifle", "Axe"}},
                          {"environments", {"Desert", "Snow"}}}}}}}});
    }

    game::AssetManager& Manager() {
        if (!manager_) {
            templateRoot_ = Load<engine::SceneObject>("GameAssets");
            engine::SceneObject& instance = Must(engine::Instantiate(templateRoot_.get()));
            manager_ = instance.GetComponent<game::AssetManager>();
            Must(manager_).Initialize();
        }
        return *manager_;
    }

    // The designer's component with these authored fields.
    game::GameDebugger& Debugger(const nlohmann::json& fields) {
        AddTemplate("Debugger", {{"components", {{{"type", "GameDebugger"}, {"fields", fields}}}}});
        debuggerRoot_ = Load<engine::SceneObject>("Debugger");
        return Must(Must(engine::Instantiate(debuggerRoot_.get())).GetComponent<game::GameDebugger>());
    }

    std::shared_ptr<engine::SceneObject> templateRoot_;
    std::shared_ptr<engine::SceneObject> debuggerRoot_;
    game::AssetManager* manager_ = nullptr;
};

}  // namespace testing_support
