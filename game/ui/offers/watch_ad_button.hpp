#pragma once
// Marks a button that plays a rewarded advertisement.
#include "engine/scene/component.hpp"

namespace game {

class WatchAdButton final : public engine::Component {};

}  // namespace game
