#pragma once
// A stop on the level path inside a checkpoint pattern. Its pattern registers it at set-up
// with its 1-based place in the level; the level keeps its checkpoints in path order. The
// checkpoint trigger starts the stop: the money collected since the last stop is banked, the
// save records the checkpoint, and the player is walked to a fixed point and held looking at
// three item cards (a free weapon, coins, the trial of a locked weapon), which it may take.
// The gameplay screen's continue button ends the stop (Deactivate), or taking all three does.
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/core/records/orientation.hpp"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GearData;
class Pattern;

enum class UpgradeType { Damage = 0, Luck = 1, Health = 2 };

class Checkpoint final : public engine::Component {
  public:
    // Within this horizontal distance of its point the walk-in ends.
    static constexpr float PLAYER_POINT_REACHED = 0.5f;
    // Seconds after the last card is taken until the stop continues by itself.
    static constexpr float ALL_TAKEN_CONTINUE_DELAY = 0.666f;
    static constexpr const char* COINS_KEY = "Coins";
    static constexpr const char* DAMAGE_KEY = "Damage";
    static constexpr const char* HEALTH_KEY = "Health";
    static constexpr const char* LUCK_KEY = "Luck";
    static constexpr const char* ITEM_AD_PLACEMENT = "ad_rewarded_level_completed_offer";
    static constexpr const char* NOT_ENOUGH_COINS = "Not Enough Coins";
    static constexpr const char* AD_UNAVAILABLE = "Ad Unavailable";
    static constexpr int CARD_COUNT = 3;

    // One card standing in the world.
    struct CheckpointItem {
        engine::Ref<engine::Transform> holder;  // hidden once the card is taken
        engine::Ref<engine::Transform> pivot;   // the card's model is placed under it
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Image> button;
        engine::Ref<engine::Text> buttonText;
        engine::Ref<engine::Text> buttonPopupText;
        engine::Ref<engine::Animator> buttonPopupAnim;

        void Describe(engine::Fields& f);
    };

    // What a card offers, rebuilt by every refresh.
    struct CheckpointItemData {
        std::string key;  // a gear key, or "Coins", "Damage", "Health", "Luck"
        std::string title;
        int price = 0;  // above 0 coins, 0 an advertisement, below 0 free
        bool isCollectable = true;
        bool isOverride = false;  // taking it replaces the player's trial weapon
        const engine::SceneObject* prefab = nullptr;
        GearData* gear = nullptr;  // none for the word keys
    };

    // Authored.
    engine::Ref<engine::Transform> focusPoint;     // the view is held on it during the stop
    engine::Ref<engine::Transform> playerPoint;    // the player is walked to it
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the cards, interactable only during the stop
    // The coloured backing of each card (exactly one of a card's two is shown) and the coin
    // amount of a coin card.
    engine::Ref<engine::SceneObject> firstSlotBluePanel;
    engine::Ref<engine::SceneObject> secondSlotBluePanel;
    engine::Ref<engine::SceneObject> thirdSlotBluePanel;
    engine::Ref<engine::SceneObject> firstSlotOrangePanel;
    engine::Ref<engine::SceneObject> secondSlotOrangePanel;
    engine::Ref<engine::SceneObject> thirdSlotOrangePanel;
    engine::Ref<engine::Text> firstSlotUpgradeText;
    engine::Ref<engine::Text> secondSlotUpgradeText;
    engine::Ref<engine::Text> thirdSlotUpgradeText;
    engine::AssetRef<engine::SceneObject> damagePrefab;
    engine::AssetRef<engine::SceneObject> healthPrefab;
    engine::AssetRef<engine::SceneObject> luckPrefab;
    engine::AssetRef<engine::SceneObject> armorPrefab;
    Orientation damageOrientation;
    Orientation healthOrientation;
    Orientation luckOrientation;
    Orientation armorOrientation;
    engine::AssetRef<engine::Sprite> damageIcon;
    engine::AssetRef<engine::Sprite> healthIcon;
    engine::AssetRef<engine::Sprite> luckIcon;
    engine::AssetRef<engine::Sprite> armorIcon;
    std::vector<CheckpointItem> items;  // the three cards, in slot order
    engine::WiredEvent onDeactivate;
    engine::WiredEvent onSpawn;  // when the player starts the level here

    // Run time.
    int index = 0;  // 1-based place of the checkpoint in the level
    engine::Ref<Pattern> pattern;
    bool watchedAd = false;     // a card was taken for an advertisement: no interstitial to leave
    bool deactivated = false;   // the stop has ended
    int itemsCollected = 0;     // cards taken
    int itemsCollectable = 0;   // cards that can be taken
    std::string getOutItemKey;  // slot 3's locked weapon, kept once found
    std::vector<CheckpointItemData> itemData;
    bool active = false;  // the stop has started; never cleared
    bool prevTutorialState = false;
    bool gearSwitched = false;
    bool availableWeaponNotFound = false;  // slot 1 offers coins from then on

    void Describe(engine::Fields& f) override;

    // Stores the place and the pattern, makes the cards not interactable and adds the
    // checkpoint to the current level's checkpoints.
    void Setup(int checkpointIndex, Pattern* owner);
    // The player was placed at this checkpoint: runs onSpawn.
    void PlayerSpawned();
    // Rebuilds the three cards, the draws seeded by (saved level + 1) x (index + 1).
    void RefreshItems();
    // The player reached the checkpoint: the stop starts, unless it ran already or the save
    // records this checkpoint or a later one.
    void Activate();
    // Takes card 0, 1 or 2: paid, watched for or free by its price.
    void SelectItem(int itemIndex);
    // Ends the stop: controls back, the view released, the next checkpoint's cards refreshed.
    void Deactivate();
    // The coin price of the next upgrade of the kind; 0 when the saved money is short of it.
    int GetUpgradePrice(UpgradeType type) const;

  private:
    engine::Sequence ActivateSequence();
    engine::Sequence ContinueSequence();
    void Grant(std::size_t itemIndex, bool forAd);
    void ShowPopup(std::size_t itemIndex, const char* text);
    void ShowCard(std::size_t itemIndex);
    void SetSlotLook(std::size_t slot, bool blue, bool coinLabel);
    std::string PickFreeWeapon(const std::string& trialKey, const std::string& carriedKey) const;
    std::string PickLockedWeapon(const std::string& carriedKey, const std::string& freeKey) const;
};

}  // namespace game
