#pragma once
// One ammo pip of the gameplay screen: an empty pip with a fill shown while it is loaded.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"

namespace game {

class BulletUI final : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::Image> bulletHolderIcon;
    engine::Ref<engine::Image> bulletEnabledIcon;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
