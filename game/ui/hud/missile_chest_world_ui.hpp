#pragma once
// The world labels of a missile-chest pattern: the board over the pattern's board point
// that shows the best prize on offer (its coin amount or its icon), and a prize label copied
// from a hidden template over each opened chest. They are world labels: moved into the HUD,
// placed over their world points, gone with the pattern.
#include "engine/core/object.hpp"
#include "game/levels/chests/i_missile_chest_world_ui.hpp"
#include "game/ui/hud/chest_item_world_ui.hpp"
#include "game/ui/hud/world_labels.hpp"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class MissileChestWorldUI final : public WorldLabels, public IMissileChestWorldUI {
  public:
    // Authored.
    engine::Ref<engine::Image> bestPrizeIcon;
    engine::Ref<engine::Text> bestPrizeCoinsText;
    engine::Ref<ChestItemWorldUI> chestRewardTemplate;  // hidden; copied for each opened chest
    engine::Ref<engine::RectTransform> board;           // stands over this object's position

    void Describe(engine::Fields& f) override;
    // The template, the icon and the coin label start hidden.
    void Awake() override;

    void SetBestPrize(const IItem* bestPrize) override;
    void SetBestPrizeCoinAmount(int amount);
    void SetBestPrizeImage(engine::Sprite* sprite);
    ChestItemWorldUI* SpawnChestRewardFor(MissileChestItem* chestItem) override;

  protected:
    // The board over this object; each prize label places itself.
    void PlaceLabels() override;
};

}  // namespace game
