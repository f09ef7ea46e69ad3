#pragma once
// The end-of-run screens under an interface root, with a game manager, a catalogue of two
// weapons (the melee "Katana" and the ranged "Rifle") and a player that can take them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace screens_test {

class ScreensTest : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("Katana", "MeleeWeaponData", {{"key", "Katana"}, {"titleText", "Katana"}});
        AddRecord("Rifle", "RangedWeaponData", {{"key", "Rifle"}, {"titleText", "Rifle"}, {"handedness", 1}});
        AddTemplate("GameAssets",
                    {{"components",
                      {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Katana", "Rifle"}}}}}}}});
        assets_ = Load<engine::SceneObject>("GameAssets");
        testing_support::Must(
            testing_support::Must(engine::Instantiate(assets_.get())).GetComponent<game::AssetManager>())
            .Initialize();
        manager_ = Create("GameManager")->AddComponent<game::GameManager>();
        root_ = Create("UI");
    }

    game::GearData* Gear(const std::string& key) const { return game::AssetManager::I->AllGear().Find(key); }

    template <class Screen = game::GameScreen>
    Screen* AddScreen(game::GameScreenType type, const std::string& name) {
        engine::SceneObject* object = Create(name, root_->transform());
        object->AddComponent<engine::CanvasGroup>();
        auto* screen = object->AddComponent<Screen>();
        screen->type = type;
        return screen;
    }
    game::GameUI* MakeRoot() { return ui_ = root_->AddComponent<game::GameUI>(); }

    // A player in the ranged combat mode with its health and inventory.
    game::Player* MakePlayer() {
        engine::SceneObject* object = Create("Player");
        object->AddComponent<game::PawnHealth>();
        object->AddComponent<game::PawnInventory>();
        object->AddComponent<game::PlayerCombatSystem>()->mode = game::CombatType::Ranged;
        return object->AddComponent<game::Player>();
    }

    engine::QuorvKit& sdk() { return engine_->GetSystem<engine::QuorvKit>(); }

    // The SDK delivers these remote values from the next frame on.
    void Remote(const nlohmann::json& values = nlohmann::json::object()) {
        SetRemoteValues(values);
        Frames(1);
    }

    std::shared_ptr<engine::SceneObject> assets_;
    game::GameManager* manager_ = nullptr;
    engine::SceneObject* root_ = nullptr;
    game::GameUI* ui_ = nullptr;
};

}  // namespace screens_test
