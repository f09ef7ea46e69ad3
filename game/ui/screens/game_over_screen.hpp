#pragma once
// The game-over screen. On a level with a boss pattern it may offer one revive per run: a
// rewarded advertisement brings the player back at a revive point of the boss pattern with
// a weapon from the remote revive list, which rotates by one per revive. Otherwise, and
// after the revive of the run, it offers a restart. Every death that ends without a revive
// on offer here is reported to the SDK as a failed level, unless the game flow reported it
// already.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GearData;
class Pattern;

class GameOverScreen : public GameScreen {
  public:
    static constexpr const char* REVIVE_PLACEMENT = "ad_rewarded_revive";
    static constexpr const char* FAILED_INTERSTITIAL = "ad_interstitial_level_failed";

    struct ReviveWeaponOfferData {
        std::string i;  // gear key
    };

    // Authored.
    engine::Ref<engine::SceneObject> reviveHolder;
    engine::Ref<engine::Image> weaponOfferIcon;
    engine::Ref<engine::RectTransform> weaponOfferRect;
    engine::Ref<engine::SceneObject> tryAgainButton;
    engine::Ref<engine::Animator> popupAnim;
    engine::Ref<engine::Text> popupText;

    // Run time.
    bool ReviveReady = false;
    std::optional<std::vector<ReviveWeaponOfferData>> offersData;
    GearData* gearData = nullptr;  // a catalogue record, which outlives the scene
    bool playerRevived = false;

    GameOverScreen() { playToggleSequence = true; }

    void Describe(engine::Fields& f) override;
    // Once per scene, on a level with a boss pattern and a usable remote offer.
    void SetupRevive();
    void Open() override;

    bool IsBossLevel() const;
    // The designer's text, else the remote one; a text that is not JSON is logged and gives
    // no list.
    void ParseOffersData();
    // The entry at the saved index (reset to 0 past the end) when it names a catalogue gear.
    GearData* ReturnTargetWeaponOffer();
    void SetupReviveHolder(const GearData* data);
    // The revive offer when one is prepared; otherwise the restart, and the failure report
    // that no revive decline will send.
    void EnableReviveHolder();
    void DisableReviveHolder();
    void RevivePlayer();
    void PopupText(const std::string& text);

    void ReviveButton();
    void SkipButton();
    void RestartButton();

    // A death on this pattern offers a revive when one is prepared (a boss pattern with
    // revive points).
    static bool IsRevivePattern(const Pattern* pattern);
    // The game flow reports a death on this pattern itself (neither a boss pattern nor one
    // with revive points).
    static bool FlowReportsFailure(const Pattern* pattern);

  private:
    static void ReportLevelFailed();
};

}  // namespace game
