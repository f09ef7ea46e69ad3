// The game's process-wide state is registered with engine::StaticResets, so the shared
// fixtures bring it back between tests.
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

class GameStaticResetsTest : public testing_support::ContentTest {
  protected:
    // ResetAll also puts the data path back; the test's directory stays in use.
    void ResetAll() {
        engine::StaticResets::ResetAll();
        engine::Log::SetEcho(false);
        engine::platform::SetPersistentDataPath(dataDir_);
    }
};

TEST_F(GameStaticResetsTest, TheServicesStartFromNothingAgain) {
    game::Save::gameData().currentCheckpoint = 7;
    int heard = 0;
    game::EventManager::Initialize();
    game::EventManager::checkpointEvent().Add([&] { ++heard; });
    EXPECT_EQ(game::DeviceInfo::defaultRefreshRate(), 60);
    game::AssetManager& manager = Must(Must(Create("Assets")).AddComponent<game::AssetManager>());
    manager.Initialize();
    ASSERT_TRUE(game::AssetManager::initializationStarted());

    ResetAll();
    // Before the save records, whose settings take the device facts when they are made.
    engine::Screen::SetRefreshRate(90);
    EXPECT_EQ(game::DeviceInfo::defaultRefreshRate(), 90);
    EXPECT_EQ(game::Save::gameData().currentCheckpoint, 0);
    EXPECT_FALSE(game::EventManager::initialized());
    game::EventManager::checkpointEvent().Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(game::AssetManager::I, nullptr);
    EXPECT_FALSE(game::AssetManager::initializationStarted());
}

}  // namespace
