#pragma once
// The prize box of the mystery-box screen: a closed box before a backdrop that bursts open
// and reveals either a gear item, which the player gets at once, or a pile of coins. The
// screen decides the content; the box grants it as it opens and keeps the saved list of
// declined rewards up to date.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Animator;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class IItem;

class MysteryBoxFacade : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::MeshRenderer> backdropRenderer;  // faded in when the box is shown
    engine::Ref<engine::Transform> itemHolder;           // parent of the revealed gear model
    engine::Ref<engine::SceneObject> mysteryBoxObject;   // the closed box
    engine::Ref<engine::SceneObject> coinBox;            // the revealed coin pile
    engine::Ref<engine::Animator> mysteryBoxAnimator;    // its explode trigger opens the box

    bool skippedRewardSequence = false;  // the content is a reward the player declined earlier
    const IItem* rewardItem = nullptr;   // a catalogue gear record, which outlives the scene; null for coins
    int coinAmount = 0;                  // granted when there is no item

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    // Closes the box on the content to come.
    void Setup(const IItem* item, bool skippedReward, int coins);
    // Opens the box and grants its content. A declined reward is taken out of the saved list
    // by its key; one the list does not hold (an empty list among them) grants nothing.
    void OpenMysteryBox();

    void BackdropFadeIn();
    void SpawnReward();

  private:
    engine::Sequence OpenSequence(bool grant);

    engine::SequenceHandle openSequence_;
};

}  // namespace game
