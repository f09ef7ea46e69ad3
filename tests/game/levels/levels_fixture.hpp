#pragma once
// A levels test: a fresh engine whose game services start from nothing, content added in
// memory by address (beside the shipped content, which it hides where names meet), remote
// values delivered at once, and the statics that outlive a game scene forgotten around it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/math.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

// The shape of a test pattern: a path through the anchors (in the pattern's frame) and an
// end point with its position and Euler rotation.
struct PatternShape {
    std::vector<engine::Vector3> anchors{{0, 0, 0}, {0, 0, 10}};
    engine::Vector3 end{0, 0, 10};
    engine::Vector3 endEuler{0, 0, 0};
    bool hasEndPoint = true;
    bool hasCheckpoint = false;  // a checkpoint and a spawn point halfway
};

class LevelsTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::AssetLoader& loader() { return engine_->GetSystem<engine::AssetLoader>(); }
    void SetRemoteValues(const nlohmann::json& values);

    void AddRecord(const std::string& address, const std::string& type,
                   const nlohmann::json& fields = nlohmann::json::object());
    void AddTemplate(const std::string& address, const nlohmann::json& object);
    // A pattern record of the type with its template at name + "Pattern".
    void AddPattern(const std::string& name, game::PatternType type, const PatternShape& shape = {});
    static nlohmann::json PatternTemplate(const PatternShape& shape);

    // A level manager on a new object (its creation parses the tables).
    game::LevelManager& CreateLevelManager();
    // A new manager in place of the live one, as a reload of the game scene brings one.
    game::LevelManager& RecreateLevelManager();
    // Runs the manager's load of the level index to its end; null when it delivered none.
    std::shared_ptr<game::LevelData> LoadLevel(int levelIndex, bool updateProgressBar = false);
    // Loads the level and spawns it with a level generator.
    std::shared_ptr<game::LevelData> LoadAndSpawn(int levelIndex);
    // Spawns a manual level of the ';'-separated patterns, with a new level manager.
    std::shared_ptr<game::LevelData> SpawnManual(const std::string& patterns);
    // Runs frames until the sequence has ended, at most `limit`.
    void RunToEnd(engine::Component& host, engine::Sequence sequence, int limit = 600);

  private:
    static void ResetStatics();
};

}  // namespace testing_support
