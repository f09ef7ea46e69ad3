#pragma once
// A sprite drawn in its rectangle, tinted by its colour: stretched over it (simple), with
// the sprite's border kept unstretched at the edges (sliced), or only partly (filled, a fill
// amount from 0 to 1, for bars and radial timers). Without a sprite it is a plain colour.
#include <memory>

#include "engine/core/math.hpp"

#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

class Image final : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

    // The sprite by address.
    void Describe(Fields& f) override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
