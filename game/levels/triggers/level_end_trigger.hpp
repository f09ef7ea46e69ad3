#pragma once
// The volume at the level's end: entering it completes the level, once per trigger. A
// completion the game flow refuses (the player is not in play) leaves it armed, so a player
// revived after it still finishes the level here. The level-complete content is switched off
// at creation; only designer wiring turns it on.
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class LevelEndTrigger : public Trigger {
  public:
    engine::Ref<engine::SceneObject> levelCompleteContent;
    bool triggered = false;  // a completion was accepted

    void Awake() override;
    void OnEnter(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
