#pragma once
// The tappable side of a checkpoint's item cards. The cards stand in the world under the
// checkpoint; their buttons are world labels (WorldLabels): moved into the HUD with the
// checkpoint's card group, each placed over its card's holder and shown while that card is,
// so a card taken (its holder hidden) can no longer be tapped. Each button's click is wired
// to the checkpoint's SelectItem with the card's index; the card group, which the checkpoint
// makes interactable only during its stop, lets the clicks through.
#include <vector>

#include "engine/core/object.hpp"
#include "game/ui/hud/world_labels.hpp"

namespace game {

class Checkpoint;

class CheckpointCardsWorldUI final : public WorldLabels {
  public:
    // Authored.
    engine::Ref<Checkpoint> checkpoint;
    // One label a card, in the checkpoint's slot order.
    std::vector<engine::Ref<engine::RectTransform>> cards;

    void Describe(engine::Fields& f) override;

  protected:
    void PlaceLabels() override;
};

}  // namespace game
