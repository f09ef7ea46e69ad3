// Checkpoint stops and the no-weapon stretch on the shipped game scene, with the level that
// holds the first checkpoint.

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/triggers/checkpoint_trigger.hpp"
#include "game/levels/triggers/no_weapon_trigger.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/pickups/revert_gear_pickup.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using game::Save;
using testing_support::Must;

constexpr int CHECKPOINT_LEVEL = 2;  // the shipped level with one checkpoint stop

class CheckpointStopTest : public testing_support::ShippedLevelTest {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(CHECKPOINT_LEVEL);
    }
    // Looked up afresh on each call, and the test fails unless the level holds exactly one
    // checkpoint.
    game::Checkpoint& checkpoint() {
        const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
        return Must(level.checkpoints.size() == 1 ? level.checkpoints.front().get() : nullptr);
    }
};

// The test follows one stop from entry to release: the entry banks and saves at once, the walk
// takes some frames, and Deactivate hands control back.
TEST_F(CheckpointStopTest, ReachingTheCheckpointBanksTheMoneyAdvancesTheSaveAndWalksThePlayerToARaisedPoint) {
    game::Checkpoint& stop = checkpoint();
    // The saved checkpoint number is compared with 1 below, which only makes sense if this stop
    // carries that index.
    ASSERT_EQ(stop.index, 1);
    // The point stands above the floor: the player can reach it only on the horizontal plane.
    engine::Transform& point = Must(stop.playerPoint.get());
    // The point is set relative to where the player stands, 3 units along z and 1.5 up. A distance
    // that included height could not drop below 1.5 while the player stays on the floor.
    const engine::Vector3 start = player().transform()->position();
    point.SetPosition(start + engine::Vector3(0.0f, 1.5f, 3.0f));
    // This object marks the end of the walk: the stop empties the bin then, the object is
    // destroyed and the Ref turns false, which the loop below waits for.
    engine::Ref<engine::SceneObject> parked = Create("Parked");
    game::Trash::Add(parked.get());

    Save::GameSaveData& progress = Save::gameData();
    // The money is copied before the entry, while progress refers to the live save and shows the
    // later changes.
    const int money = progress.money;
    Must(game::LevelManager::I).moneyCollected = 37;
    const game::GameplayScreen& hud = Must(Must(game::GameUI::I).GameplayScreen());
    // The earlier value is kept so that the last check proves it is restored, not merely cleared.
    const bool tutorialBlocked = hud.movementTutorialBlocked;
    // The trigger is called directly, without physics. Entering, leaving and entering again stands
    // for a player who crosses the edge twice during one stop.
    auto& gate = Must(stop.gameObject()->GetComponentInChildren<game::CheckpointTrigger>());
    gate.Enter(&player());
    gate.Exit(&player());
    gate.Enter(&player());
    EXPECT_TRUE(hud.movementTutorialBlocked) << "the stop keeps the movement tutorial away";

    // The 37 collected is added to the running total, recorded as the level's money and then
    // cleared from the level manager, so a second banking would have nothing to add.
    EXPECT_EQ(progress.money, money + 37);
    EXPECT_EQ(progress.levelMoney, 37);
    EXPECT_EQ(progress.currentCheckpoint, 1);
    EXPECT_EQ(progress.overallCheckpoint, 1) << "a second entry starts no second stop";
    // Reading the file shows that the progress was written out at the entry, before the walk is
    // over.
    EXPECT_EQ(ReadDataJson("SaveData.json")["currentCheckpoint"], 1);
    EXPECT_EQ(Must(game::LevelManager::I).moneyCollected, 0);
    // Controls are off from the entry on, so the player's own input does not compete with the
    // walk.
    EXPECT_FALSE(Must(player().GetComponent<game::PlayerControls>()).enabled());

    // The walk ends once the player stands within reach of the point, and empties the bin.
    for (int frame = 0; frame < 300 && parked; ++frame) Frames(1);
    ASSERT_FALSE(parked) << "the walk never ended";
    engine::Vector3 offset = point.position() - player().transform()->position();
    // Height is dropped because the point stays 1.5 above the player's level even on arrival.
    offset.y = 0.0f;
    // The extra 0.2 allows for a small difference between where the walk ended and where the
    // player is measured.
    EXPECT_LE(engine::math::Magnitude(offset), game::Checkpoint::PLAYER_POINT_REACHED + 0.2f)
        << "ended by the player's arrival, not at once";
    EXPECT_TRUE(Must(stop.canvasGroup.get()).interactable);

    // Deactivating undoes what the stop changed: controls return, the cards stop taking input and
    // the tutorial flag goes back to its former value.
    stop.Deactivate();
    EXPECT_TRUE(stop.deactivated);
    EXPECT_TRUE(Must(player().GetComponent<game::PlayerControls>()).enabled());
    EXPECT_FALSE(Must(stop.canvasGroup.get()).interactable);
    EXPECT_EQ(hud.movementTutorialBlocked, tutorialBlocked);
}

// A save that already names checkpoint 1 means this stop was made before. Activate then leaves it
// inactive, and the overall count stays at 0.
TEST_F(CheckpointStopTest, AResumedCheckpointDoesNotStopThePlayerAgain) {
    Save::gameData().currentCheckpoint = 1;
    checkpoint().Activate();
    EXPECT_FALSE(checkpoint().active);
    EXPECT_EQ(Save::gameData().overallCheckpoint, 0);
}

TEST_F(CheckpointStopTest, AHealthCardHealsThePlayerToItsNewMaximum) {
    game::Checkpoint& stop = checkpoint();
    // Slot 0 is overwritten below, so the list must have an entry there.
    ASSERT_FALSE(stop.itemData.empty());
    game::Checkpoint::CheckpointItemData card;
    card.key = game::Checkpoint::HEALTH_KEY;
    card.price = -1;  // free
    stop.itemData[0] = card;
    game::PawnHealth& health = Must(player().health.get());
    // Starting at 10 health makes the healing visible as well as the raised maximum.
    health.SetHealth(10.0f);

    stop.SelectItem(0);
    EXPECT_EQ(Save::gameData().healthUpgrades, 1);
    // The multiplier is read after the card has raised healthUpgrades to 1, so the expected
    // maximum already includes the new upgrade.
    EXPECT_EQ(health.maxHealth, game::GameConfig().playerHealth * Save::gameData().GetHealthMultiplier());
    EXPECT_EQ(health.health, health.maxHealth);
}

// A person at the stop tapping a card's button where it shows over the card, once the view
// has turned to the cards.
constexpr int SETTLE_FRAMES = 120;

// The parameter is the slot of the card to tap, so each card gets a run in a freshly started game.
class CheckpointCardTapTest : public CheckpointStopTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        CheckpointStopTest::SetUp();
        // The scripted source takes over only after the base set-up has started the game.
        feed_ = &engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
    }
    const game::Checkpoint::CheckpointItem& card(int slot) {
        return checkpoint().items.at(static_cast<std::size_t>(slot));
    }
    // Asking about the hierarchy also counts a card as hidden when one of its parents is inactive.
    bool shown(int slot) { return Must(card(slot).holder.get()).gameObject()->activeInHierarchy(); }
    // Taps the middle of the card's button (on the canvas sized for the screen, world units
    // are the screen's pixels) and lets an advertisement it asks for end.
    void Tap(int slot) {
        // The tap goes through screen coordinates and the input system instead of calling the
        // card's handler, so a covered, misplaced or disabled button shows up as a failure. The
        // ASSERT lines leave only this helper when they fail; the calling test carries on.
        const engine::Button& button =
            Must(Must(card(slot).button.get()).gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(button.gameObject()->activeInHierarchy()) << "no button over card " << slot;
        // The canvas is brought up to date first because the corners read below depend on its
        // current layout.
        Must(button.GetComponentInParent<engine::Canvas>(true)).Refresh();
        // Adding a quarter of each corner gives their average: corners at x 100, 100, 300 and 300
        // give 200.
        engine::Vector3 centre(0.0f);
        for (const engine::Vector3& corner :
             Must(button.GetComponent<engine::RectTransform>()).GetWorldCorners())
            centre += corner / 4.0f;
        // A button off the screen would make the tap miss without a word, so the middle must lie
        // strictly inside it.
        ASSERT_GT(centre.x, 0.0f);
        ASSERT_LT(centre.x, static_cast<float>(engine::Screen::width()));
        ASSERT_GT(centre.y, 0.0f);
        ASSERT_LT(centre.y, static_cast<float>(engine::Screen::height()));
        // The press, wait and release are played out by the frames that follow.
        feed_->Press(0, {centre.x, centre.y}).Wait(2).Release(0);
        Frames(120);
    }

    engine::ScriptedInput* feed_ = nullptr;
};

// The same tap is made twice, before and after the stop begins, so the only difference between
// being ignored and being taken is the stop itself.
TEST_P(CheckpointCardTapTest, ATapOnACardTakesItOnlyWhileTheStopsCardsAreInteractable) {
    const int slot = GetParam();
    game::Checkpoint& stop = checkpoint();
    // The player stands at the stop's point looking at the cards, before the stop begins.
    Must(player().GetComponent<game::PlayerControls>()).SetEnabled(false);
    const engine::Vector3 at = Must(stop.playerPoint.get()).position();
    // Both the rigid body and the transform are moved, so that physics does not keep working from
    // the old place. The stop's rotation turns the player the way the cards expect.
    Must(player().GetComponent<engine::Rigidbody>()).SetPosition(at);
    player().transform()->SetPositionAndRotation(at, stop.transform()->rotation());
    player().SetFocusPoint(stop.focusPoint.get());
    Frames(SETTLE_FRAMES);

    Tap(slot);
    EXPECT_EQ(stop.itemsCollected, 0) << "the cards take no tap before the stop";
    EXPECT_TRUE(shown(slot));

    auto& gate = Must(stop.gameObject()->GetComponentInChildren<game::CheckpointTrigger>());
    // The player already stands at the point, so the walk has no distance to cover and the cards
    // open within the settling frames.
    gate.Enter(&player());
    Frames(SETTLE_FRAMES);
    ASSERT_TRUE(Must(stop.canvasGroup.get()).interactable);
    Tap(slot);
    EXPECT_EQ(stop.itemsCollected, 1);
    // Only the taken card's holder disappears: after a tap on slot 1, cards 0 and 2 are still
    // shown.
    for (int other = 0; other < game::Checkpoint::CARD_COUNT; ++other)
        EXPECT_EQ(shown(other), other != slot) << "card " << other;
    EXPECT_FALSE(Must(card(slot).button.get()).gameObject()->activeInHierarchy())
        << "a taken card's button goes";
}

// These slots must be kept in step with CARD_COUNT; a further card would be checked by the loop
// above but never tapped.
INSTANTIATE_TEST_SUITE_P(EachCard, CheckpointCardTapTest, testing::Values(0, 1, 2));

// A start volume paired with an end volume whose pickup gives the gun back.
class NoWeaponStretchTest : public CheckpointStopTest {
  protected:
    // The end volume and its pickup are built first because the start volume needs a reference to
    // the end.
    void SetUp() override {
        CheckpointStopTest::SetUp();
        exit_ = Create("StretchEnd")->AddComponent<game::NoWeaponTrigger>();
        exit_->isEnter = false;
        pickup_ = Create("GunBack", exit_->transform())->AddComponent<game::RevertGearPickup>();
        exit_->revertGearPickup = pickup_;
        barrier_ = Create("Barrier");
        enter_ = Create("StretchStart")->AddComponent<game::NoWeaponTrigger>();
        enter_->noWeaponZoneExit = exit_;
        enter_->forcefield = barrier_->transform();
        // Awake is run by hand because the pickup was assigned after the component had been added.
        // The tests rely on the pickup being hidden from here on.
        exit_->Awake();
        const game::AssetManager& catalogue = Must(game::AssetManager::I);
        // The first entry of each list is taken below, so neither may be empty.
        ASSERT_FALSE(catalogue.AllRangedWeapons().empty());
        ASSERT_FALSE(catalogue.AllMeleeWeapons().empty());
        inventory().StoreWeapon(catalogue.AllMeleeWeapons()[0].item, false);
        inventory().StoreWeapon(catalogue.AllRangedWeapons()[0].item, true);
        combat().SetCombatMode(game::CombatType::Ranged, true);
        // These frames let the change to ranged mode finish, so that the gun is really in hand
        // when a test begins.
        Frames(60);
    }
    game::PawnInventory& inventory() { return Must(player().inventory.get()); }
    game::PlayerCombatSystem& combat() { return Must(player().playerCombat.get()); }

    game::NoWeaponTrigger* enter_ = nullptr;
    game::NoWeaponTrigger* exit_ = nullptr;
    game::RevertGearPickup* pickup_ = nullptr;
    engine::SceneObject* barrier_ = nullptr;
};

TEST_F(NoWeaponStretchTest, TheStartTakesTheDrawnGunIntoMeleeAndArmsTheEndToGiveItBack) {
    ASSERT_EQ(combat().mode, game::CombatType::Ranged);
    // The gun's record is noted before the entry, because the entry takes the weapon away.
    // Comparing pointers later shows that the pickup offers this very record.
    const game::IHeldGear& drawn = Must(inventory().equippedRangedWeapon.get());
    const game::GearData* gun = drawn.GearRecord();
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(pickup_->gameObject()->activeSelf());

    enter_->Enter(&player());
    EXPECT_EQ(inventory().storedRangedWeapon.get(), nullptr);
    EXPECT_EQ(combat().mode, game::CombatType::Melee);
    EXPECT_FALSE(barrier_->activeSelf());
    EXPECT_EQ(pickup_->gearData.get(), gun);
    EXPECT_FALSE(pickup_->gameObject()->activeSelf()) << "shown a second later";
    // Seventy frames at 60 to a second are a little more than the one second's delay.
    Frames(70);
    EXPECT_TRUE(pickup_->gameObject()->activeSelf());
}

TEST_F(NoWeaponStretchTest, WithNoGunDrawnNothingIsTakenAndTheEndOnlyDropsItsBarrier) {
    // Empty hands in melee mode: the gun is carried, not drawn.
    combat().SetCombatMode(game::CombatType::Melee, true);
    Frames(60);
    // Clearing both hands leaves the gun stored but not equipped, which is the difference this
    // test depends on. The two frames let the inventory catch up.
    inventory().leftHandGear.Clear();
    inventory().rightHandGear.Clear();
    Frames(2);
    ASSERT_EQ(inventory().equippedRangedWeapon.get(), nullptr);
    const game::RangedWeaponData* carried = inventory().storedRangedWeapon.get();
    ASSERT_NE(carried, nullptr);

    enter_->Enter(&player());
    // The wait matches the other test's, so a pickup due to appear after its delay would be
    // visible by now.
    Frames(70);
    EXPECT_EQ(inventory().storedRangedWeapon.get(), carried) << "nothing could give it back";
    EXPECT_FALSE(pickup_->gameObject()->activeSelf());

    exit_->forcefield = barrier_->transform();
    // The barrier is raised again so that its fall can only come from the end volume.
    barrier_->SetActive(true);
    exit_->Enter(&player());
    EXPECT_FALSE(barrier_->activeSelf());
    EXPECT_EQ(inventory().storedRangedWeapon.get(), carried);
}

}  // namespace
