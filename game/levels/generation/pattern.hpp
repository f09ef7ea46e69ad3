#pragma once
// One spawned level chunk. So far it holds the cameras of its level-complete view.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class VirtualCamera;

class Pattern : public engine::Component {
  public:
    // Possibly empty; the camera director picks one at random for the level-complete view.
    std::vector<engine::Ref<VirtualCamera>> levelCompleteCameras;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
