#pragma once
// Keeps a decorative object off on low-tier devices running the low quality level;
// evaluated at creation and whenever the graphics quality changes.
#include "engine/scene/component.hpp"

namespace game {

class DisableOnLowEndDevice : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Evaluate();
};

}  // namespace game
