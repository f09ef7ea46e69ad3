#pragma once
// A scripted scene inside a level pattern, during which the player has no control. The base
// takes the game into the Cutscene state with the controls off and tells the log; each kind
// ends its cutscene itself.
#include <string>

#include "engine/scene/component.hpp"

namespace game {

class PatternCutscene : public engine::Component {
  public:
    std::string cutsceneKey = "Cutscene";  // its name in the log

    // Outside the Cutscene state: the log line, the controls off, the state entered.
    virtual void ActivateCutscene();
    // Only the log line, and only in the Cutscene state.
    virtual void StopCutscene();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
