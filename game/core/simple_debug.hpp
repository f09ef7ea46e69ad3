#pragma once
// A log target for events wired in scenes.
#include <string_view>

#include "engine/scene/component.hpp"

namespace game {

class SimpleDebug : public engine::Component {
  public:
    void DebugMessage(std::string_view message);
};

}  // namespace game
