#pragma once
// A coin label: an amount with a thousands suffix and the coin sprite. It shows the level's
// money, the saved money, their sum or a given amount, relabels and pops on every money
// change, and can hide itself a while after it was shown. Flying coins land on its end point.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/ui/currency/counter_type.hpp"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyCounter final : public engine::Component {
  public:
    static constexpr const char* COIN_SPRITE = "<sprite=\"Coin\" index=0>";

    // Authored.
    CounterType type = CounterType::Local;
    engine::Ref<engine::Animator> anim;  // may have no controller
    engine::Ref<engine::Text> text;
    bool visibleOnAwake = true;
    bool animateOnAwake = false;
    float autoHideAfter = 0.0f;  // seconds; 0 or less never hides by itself
    engine::Ref<engine::Transform> currencyParticlesEndPoint;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    int customAmount() const { return customAmount_; }
    void SetCustomAmount(int amount) { customAmount_ = amount; }
    engine::Transform* CurrencyParticlesEndPoint() const { return currencyParticlesEndPoint.get(); }
    bool visible() const { return visible_; }
    // The amount the label shows.
    int Amount() const;

    void Refresh();
    void Show(bool animate = true);
    void Hide(bool animate = true);
    void Pop();

  private:
    bool HasController() const;
    engine::Sequence AutoHide();

    int customAmount_ = 0;
    engine::SequenceHandle autoHide_;
    float autoHideTime_ = 0.0f;
    bool visible_ = false;
};

}  // namespace game
