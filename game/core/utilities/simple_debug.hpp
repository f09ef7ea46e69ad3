#pragma once
// A log target for events wired in scenes ("SimpleDebug.DebugMessage").
#include <string>

#include "engine/scene/component.hpp"

namespace game {

class SimpleDebug : public engine::Component {
  public:
    void DebugMessage(const std::string& message);
};

}  // namespace game
