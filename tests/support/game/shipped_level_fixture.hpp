#pragma once

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/player/player.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace testing_support {

// The shipped game scene playing: the shipped tuning delivered as the SDK's remote values, the
// scene loaded and the game started (through the level's intro, if it has one), at the saved
// level given (none: a fresh save). Header only, since the shared game fixtures link no
// subsystem past core.
class ShippedLevelTest : public ContentTest {
  protected:
    static constexpr int INTRO_FRAME_LIMIT = 20 * 60;

    void StartShippedGame(std::optional<int> savedLevel) {
        ForgetLevels();
        if (savedLevel) {
            WriteDataFile("SaveData.json",
                          R"({"version": "1.0.1", "currentLevel": )" + std::to_string(*savedLevel) + "}");
        }
        std::ifstream shipped(engine::ContentDirectory() / "remote-config.json");
        SetRemoteValues(nlohmann::json::parse(shipped));
        loader().LoadScene(game::GameManager::GAME_SCENE);
        Frames(240);
        game::GameManager& manager = Must(game::GameManager::I);
        manager.StartGame();
        // A level that opens on its intro cutscene starts once the intro's clips end it.
        for (int frame = 0; manager.gameState != game::GameState::Gameplay && frame < INTRO_FRAME_LIMIT;
             ++frame)
            Frames(1);
        Frames(70);
    }
    void TearDown() override {
        ContentTest::TearDown();
        ForgetLevels();
    }
    static void ForgetLevels() {
        game::LevelManager::ResetStatics();
        game::EnvironmentManager::ResetStatics();
    }
    game::Player& player() { return Must(game::Player::I); }
};

}  // namespace testing_support
