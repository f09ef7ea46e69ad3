#pragma once
// A card of the user panel; it knows the panel that made it.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class UserPanel;

class UserPanelItem : public engine::Component {
  public:
    engine::Ref<UserPanel> userPanel;

    virtual void Initialize(UserPanel* panel) { userPanel = panel; }
};

}  // namespace game
