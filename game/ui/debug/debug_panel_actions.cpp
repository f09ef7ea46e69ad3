// The debug panel's actions: what its buttons and keyboard shortcuts do.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/player/player_loadout.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"

namespace game {

namespace {
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowText(engine::Text* text, bool shown) {
    if (text) Show(text->gameObject(), shown);
}

// Moves the saved level one step at a time, as play would, `steps` times (back for a
// negative count); each step resets the checkpoint and the banked level money.
void StepSavedLevel(int steps) {
    Save::GameSaveData& game = Save::gameData();
    for (; steps > 0; --steps) game.AdvanceLevel();
    for (; steps < 0; ++steps) game.ReduceLevel();
}
}  // namespace

void DebugPanel::RestartLevel() {
    ClosePanel();
    if (GameManager::I) GameManager::I->RestartScene(std::string(), true);
}

void DebugPanel::FinishLevel() {
    ClosePanel();
    if (GameManager::I) GameManager::I->LevelComplete();
}

void DebugPanel::NextLevel() {
    StepSavedLevel(1);
    RestartLevel();
}

void DebugPanel::PreviousLevel() {
    StepSavedLevel(-1);
    RestartLevel();
}

void DebugPanel::NextEnvironment() {
    if (const EnvironmentManager* environments = EnvironmentManager::I) {
        StepSavedLevel(environments->levelCurrentEnvironmentStart +
                       environments->levelCurrentEnvironmentLength - Save::gameData().currentLevel);
    }
    RestartLevel();
}

void DebugPanel::PreviousEnvironment() {
    if (const EnvironmentManager* environments = EnvironmentManager::I)
        StepSavedLevel(-(Save::gameData().currentLevel - environments->levelCurrentEnvironmentStart + 1));
    RestartLevel();
}

void DebugPanel::ResetAll() {
    ResetAllSettings();
    if (AssetManager::I) {
        AssetManager::I->RefreshUnlockedSkins();
        AssetManager::I->RefreshUnlockedWeapons();
    }
    RestartLevel();
}

void DebugPanel::ResetAllSettings() {
    Save::settingsData().Reset();
    Save::gameData().Reset();
    Save::itemData().Reset();
}

void DebugPanel::ToggleFastForward() {
    fastForwardEnabled = !fastForwardEnabled;
    engine::Time::SetTimeScale(fastForwardEnabled ? fastForwardTimeScale : 1.0f);
}

void DebugPanel::ToggleUI() {
    if (GameUI::I && GameUI::I->canvas) GameUI::I->canvas->SetEnabled(!GameUI::I->canvas->enabled());
}

void DebugPanel::LogCurrentLevelString() {
    const Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    if (!level || !level->data) return;
    std::string levelString;
    for (const std::shared_ptr<PatternData>& pattern : level->data->patternDatas) {
        if (!levelString.empty()) levelString += ';';
        if (pattern) levelString += pattern->name();
    }
    engine::Log::Info(levelString, this);
}

void DebugPanel::KillCurrentPatternEnemies() {
    const Pattern* pattern = LevelManager::I ? LevelManager::I->currentPattern.get() : nullptr;
    if (!pattern) return;
    // Through every pawn health below the pattern, whatever its kind (soldiers, turrets, any
    // pawn a pattern holds); never the player's.
    const PawnHealth* playerHealth = Player::I ? Player::I->health.get() : nullptr;
    for (PawnHealth* health : pattern->gameObject()->GetComponentsInChildren<PawnHealth>(true)) {
        if (health != playerHealth) health->InstaKill();
    }
}

void DebugPanel::ToggleGodMode() {
    godModeEnabled = !godModeEnabled;
    if (!Player::I || !Player::I->health) return;
    Player::I->health->ToggleGodMode(godModeEnabled);
    if (GameUI::I && GameUI::I->GameplayScreen()) GameUI::I->GameplayScreen()->RefreshHealth();
}

void DebugPanel::Suicide() {
    if (Player::I && Player::I->health) Player::I->health->InstaKill();
}

void DebugPanel::PrevMeleeWeapon() {
    PlayerLoadout::SetPreviousMeleeWeapon(true);
}

void DebugPanel::NextMeleeWeapon() {
    PlayerLoadout::SetNextMeleeWeapon(true);
}

void DebugPanel::PrevRangedWeapon() {
    PlayerLoadout::SetPreviousRangedWeapon(true);
}

void DebugPanel::NextRangedWeapon() {
    PlayerLoadout::SetNextRangedWeapon(true);
}

void DebugPanel::MysteryReward() {
    const std::optional<std::vector<LevelCompleteScreen::RankupGearData>> rankupGear =
        LevelCompleteScreen::ParseRankupGear();
    Save::GameSaveData& game = Save::gameData();
    const int rank = game.currentRank;
    GearData* item = nullptr;
    if (rankupGear) {
        if (rank >= 0 && rank < static_cast<int>(rankupGear->size())) {
            item = LevelCompleteScreen::LockedGear((*rankupGear)[static_cast<std::size_t>(rank)].Item());
        } else if (!Save::itemData().skippedMysteryBoxRewards.empty()) {
            item = LevelCompleteScreen::LockedGear(Save::itemData().skippedMysteryBoxRewards.front());
        }
    }
    const int coins = LevelCompleteScreen::GetRankCoinReward();
    // In memory: the next save of the game record writes it.
    if (game.currentRank < Save::GameSaveData::MAX_LEVEL) ++game.currentRank;
    if (GameUI::I && GameUI::I->MysteryBoxScreen())
        GameUI::I->MysteryBoxScreen()->ShowMysteryBox(item, false, coins, true);
}

void DebugPanel::ToggleFPS() {
    fpsEnabled = !fpsEnabled;
    ShowText(fpsText.get(), fpsEnabled);
}

void DebugPanel::ToggleTimer() {
    timerEnabled = !timerEnabled;
    ShowText(timerText.get(), timerEnabled);
}

void DebugPanel::ToggleInfo() {
    infoEnabled = !infoEnabled;
    ShowText(infoText.get(), infoEnabled);
}

void DebugPanel::AddGems() {
    Save::gameData().AddMoney(GEMS_AMOUNT);
}

void DebugPanel::UnlockAllItems() {
    if (AssetManager::I) {
        Save::ItemSaveData& items = Save::itemData();
        for (const auto& skin : AssetManager::I->AllPlayerSkins()) items.UnlockSkin(skin.key);
        for (const auto& gear : AssetManager::I->AllGear()) items.UnlockGear(gear.key);
        items.Save();
    }
    RestartLevel();
}

void DebugPanel::ToggleJoystickUI() {
    joystickUIDisabled = !joystickUIDisabled;
}

void DebugPanel::MeleeOnly() {
    Player* player = Player::I;
    if (!player) return;
    if (player->inventory) player->inventory->ClearWeapon(CombatType::Ranged);
    if (player->playerCombat && player->playerCombat->mode != CombatType::Melee)
        player->playerCombat->SetCombatMode(CombatType::Melee);
}

void DebugPanel::OpenSkipToLevelWindow() {
    Show(skipToLevelWindow.get(), true);
    Show(popups.get(), true);
    skipToLevelWindowLevelNumber = Save::gameData().currentLevel;
    RefreshSkipToLevelText();
}

void DebugPanel::PrevLevelSkipToLevelWindow() {
    if (skipToLevelWindowLevelNumber > 0) --skipToLevelWindowLevelNumber;
    RefreshSkipToLevelText();
}

void DebugPanel::NextLevelSkipToLevelWindow() {
    // The saved level goes no higher, so a skip beyond it could never be reached.
    if (skipToLevelWindowLevelNumber < Save::GameSaveData::MAX_LEVEL) ++skipToLevelWindowLevelNumber;
    RefreshSkipToLevelText();
}

void DebugPanel::GoToLevelSkipToLevelWindow() {
    StepSavedLevel(skipToLevelWindowLevelNumber - Save::gameData().currentLevel);
    CloseSkipToLevelWindow();
    RestartLevel();
}

void DebugPanel::CloseSkipToLevelWindow() {
    Show(skipToLevelWindow.get(), false);
    Show(popups.get(), false);
}

void DebugPanel::ClosePopups() {
    CloseSkipToLevelWindow();
}

void DebugPanel::OpenAudioDebugPanel() {
    if (GameUI::I && GameUI::I->audioDebugPanel) GameUI::I->audioDebugPanel->SetActive(true);
}

void DebugPanel::RefreshSkipToLevelText() {
    if (skipToLevelLevelNumberText)
        skipToLevelLevelNumberText->SetText(std::to_string(skipToLevelWindowLevelNumber + 1));
}

}  // namespace game
