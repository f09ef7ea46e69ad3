/*
 * Freezes the scene behind the pause screen and handles its buttons. Opening starts a sequence
 * that waits for the screen's toggle to end, then renders the scene camera into a texture, copies
 * it to a sprite for the overlay and disables the camera. Closing stops a pending capture and
 * undoes the overlay and camera changes. Back and resume both only ask the game manager to
 * unpause, differing in click sound.
 */
#include "game/ui/screens/pause_screen.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAUSE_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<PauseScreen>("PauseScreen");
[[maybe_unused]] const bool PAUSE_SCREEN_OPERATIONS_REGISTERED = engine::Operations::Register<PauseScreen>(
    "PauseScreen", {
                       {"BackButton", &PauseScreen::BackButton},
                       {"ResumeButton", &PauseScreen::ResumeButton},
                       {"RestartButton", &PauseScreen::RestartButton},
                       {"ToggleDebugPanel", &PauseScreen::ToggleDebugPanel},
                   });

constexpr int DEPTH_BITS = 24;

engine::Camera* SceneCamera() {
    return CameraSystem::I ? CameraSystem::I->Camera() : nullptr;
}

void Feedback(SoundManager::ButtonType type) {
    if (GameUI::I) GameUI::I->ClickFeedback(type, true);
}
}  // namespace

void PauseScreen::Open() {
    GameScreen::Open();
    // A capture still waiting from an earlier opening is stopped, so no two run at once.
    if (captureCo_.IsRunning()) StopSequence(captureCo_);
    if (gameObject()->activeInHierarchy()) captureCo_ = StartSequence(CaptureSequence());
}

// Checks again at each resume and captures only once toggling() turns false.
engine::Sequence PauseScreen::CaptureSequence() {
    while (toggling()) co_yield nullptr;
    CaptureFrame();
}

void PauseScreen::CaptureFrame() {
    engine::Camera* camera = SceneCamera();
    if (!camera) return;
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    // One set for every pause; made again only when the screen's size changed.
    if (!target_ || target_->width() != width || target_->height() != height) {
        // The three are made together because their sizes must agree: the pixels are read from the
        // target into the texture, and the sprite covers that whole texture.
        target_ = std::make_shared<engine::RenderTexture>(width, height, DEPTH_BITS);
        frame_ = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
        engine::Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        sprite_ = engine::Sprite::Create(frame_, whole, engine::Vector2(0.0f));
    }
    // The camera's own target is put back after the single render; otherwise it would go on
    // drawing into the pause texture once enabled again.
    std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture;
    camera->targetTexture = target_;
    camera->Render();
    frame_->ReadPixels(*target_);
    camera->targetTexture = previous;
    if (GameUI::I && GameUI::I->overlay) {
        GameUI::I->overlay->sprite = sprite_;
        GameUI::I->overlay->SetEnabled(true);
    }
    camera->SetEnabled(false);
}

void PauseScreen::Close() {
    GameScreen::Close();
    // Must stop before the camera is enabled: a capture finishing after the close would show the
    // overlay and disable the camera again.
    if (captureCo_.IsRunning()) StopSequence(captureCo_);
    if (engine::Camera* camera = SceneCamera()) camera->SetEnabled(true);
    if (GameUI::I && GameUI::I->overlay) GameUI::I->overlay->SetEnabled(false);
}

void PauseScreen::BackButton() {
    Feedback(SoundManager::ButtonType::Back);
    if (GameManager::I) GameManager::I->Unpause();
}

void PauseScreen::ResumeButton() {
    Feedback(SoundManager::ButtonType::Default);
    if (GameManager::I) GameManager::I->Unpause();
}

void PauseScreen::RestartButton() {
    Feedback(SoundManager::ButtonType::Default);
    Save::GameSaveData& game = Save::gameData();
    game.AddMoney(-game.levelMoney);
    // Subtracted before the level's count is cleared: with 12 checkpoints overall and 3 in this
    // level, 9 remain. The save comes before the reload so that the reverted values are the stored
    // ones.
    game.overallCheckpoint -= game.currentCheckpoint;
    game.currentCheckpoint = 0;
    game.levelMoney = 0;
    game.Save();
    if (GameManager::I) GameManager::I->RestartScene("", false);
}

void PauseScreen::ToggleDebugPanel() {
    if (GameUI::I && GameUI::I->debugPanel) GameUI::I->debugPanel->OpenPanel(false);
}

}  // namespace game
