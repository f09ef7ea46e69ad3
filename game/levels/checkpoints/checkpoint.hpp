#pragma once
// A stop on the level path inside a checkpoint pattern. Its pattern registers it at set-up
// with its 1-based place in the level; the level keeps its checkpoints in path order. The
// stop itself (banking the money, the item cards) builds on this; the gameplay screen's
// continue button ends it.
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
    int itemsCollected = 0;    // cards taken
    bool watchedAd = false;    // a card was taken for an advertisement: no interstitial to leave
    bool deactivated = false;  // the stop has ended

    void Describe(engine::Fields& f) override;

    // Stores the place and the pattern, makes the cards not interactable and adds the
    // checkpoint to the current level's checkpoints.
    void Setup(int checkpointIndex, Pattern* owner);
    // The player was placed at this checkpoint: runs onSpawn.
    void PlayerSpawned();
    // Ends the stop: the cards are no longer interactable.
    void Deactivate();
};

}  // namespace game
