#pragma once
// A prize label over an opened chest: a coin amount or a prize's icon that appears with a
// short scale and fade, with particles for the best prize. A world label (WorldLabels): it
// follows its chest by placing itself, after every frame, over the chest's label point.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/levels/chests/i_chest_item_world_ui.hpp"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChestItemWorldUI final : public engine::Component, public IChestItemWorldUI {
  public:
    static constexpr float SHOW_SECONDS = 0.2f;

    // Authored.
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Image> prizeImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SceneObject> bestPrizeParticles;  // optional

    // Run time: the world point the label stands over.
    engine::Ref<engine::Transform> worldPoint;

    void Describe(engine::Fields& f) override;
    void LateUpdate() override;

    // Stands over the point from now on, placed at once.
    void Follow(engine::Transform* point);
    // The coins, the image and the particles hidden.
    void DisableContent();
    void SetBestPrizeParticlesActivate(bool active);
    void SetCoinAmount(int amount, bool isBestPrize) override;
    void PlayShowCoins(bool isBestPrize);
    void SetPrizeImage(engine::Sprite* sprite, bool isBestPrize) override;
    void PlayShowPrize(bool isBestPrize);

  private:
    void PlayShow(bool isBestPrize);
};

}  // namespace game
