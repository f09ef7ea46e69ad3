// The missile-chest HUD on the gameplay screen: the rocket pips, the reload and decline
// buttons calling the running chest game, a coin prize flying into the screen's counter,
// and the world labels over the board and the opened chests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/chests/missile_chest_progression.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/ui/currency/currency_counter.hpp"
#include "game/ui/currency/currency_particles.hpp"
#include "game/ui/hud/chest_item_world_ui.hpp"
#include "game/ui/hud/missile_chest_ui.hpp"
#include "game/ui/hud/missile_chest_world_ui.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "hud_fixture.hpp"
#include "support/must.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::MissileChestUI;
using testing_support::Must;

// Sets both the number of pip images and the chest game's maxShots, so a full row lights each pip.
// The three chests and the expected strings such as "ooo" are written out separately and don't
// follow a change here.
constexpr int PIPS = 3;

// The gameplay screen with the chest overlay (three pips, the button group, the decline
// button), a coin counter with its flying coins and the world-label layer, under a UI root;
// and a chest game of three chests straight ahead of the camera, paying 7 coins a chest.
class MissileChestHudTest : public hud_test::HudTest {
  protected:
    // The order matters: remote values and events come first, then the screen with its overlay,
    // coins and label layer, and the chest game last. The board hands its labels over to
    // screen_->worldLabels, so that layer has to exist before the board does.
    void SetUp() override {
        HudTest::SetUp();
        // The 7 coins set here are the amount that the prize label and the level's money are later
        // compared with.
        SetRemoteValues({{"chestGameBestRewards", ""},
                         {"chestGameCoinRewards", "7"},
                         {"chestRewardChanceFirstTry", -1.0f},
                         {"chestRewardChanceSecondTry", -1.0f}});
        game::EventManager::Initialize();
        levels_ = Create("Levels")->AddComponent<game::LevelManager>();

        engine::SceneObject* screenObject = Create("Gameplay", root_->transform());
        screenObject->AddComponent<engine::CanvasGroup>();
        screen_ = screenObject->AddComponent<game::GameplayScreen>();
        screen_->type = game::GameScreenType::Gameplay;
        screen_->worldLabels = FullScreen("WorldLabels", screenObject->transform());
        MakeOverlay(screenObject->transform());
        MakeCoins(screenObject->transform());
        ui_ = root_->AddComponent<game::GameUI>();
        ui_->canvas = canvas_;
        screen_->Open();
        MakeChest();
    }
    void TearDown() override {
        sprites_.clear();
        HudTest::TearDown();
    }

    // Anchors at opposite corners with a zero size delta make the rectangle exactly as large as
    // its parent.
    engine::RectTransform* FullScreen(const std::string& name, engine::Transform* parent) {
        engine::RectTransform* rect = Rect(name, parent);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return rect;
    }

    void MakeOverlay(engine::Transform* parent) {
        engine::SceneObject* object = Create("MissileChest", parent);
        overlay_ = object->AddComponent<MissileChestUI>();
        overlay_->canvas = object->AddComponent<engine::Canvas>();
        overlay_->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        // The two sprites are separate objects with no content of their own. Pips() tells a lit
        // pip from a spent one by comparing their addresses.
        overlay_->missileSprite = engine::AssetRef<engine::Sprite>(Sprite());
        overlay_->noMissileSprite = engine::AssetRef<engine::Sprite>(Sprite());
        for (int i = 0; i < PIPS; ++i)
            overlay_->missileImages.emplace_back(Rect("Pip" + std::to_string(i), object->transform())
                                                     ->gameObject()
                                                     ->AddComponent<engine::Image>());
        engine::SceneObject* buttons = Rect("Buttons", object->transform())->gameObject();
        buttonsAnimator_ = buttons->AddComponent<engine::Animator>();
        buttonsAnimator_->SetController(TriggerController({"Show", "Hide"}));
        overlay_->continueButtonsAnimator = buttonsAnimator_;
        // The decline button is a child of the button group, but has its own canvas group so that
        // it can fade in later than the rest.
        overlay_->noThanksCanvasGroup =
            Rect("NoThanks", buttons->transform())->gameObject()->AddComponent<engine::CanvasGroup>();
        screen_->missileChest = overlay_;
    }

    void MakeCoins(engine::Transform* parent) {
        engine::RectTransform* counterRect = Rect("Counter", parent, {0.5f, 1.0f}, {0.0f, -100.0f});
        auto* counter = counterRect->gameObject()->AddComponent<game::CurrencyCounter>();
        // A local counter goes with the level's collected money; the coin test checks that the
        // saved money stays untouched.
        counter->type = game::CounterType::Local;
        counter->currencyParticlesEndPoint = counterRect->transform();
        engine::SceneObject* particlesObject = Create("Particles", parent);
        // Inactive until the coin template is assigned, so the component doesn't wake without it.
        particlesObject->SetActive(false);
        engine::RectTransform* coin = Rect("Coin", particlesObject->transform());
        auto* particles = particlesObject->AddComponent<game::CurrencyParticles>();
        particles->coinTemplate = coin;
        particlesObject->SetActive(true);
        screen_->currencyCounter = counter;
        screen_->currencyParticles = particles;
    }

    void MakeChest() {
        engine::SceneObject* root = Create("Chests");
        chest_ = root->AddComponent<game::MissileChest>();
        chest_->progression = root->AddComponent<game::MissileChestProgression>();
        chest_->maxShots = PIPS;
        chest_->worldUI = MakeBoard(root->transform());
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* item = Create("Chest" + std::to_string(i), root->transform());
            // The chests stand at x = -2, 0 and 2, ten units ahead of the camera. Chest 2 is
            // therefore the one at x = 2, which the last test lines the camera up with.
            item->transform()->SetPosition({static_cast<float>(i - 1) * 2.0f, 0.0f, 10.0f});
            item->AddComponent<game::MissileChestItem>();
        }
        // Called last, once the progression, shot count, board and chests are all in place.
        chest_->Setup();
    }

    // The board above the chests, its labels' rectangles under it until they move to the HUD.
    game::MissileChestWorldUI* MakeBoard(engine::Transform* parent) {
        engine::SceneObject* object = Create("Board", parent);
        object->transform()->SetPosition({0.0f, 2.0f, 10.0f});
        // Kept inactive while the content, texts, icon and template are assigned, so that
        // activation finds a complete board.
        object->SetActive(false);
        board_ = object->AddComponent<game::MissileChestWorldUI>();
        engine::RectTransform* content = FullScreen("Labels", object->transform());
        board_->content = content;
        board_->board = Rect("Board", content->transform());
        board_->bestPrizeIcon =
            Rect("Icon", board_->board->transform())->gameObject()->AddComponent<engine::Image>();
        board_->bestPrizeCoinsText =
            Rect("Coins", board_->board->transform())->gameObject()->AddComponent<engine::Text>();
        engine::RectTransform* label = Rect("Prize", content->transform());
        auto* prize = label->gameObject()->AddComponent<game::ChestItemWorldUI>();
        prize->coinText = Rect("Coins", label->transform())->gameObject()->AddComponent<engine::Text>();
        prize->prizeImage = Rect("Image", label->transform())->gameObject()->AddComponent<engine::Image>();
        prize->canvasGroup = label->gameObject()->AddComponent<engine::CanvasGroup>();
        // The template is itself under the content rectangle, so it moves to the HUD along with
        // it.
        board_->chestRewardTemplate = prize;
        object->SetActive(true);
        return board_;
    }
    // The labels copied from the template.
    std::vector<game::ChestItemWorldUI*> Labels() const {
        std::vector<game::ChestItemWorldUI*> labels;
        // Passing false leaves out inactive objects, and with them the hidden template, so the
        // result holds just the copies.
        for (game::ChestItemWorldUI* label :
             Must(board_->content.get()).gameObject()->GetComponentsInChildren<game::ChestItemWorldUI>(false))
            labels.push_back(label);
        return labels;
    }
    Vector2 Seen(const engine::Transform& point) const {
        // Uses the game's own projection, so comparing a label with this shows that the label
        // follows its point, not that the projection is right. The last camera position in the
        // label test checks that separately against a known value.
        return game::UIExt::WorldToCanvas(point, *camera_, *canvas_->rectTransform(), nullptr, false);
    }

    // The chest game as its walk-in leaves it: shooting, a full row of rockets.
    void Shooting() {
        // Writes the state directly instead of playing the walk-in. It doesn't close opened chests
        // or reset the row of tries, so a test that starts a second game clears IsOpen itself
        // first.
        chest_->IsActivated = true;
        chest_->CanOpen = true;
        chest_->AmmoRemaining = chest_->maxShots;
        levels_->ActiveMissileChest = chest_;
        screen_->SetRemainingAmmo(chest_->AmmoRemaining);
        screen_->ShowMissileChest();
    }
    // A rocket opening the chest, as the chest's hit hands it on.
    void Open(int index) {
        game::MissileChestItem& item = Must(chest_->chestItems[static_cast<std::size_t>(index)].get());
        // IsOpen is set before the hit is reported, because the chest game ends when every chest
        // is open and has to count this one. The report also spends a rocket, which is why tests
        // set AmmoRemaining to 1 when a single Open should use up the row.
        item.IsOpen = true;
        chest_->OnChestItemHit(&item);
    }

    // One letter a pip: "o" a rocket left, "x" a rocket spent.
    std::string Pips() const {
        std::string pips;
        // The string follows the order in which MakeOverlay added the images, so its first letter
        // is Pip0.
        for (const engine::Ref<engine::Image>& pip : overlay_->missileImages)
            pips += Must(pip.get()).sprite.get() == overlay_->missileSprite.get() ? 'o' : 'x';
        return pips;
    }
    bool ButtonsUp() const {
        // Both conditions are needed: an inactive group counts as down whatever state its animator
        // last reached.
        return buttonsAnimator_->gameObject()->activeSelf() && State(*buttonsAnimator_) == "Show";
    }
    bool DeclineTouchable() const {
        const engine::CanvasGroup& decline = Must(overlay_->noThanksCanvasGroup.get());
        // A half-faded button already counts as touchable, so a negative result means that the
        // fade hasn't begun or that touches are blocked.
        return decline.blocksRaycasts && decline.alpha() > 0.0f;
    }
    void Script(std::vector<engine::RewardedOutcome> outcomes) {
        // The outcomes are used in the order given, one for each rewarded advertisement. With no
        // initialization delay, the kit needn't be waited for before the first press.
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        for (engine::RewardedOutcome outcome : outcomes) script.rewarded.push_back(outcome);
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
    }

    std::shared_ptr<engine::Sprite> Sprite() {
        // Returns a copy of the shared pointer while the list keeps another, so the sprite lives
        // at least until TearDown clears the list.
        return sprites_.emplace_back(std::make_shared<engine::Sprite>());
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    game::LevelManager* levels_ = nullptr;
    game::GameUI* ui_ = nullptr;
    game::GameplayScreen* screen_ = nullptr;
    MissileChestUI* overlay_ = nullptr;
    engine::Animator* buttonsAnimator_ = nullptr;
    game::MissileChest* chest_ = nullptr;
    game::MissileChestWorldUI* board_ = nullptr;
};

TEST_F(MissileChestHudTest, PipsFollowTheRocketsUsedAndReloaded) {
    EXPECT_EQ(Pips(), "ooo") << "the first opening lights every pip";
    EXPECT_FALSE(Must(overlay_->canvas.get()).enabled());
    EXPECT_FALSE(buttonsAnimator_->gameObject()->activeSelf());

    Shooting();
    Frames(10);
    EXPECT_TRUE(Must(overlay_->canvas.get()).enabled());
    EXPECT_FLOAT_EQ(Must(overlay_->canvasGroup.get()).alpha(), 1.0f);
    Open(0);
    EXPECT_EQ(Pips(), "xoo") << "the spent rockets are the first pips";
    Open(1);
    EXPECT_EQ(Pips(), "xxo");

    // Brings about the out-of-rockets state by hand, with one chest still closed, and reloads
    // without going through the button or an advertisement.
    chest_->AmmoRemaining = 0;
    chest_->ShowContinueButtons();
    chest_->ReloadAmmo();
    EXPECT_EQ(Pips(), "ooo");

    // A shorter row shows its surplus pips spent.
    overlay_->SetRemainingAmmo(1);
    // With three pips and one rocket, the first 3 - 1 = 2 are drawn spent and the last one lit.
    EXPECT_EQ(Pips(), "xxo");
    overlay_->SetRemainingAmmo(0);
    EXPECT_EQ(Pips(), "xxx");
}

TEST_F(MissileChestHudTest, OutOfRocketsTheButtonsComeUpAndTheDeclineWaitsFourSeconds) {
    Shooting();
    Open(0);
    Open(1);
    Open(2);  // every chest open: the game ends without the buttons
    EXPECT_FALSE(overlay_->continueButtonsInteractable);
    // 100 frames of 0.02 s give the ending 2 s to hide the overlay.
    Frames(100, 0.02f);
    EXPECT_FALSE(Must(overlay_->canvas.get()).enabled()) << "the overlay goes with the game";

    // Some chests must be closed again, or the next Open would end the game as before instead of
    // offering the buttons.
    for (const auto& item : chest_->chestItems) Must(item.get()).IsOpen = false;
    Shooting();
    chest_->AmmoRemaining = 1;
    Open(0);
    EXPECT_TRUE(overlay_->continueButtonsInteractable);
    Frames(3, 0.02f);
    EXPECT_TRUE(ButtonsUp());
    EXPECT_FALSE(DeclineTouchable());
    Frames(150, 0.02f);  // 3 s
    EXPECT_FALSE(DeclineTouchable()) << "no decline during the first 4 s";
    // 3 + 150 + 75 = 228 frames, about 4.6 s after the buttons came up, so the four-second wait is
    // over.
    Frames(75, 0.02f);
    EXPECT_TRUE(DeclineTouchable());
}

TEST_F(MissileChestHudTest, TheButtonsCallTheRunningChestGameOnlyWhileTheyAreUp) {
    Shooting();
    // Pressed before the rockets ran out: nothing.
    overlay_->ReloadButton();
    overlay_->NoThanksButton();
    Frames(2);
    // An unchanged row and a game still active show that neither press got through.
    EXPECT_EQ(chest_->tryRowIndex, 0);
    EXPECT_TRUE(chest_->IsActivated);

    // A failed advertisement leaves the buttons up; a rewarded one reloads the next row.
    Script({engine::RewardedOutcome::Failed, engine::RewardedOutcome::Rewarded});
    chest_->AmmoRemaining = 1;
    Open(0);
    overlay_->ReloadButton();
    // A few frames let the scripted advertisement finish and report its outcome.
    Frames(3);
    // The failed advertisement must not use up a try, so the second press still leads to row 1.
    EXPECT_EQ(chest_->tryRowIndex, 0);
    EXPECT_TRUE(overlay_->continueButtonsInteractable);
    overlay_->ReloadButton();
    Frames(3);
    EXPECT_EQ(chest_->tryRowIndex, 1);
    EXPECT_EQ(chest_->AmmoRemaining, PIPS);
    EXPECT_FALSE(overlay_->continueButtonsInteractable);
    EXPECT_EQ(State(*buttonsAnimator_), "Hide");
    // Taken after both advertisements, as a baseline. An equal count later shows that the press
    // made no call to the kit at all, which the row index alone couldn't prove.
    const std::size_t adsShown = engine_->GetSystem<engine::QuorvKit>().calls().calls().size();
    overlay_->ReloadButton();
    Frames(3);
    EXPECT_EQ(engine_->GetSystem<engine::QuorvKit>().calls().calls().size(), adsShown)
        << "a reload press after the reload asks for nothing";

    // The decline ends the game; the buttons then stay inert under the hidden overlay.
    chest_->AmmoRemaining = 1;
    // Chest 2 is still closed, so running out of rockets brings the buttons back instead of ending
    // the game.
    Open(1);
    overlay_->NoThanksButton();
    EXPECT_FALSE(chest_->IsActivated);
    EXPECT_FALSE(overlay_->continueButtonsInteractable);
    Frames(20);
    EXPECT_FALSE(Must(overlay_->canvas.get()).enabled());
    EXPECT_FALSE(Must(overlay_->canvasGroup.get()).blocksRaycasts) << "hidden buttons take no touches";
    overlay_->ReloadButton();
    Frames(3);
    // Still the row reached by the one rewarded reload: a press under the hidden overlay reloads
    // nothing.
    EXPECT_EQ(chest_->tryRowIndex, 1);
}

TEST_F(MissileChestHudTest, NoDeclineFadesInAfterAReloadOrIntoTheNextGame) {
    Script({engine::RewardedOutcome::Rewarded});
    Shooting();
    chest_->AmmoRemaining = 1;
    Open(0);
    Frames(3, 0.02f);
    overlay_->ReloadButton();  // within the decline's 4 s wait
    // 5 s, well beyond the four-second wait. A fade-in left pending by the reload would have shown
    // by now.
    Frames(250, 0.02f);
    EXPECT_FALSE(DeclineTouchable()) << "a reload cancels the decline's fade-in";

    chest_->AmmoRemaining = 1;
    Open(1);
    Frames(250, 0.02f);
    // The same 5 s without a reload do bring the decline up, which shows that the earlier check
    // waited long enough to mean something. It is an ASSERT because the rest depends on the button
    // having been visible.
    ASSERT_TRUE(DeclineTouchable());
    overlay_->NoThanksButton();
    Frames(20);
    for (const auto& item : chest_->chestItems) Must(item.get()).IsOpen = false;
    Shooting();
    Frames(10);
    // The last game ended with the buttons and the decline fully shown, so this fails if opening
    // the overlay doesn't put them back.
    EXPECT_FALSE(ButtonsUp()) << "the next game opens without the last one's buttons";
    EXPECT_FALSE(DeclineTouchable());
}

TEST_F(MissileChestHudTest, ACoinPrizeFliesIntoTheCounterAndIsCreditedOnce) {
    Shooting();
    Open(1);
    EXPECT_EQ(levels_->moneyCollected, 0) << "the coins are paid as they land";
    // 6 s, enough for the coins to be released, fly to the counter and land.
    Frames(300, 0.02f);
    EXPECT_EQ(levels_->moneyCollected, 7);
    EXPECT_EQ(game::Save::gameData().money, 0) << "the level's money, not the saved money";
    // Another 2 s, so that a late coin or a second payment would push the total past 7.
    Frames(100, 0.02f);
    EXPECT_EQ(levels_->moneyCollected, 7);
}

TEST_F(MissileChestHudTest, WorldLabelsStandOverTheBoardAndTheOpenedChestsAsTheCameraMoves) {
    Frames(1);
    engine::RectTransform& content = Must(board_->content.get());
    EXPECT_EQ(content.transform()->parent(), screen_->worldLabels->transform()) << "moved into the HUD";
    EXPECT_FALSE(Must(board_->chestRewardTemplate.get()).gameObject()->activeSelf());

    // The best prize on the board: a coin amount, or any other item's icon.
    game::CoinData coins;
    coins.amount = 250;
    board_->SetBestPrize(&coins);
    const engine::Text& boardCoins = Must(board_->bestPrizeCoinsText.get());
    // The amount is followed by an inline sprite tag, so a coin prize needs no separate icon and
    // the icon object is switched off.
    EXPECT_EQ(boardCoins.text(), "250<sprite=0>");
    EXPECT_TRUE(boardCoins.gameObject()->activeSelf());
    EXPECT_FALSE(Must(board_->bestPrizeIcon.get()).gameObject()->activeSelf());

    Shooting();
    Open(2);
    EXPECT_TRUE(Labels().empty()) << "the label comes a frame later";
    Frames(1);
    // An ASSERT, because the next line takes the first element.
    ASSERT_EQ(Labels().size(), 1u);
    game::ChestItemWorldUI& label = *Labels()[0];
    EXPECT_EQ(Must(label.coinText.get()).text(), "7<sprite=0>");
    EXPECT_FALSE(Must(label.prizeImage.get()).gameObject()->activeSelf());
    const engine::Transform& chestPoint = *Must(chest_->chestItems[2].get()).WorldUiPoint();
    const engine::Transform& boardPoint = *board_->transform();

    struct Case {
        const char* what;
        Vector3 cameraAt;
    };
    // The moves cover both directions along x, a rise and a step forward, so a label that tracked
    // only one axis or kept its first position would fail.
    for (const Case& c :
         {Case{"from the start", {0.0f, 0.0f, 0.0f}}, Case{"moved right and up", {2.0f, 1.0f, 3.0f}},
          Case{"moved left", {-4.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.what);
        camera_->transform()->SetPosition(c.cameraAt);
        // Labels are placed during a frame, so one has to pass after the camera moves before they
        // are compared.
        Frames(1);
        const Vector2 chestSeen = Seen(chestPoint);
        const Vector2 boardSeen = Seen(boardPoint);
        EXPECT_NEAR(Must(label.GetComponent<engine::RectTransform>()).anchoredPosition().x, chestSeen.x,
                    0.01f);
        EXPECT_NEAR(label.GetComponent<engine::RectTransform>()->anchoredPosition().y, chestSeen.y, 0.01f);
        EXPECT_NEAR(Must(board_->board.get()).anchoredPosition().x, boardSeen.x, 0.01f);
        EXPECT_NEAR(board_->board->anchoredPosition().y, boardSeen.y, 0.01f);
    }
    // The camera straight in front of the chest sees it in the middle.
    camera_->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    Frames(1);
    // Camera and chest 2 share x = 2, so the expected 0 follows from the geometry and doesn't rely
    // on Seen().
    EXPECT_NEAR(Must(label.GetComponent<engine::RectTransform>()).anchoredPosition().x, 0.0f, 0.01f);

    // The labels go with their pattern.
    const engine::Ref<engine::RectTransform> labels = board_->content;
    // The labels were moved under the HUD, so destroying the chest's object doesn't take them
    // along as children; the board has to remove them itself. The reference was copied beforehand
    // because the board goes with the chest and board_ can't be used afterwards.
    engine::Destroy(chest_->gameObject());
    Frames(1);
    EXPECT_FALSE(labels) << "destroyed with the board";
}

}  // namespace
