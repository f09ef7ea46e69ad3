// Each game state opens its screen and selects its camera with its blend; entering the
// current state again does nothing unless forced.
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/game_over_camera.hpp"
#include "game/presentation/camera/level_complete_camera.hpp"
#include "game/presentation/camera/orbiting_camera.hpp"
#include "game/presentation/camera/static_camera.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreenType;
using game::GameState;
using testing_support::Must;

// Holds one screen per screen type that the states open, a director with its shared cameras, and
// the manager whose SetGameState ties them together.
class GameStatesTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetRemoteValues(nlohmann::json::object());
        engine::SceneObject* real = Create("Main Camera");
        engine::SceneObject* rig = Create("CameraSystem");
        // Inactive until the real camera and the shared virtual cameras are assigned, so that the
        // CameraSystem first becomes active with them in place.
        rig->SetActive(false);
        director_ = rig->AddComponent<game::CameraSystem>();
        game::CameraSystem& director = Must(director_);
        director.camera = real->AddComponent<engine::Camera>();
        game::CameraSystem::CommonCameras& cameras = director.cameras;
        cameras.firstPerson = Camera<game::StaticCamera>("FirstPerson");
        cameras.mainMenu = Camera<game::StaticCamera>("MainMenu");
        cameras.introMainMenu = Camera<game::StaticCamera>("Intro");
        cameras.gameOver = Camera<game::GameOverCamera>("GameOver");
        cameras.levelComplete = Camera<game::LevelCompleteCamera>("LevelComplete");
        cameras.cutsceneCamera = Camera<game::OrbitingCamera>("Cutscene");
        rig->SetActive(true);
        for (GameScreenType type : {GameScreenType::MainMenu, GameScreenType::Gameplay,
                                    GameScreenType::GameOver, GameScreenType::LevelComplete}) {
            // The type's number in the name keeps the four objects apart in the hierarchy.
            screens_[type] = AddScreen(type, "Screen" + std::to_string(static_cast<int>(type)));
        }
        MakeRoot();
        manager_ = Create("GameManager")->AddComponent<game::GameManager>();
    }

    // Puts the camera at an x equal to the character code of its name's first letter:
    // "FirstPerson" stands at 70, "MainMenu" at 77. The six names used here start with different
    // letters, so no two cameras share a position; a new name with a repeated initial would.
    template <class T>
    T* Camera(const char* name) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition({static_cast<float>(name[0]), 0.0f, 0.0f});
        return object->AddComponent<T>();
    }

    game::CameraSystem* director_ = nullptr;
    game::GameManager* manager_ = nullptr;
    // The tests read this with operator[], which adds a null entry for a type SetUp didn't put in.
    // Null also means "no screen" in the table below, so ask only for the four types added.
    std::map<GameScreenType, game::GameScreen*> screens_;
};

TEST_F(GameStatesTest, EachStateOpensItsScreenAndSelectsItsCameraWithItsBlend) {
    game::CameraSystem& director = Must(director_);
    const game::CameraSystem::CommonCameras& cameras = director.cameras;
    struct Case {
        GameState state;
        game::GameScreen* screen;  // null: the current screen closes
        game::VirtualCamera* camera;
        // Seconds the camera takes to blend over; 0 means a cut, with no transition to wait for.
        float blend;
    };
    // From a screen and camera other than the state's own, so that each change shows.
    const Case cases[] = {
        {GameState::MainMenu, screens_[GameScreenType::MainMenu], cameras.mainMenu.get(), 0.0f},
        {GameState::Gameplay, nullptr, cameras.firstPerson.get(), 1.0f},
        {GameState::GameOver, screens_[GameScreenType::GameOver], cameras.gameOver.get(), 0.75f},
        {GameState::LevelComplete, screens_[GameScreenType::LevelComplete], cameras.levelComplete.get(),
         0.75f},
        {GameState::Cutscene, nullptr, cameras.cutsceneCamera.get(), 0.0f},
        {GameState::MainMenuIntro, screens_[GameScreenType::MainMenu], cameras.introMainMenu.get(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // No row expects the gameplay screen, so a state that failed to change the screen would be
        // caught, including the two rows that expect none.
        Must(ui_).OpenScreen(GameScreenType::Gameplay);
        // A blend of 0 ends any transition left by the row before. For the Cutscene row this is
        // also the camera expected, since that state keeps the one it finds.
        director.SetVirtualCamera(cameras.cutsceneCamera.get(), 0.0f);
        // Written straight to the field, so no state is entered here. It must differ from the
        // row's state, or the unforced SetGameState would do nothing: MainMenu starts from
        // Gameplay, the rest from MainMenu.
        Must(manager_).gameState = c.state == GameState::MainMenu ? GameState::Gameplay : GameState::MainMenu;
        Must(manager_).SetGameState(c.state);
        EXPECT_EQ(Must(manager_).gameState, c.state);
        EXPECT_EQ(Must(ui_).CurrentGameScreen(), c.screen);
        EXPECT_EQ(director.currentVirtualCamera(), c.camera) << "a cutscene leaves the camera";
        EXPECT_EQ(director.transitioning(), c.blend > 0.0f);
        if (c.blend > 0.0f) {
            // Brackets the end of the blend at 60 frames a second. For 0.75 s that is 45 frames:
            // after 39 it still runs, after 49 it is over. For 1 s the checks fall at 54 and 64.
            Frames(static_cast<int>(c.blend * 60.0f) - 6);
            EXPECT_TRUE(director.transitioning());
            Frames(10);
            EXPECT_FALSE(director.transitioning());
        }
    }
}

TEST_F(GameStatesTest, EnteringTheCurrentStateAgainChangesNothingUnlessForced) {
    game::GameManager& manager = Must(manager_);
    game::CameraSystem& director = Must(director_);
    // The field says MainMenu while the screen and camera are those of gameplay. This mismatch is
    // what shows whether a call acted: the unforced one must leave it, the forced one must mend
    // it.
    manager.gameState = GameState::MainMenu;
    Must(ui_).OpenScreen(GameScreenType::Gameplay);
    director.SetVirtualCamera(director.cameras.firstPerson.get(), 0.0f);
    manager.SetGameState(GameState::MainMenu);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), screens_[GameScreenType::Gameplay]);
    EXPECT_EQ(director.currentVirtualCamera(), director.cameras.firstPerson.get());
    // The second argument forces the entry steps to run although the state is already the current
    // one.
    manager.SetGameState(GameState::MainMenu, true);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), screens_[GameScreenType::MainMenu]);
    EXPECT_EQ(director.currentVirtualCamera(), director.cameras.mainMenu.get());
}

}  // namespace
