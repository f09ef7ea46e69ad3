#pragma once
// A button hook of the publisher's interface group: opens the SDK's support page.
#include "engine/scene/component.hpp"

namespace game::QuorvUI {

class ShowSupportEvent : public engine::Component {
  public:
    void OnShowSupport();
};

}  // namespace game::QuorvUI
