#pragma once
// The world labels of a missile-chest pattern: the board over the pattern's board point
// that shows the best prize on offer (its coin amount or its icon), and a prize label copied
// from a hidden template over each opened chest. The interface is a screen overlay, so the
// labels' rectangles move, at the first frame, under the gameplay screen's world-label layer,
// and each places itself after every frame where the scene camera sees its world point.
// They go with the pattern: hidden while it is off, destroyed with it.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/levels/chests/i_missile_chest_world_ui.hpp"
#include "game/ui/hud/chest_item_world_ui.hpp"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class MissileChestWorldUI final : public engine::Component, public IMissileChestWorldUI {
  public:
    static constexpr const char* COIN_FORMAT = "{0}<sprite=0>";

    // Authored.
    engine::Ref<engine::Image> bestPrizeIcon;
    engine::Ref<engine::Text> bestPrizeCoinsText;
    engine::Ref<ChestItemWorldUI> chestRewardTemplate;  // hidden; copied for each opened chest
    engine::Ref<engine::RectTransform> content;         // every label's rectangle, moved into the HUD
    engine::Ref<engine::RectTransform> board;           // stands over this object's position

    void Describe(engine::Fields& f) override;
    // The template, the icon and the coin label start hidden.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetBestPrize(const IItem* bestPrize) override;
    void SetBestPrizeCoinAmount(int amount);
    void SetBestPrizeImage(engine::Sprite* sprite);
    ChestItemWorldUI* SpawnChestRewardFor(MissileChestItem* chestItem) override;

  private:
    bool contentMoved_ = false;
};

}  // namespace game
