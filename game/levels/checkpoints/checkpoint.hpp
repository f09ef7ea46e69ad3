#pragma once
// A stop on the level path inside a checkpoint pattern. Its pattern registers it at set-up
// with its 1-based place in the level; the level keeps its checkpoints in path order. The
// stop itself (banking the money, the item cards) builds on this.
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas_group.hpp"

namespace game {

class Pattern;

class Checkpoint final : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the cards, interactable only during the stop
    engine::WiredEvent onSpawn;                    // when the player starts the level here

    // Run time.
    int index = 0;  // 1-based place of the checkpoint in the level
    engine::Ref<Pattern> pattern;

    void Describe(engine::Fields& f) override;

    // Stores the place and the pattern, makes the cards not interactable and adds the
    // checkpoint to the current level's checkpoints.
    void Setup(int checkpointIndex, Pattern* owner);
    // The player was placed at this checkpoint: runs onSpawn.
    void PlayerSpawned();
};

}  // namespace game
