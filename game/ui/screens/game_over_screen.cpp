#include "game/ui/screens/game_over_screen.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_OVER_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<GameOverScreen>("GameOverScreen");
[[maybe_unused]] const bool GAME_OVER_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<GameOverScreen>("GameOverScreen",
                                                 {
                                                     {"ReviveButton", &GameOverScreen::ReviveButton},
                                                     {"SkipButton", &GameOverScreen::SkipButton},
                                                     {"RestartButton", &GameOverScreen::RestartButton},
                                                 });

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}

void Feedback() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
}

Pattern* CurrentPattern() {
    return LevelManager::I ? LevelManager::I->currentPattern.get() : nullptr;
}

bool IsBoss(const Pattern* pattern) {
    return pattern && pattern->data && pattern->data->type == PatternType::Boss;
}
}  // namespace

void GameOverScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("reviveHolder", reviveHolder);
    f("weaponOfferIcon", weaponOfferIcon);
    f("weaponOfferRect", weaponOfferRect);
    f("tryAgainButton", tryAgainButton);
    f("popupAnim", popupAnim);
    f("popupText", popupText);
}

bool GameOverScreen::IsRevivePattern(const Pattern* pattern) {
    return IsBoss(pattern) && !pattern->RevivePoints().empty();
}

bool GameOverScreen::FlowReportsFailure(const Pattern* pattern) {
    return !IsBoss(pattern) && (!pattern || pattern->RevivePoints().empty());
}

void GameOverScreen::ReportLevelFailed() {
    Sdk().trackLevelFailed(Save::gameData().currentLevel + 1, 0);
}

void GameOverScreen::SetupRevive() {
    if (ReviveReady || !IsBossLevel()) return;
    ParseOffersData();
    if (!offersData || offersData->empty()) return;
    gearData = ReturnTargetWeaponOffer();
    if (!gearData) return;
    SetupReviveHolder(gearData);
    ReviveReady = true;
}

bool GameOverScreen::IsBossLevel() const {
    if (!LevelManager::I || !LevelManager::I->currentLevel || !LevelManager::I->currentLevel->data)
        return false;
    for (const auto& patternData : LevelManager::I->currentLevel->data->patternDatas) {
        if (patternData && patternData->type == PatternType::Boss) return true;
    }
    return false;
}

void GameOverScreen::ParseOffersData() {
    const std::string& text =
        GameDebugger::OverrideText(&GameDebugger::reviveWeaponOffersJSON, GameConfig().reviveWeaponOffers);
    offersData = RemoteTable::ParseArray<ReviveWeaponOfferData>(
        text, "reviveWeaponOffers", "reviveWeaponOffers",
        [](const nlohmann::json& entry, ReviveWeaponOfferData& offer) {
            RemoteTable::Read(entry, "i", offer.i);
        });
}

GearData* GameOverScreen::ReturnTargetWeaponOffer() {
    if (!offersData || offersData->empty()) return nullptr;
    int& index = Save::itemData().reviveWeaponOfferIndex;
    if (index < 0 || index >= static_cast<int>(offersData->size())) index = 0;
    const std::string& key = (*offersData)[static_cast<std::size_t>(index)].i;
    if (key.empty() || !AssetManager::I) return nullptr;
    return AssetManager::I->AllGear().Find(key);
}

void GameOverScreen::SetupReviveHolder(const GearData* data) {
    if (!data) return;
    ItemDisplay::ShowIcon(weaponOfferIcon.get(), data->Icon());
    ItemDisplay::ApplyOrientation(weaponOfferRect.get(), data->RewardScreenOrientation());
}

void GameOverScreen::Open() {
    GameScreen::Open();
    Pattern* pattern = CurrentPattern();
    if (!playerRevived && IsRevivePattern(pattern)) {
        EnableReviveHolder();
        return;
    }
    DisableReviveHolder();
    if (!FlowReportsFailure(pattern)) ReportLevelFailed();
}

void GameOverScreen::EnableReviveHolder() {
    if (!ReviveReady) {
        DisableReviveHolder();
        ReportLevelFailed();
        return;
    }
    if (tryAgainButton) tryAgainButton->SetActive(false);
    if (reviveHolder) reviveHolder->SetActive(true);
}

void GameOverScreen::DisableReviveHolder() {
    if (tryAgainButton) tryAgainButton->SetActive(true);
    if (reviveHolder) reviveHolder->SetActive(false);
}

void GameOverScreen::ReviveButton() {
    engine::Ref<GameOverScreen> self = this;
    Sdk().showRewarded(REVIVE_PLACEMENT, [self](bool success) {
        GameOverScreen* screen = self.get();
        if (!screen) return;
        if (success) {
            screen->RevivePlayer();
        } else {
            screen->PopupText("Ad unavailable");
        }
    });
}

void GameOverScreen::RevivePlayer() {
    if (GameManager::I) GameManager::I->RevivePlayer(gearData);
    Save::itemData().reviveWeaponOfferIndex += 1;
    Save::itemData().Save();
    playerRevived = true;
}

void GameOverScreen::SkipButton() {
    Feedback();
    ReportLevelFailed();
    if (GameManager::I) GameManager::I->RestartScene(FAILED_INTERSTITIAL, false);
}

void GameOverScreen::RestartButton() {
    Feedback();
    if (GameManager::I) GameManager::I->RestartScene(FAILED_INTERSTITIAL, false);
}

void GameOverScreen::PopupText(const std::string& text) {
    if (popupText) popupText->SetText(text);
    if (popupAnim) popupAnim->SetTrigger(AnimHash::APPEAR);
}

}  // namespace game
