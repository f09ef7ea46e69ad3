// The intro cutscene: its entry from the start of play, the camera's framings, the delayed
// start of the scene's animation, the clips' calls and its exit into the level.
#include <gtest/gtest.h>

#include "cutscene_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "game/levels/cutscenes/intro_animator.hpp"
#include "game/levels/cutscenes/intro_cutscene.hpp"
#include "support/math_expect.hpp"

namespace {

using game::GameState;
using testing_support::State;

class IntroCutsceneTest : public testing_support::CutsceneTest {
  protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        engine::SceneObject* scene = Create("IntroScene");
        intro_ = scene->AddComponent<game::IntroCutscene>();
        intro_->cutsceneKey = "Intro";
        animator_ = scene->AddComponent<game::IntroAnimator>();
        intro_->introAnimator = animator_;
        animator_->introCutscene = intro_;
        animator_->mainAnimator = TriggerAnimator("Main", {"Start"});
        animator_->doorAnimator = TriggerAnimator("Door", {"DoorOpen", "DoorClose"});
        intro_->cageFocus.distance = 4.0f;
        intro_->cageFocus.fov = 40.0f;
        intro_->enemyFocus.distance = 12.0f;
        manager_->SetGameState(GameState::MainMenuIntro);
        Frames(1);
    }
    int Lines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : engine::Log::Messages()) count += entry.text == text ? 1 : 0;
        return count;
    }

    game::IntroCutscene* intro_ = nullptr;
    game::IntroAnimator* animator_ = nullptr;
};

TEST_F(IntroCutsceneTest, PlayEntersTheCutsceneFramesTheCageAndStartsTheIntroLater) {
    EXPECT_TRUE(manager_->introCutscene);
    manager_->StartGame();
    EXPECT_EQ(manager_->gameState, GameState::Cutscene);
    EXPECT_EQ(Lines("Cutscene Intro started"), 1);
    game::OrbitingCamera* camera = director_->cameras.cutsceneCamera.get();
    EXPECT_EQ(director_->currentVirtualCamera(), camera);
    EXPECT_FLOAT_EQ(camera->distance, 4.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    Frames(84);  // 1.4 s
    EXPECT_TRUE(director_->transitioning());
    EXPECT_EQ(State(*animator_->mainAnimator), "Entry");
    Frames(12);  // 1.6 s
    EXPECT_FALSE(director_->transitioning());
    EXPECT_EQ(State(*animator_->mainAnimator), "Start");
    // The level waits for the clips' last call.
    Frames(120);
    EXPECT_EQ(manager_->gameState, GameState::Cutscene);

    animator_->TransferParentsForCage();
    EXPECT_FLOAT_EQ(camera->distance, 12.0f);
    animator_->ReturnToMenuCamera();
    EXPECT_EQ(Lines("Cutscene Intro stopped"), 1);
    EXPECT_EQ(manager_->gameState, GameState::Gameplay);
    EXPECT_EQ(director_->currentVirtualCamera(), director_->cameras.firstPerson.get());
}

TEST_F(IntroCutsceneTest, ASecondActivationRefocusesAndRetimesTheIntroWithoutASecondLine) {
    manager_->StartGame();
    Frames(60);
    intro_->cageFocus.distance = 5.0f;
    intro_->ActivateCutscene();
    EXPECT_EQ(Lines("Cutscene Intro started"), 1);
    EXPECT_FLOAT_EQ(director_->cameras.cutsceneCamera->distance, 5.0f);
    Frames(60);  // 2 s after the first activation
    EXPECT_EQ(State(*animator_->mainAnimator), "Entry");
    Frames(36);
    EXPECT_EQ(State(*animator_->mainAnimator), "Start");
}

TEST_F(IntroCutsceneTest, AStopOutsideTheCutsceneLogsNothingAndStillAsksToStartTheGame) {
    intro_->StopCutscene();
    EXPECT_EQ(Lines("Cutscene Intro stopped"), 0);
    // The start-game step, with the intro still due, raises the intro.
    EXPECT_EQ(manager_->gameState, GameState::Cutscene);
    EXPECT_EQ(Lines("Cutscene Intro started"), 1);
}

TEST_F(IntroCutsceneTest, TheDoorsClosingHidesTheSceneHalfASecondLater) {
    engine::SceneObject* character = Create("Character");
    engine::SceneObject* cage = Create("Cage");
    animator_->objectsToDisable = {engine::Ref<engine::SceneObject>(character),
                                   engine::Ref<engine::SceneObject>(),
                                   engine::Ref<engine::SceneObject>(cage)};
    animator_->CloseDoor();
    Frames(1);
    EXPECT_EQ(State(*animator_->doorAnimator), "DoorClose");
    Frames(27);
    EXPECT_TRUE(character->activeSelf());
    Frames(4);
    EXPECT_FALSE(character->activeSelf());
    EXPECT_FALSE(cage->activeSelf());
}

TEST_F(IntroCutsceneTest, TheCageGoesUnderTheHoldingPointWhichTakesItsPlaceInTheHands) {
    engine::SceneObject* hand = Create("Hand");
    hand->transform()->SetPosition({2, 1, 0});
    engine::SceneObject* hold = Create("Hold", hand->transform());
    engine::SceneObject* cage = Create("Cage");
    cage->transform()->SetPosition({0, 0, 3});
    animator_->characterHoldTransform = hold->transform();
    animator_->cageTransform = cage->transform();
    animator_->TransferParentsForCage();
    EXPECT_EQ(cage->transform()->parent(), hold->transform());
    EXPECT_TRUE(testing_support::Near(hold->transform()->localPosition(), {0, 0.5f, -0.15f}));
    EXPECT_TRUE(testing_support::SameRotation(hold->transform()->localRotation(),
                                              engine::math::Euler(32.82f, -6.6f, -3.35f)));
    EXPECT_TRUE(testing_support::Near(cage->transform()->localPosition(), {-2, -1, 3}));
}

}  // namespace
