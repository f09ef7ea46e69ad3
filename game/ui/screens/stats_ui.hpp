#pragma once
// One statistic card of the level-complete screen: an icon, the amount, the title and the
// experience it pays.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class StatsUI : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::Animator> anim;  // "Visible", and a "Disappear" state
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> statsIconBackground;
    engine::Ref<engine::Image> statsIcon;
    engine::Ref<engine::Text> statsAmountText;
    engine::Ref<engine::Text> statsTitleText;
    engine::Ref<engine::Text> statsRewardText;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
