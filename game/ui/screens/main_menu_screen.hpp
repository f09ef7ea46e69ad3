#pragma once
// The main menu: the level number, the start, settings, missions and shop buttons, the
// latter two shown from their remote progression levels, and the user panel of offers,
// whose focused card the start button may play.
#include "engine/core/object.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class UserPanel;

class MainMenuScreen : public GameScreen {
  public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::SceneObject> shopButton;
    engine::Ref<engine::SceneObject> missionsButton;
    engine::Ref<game::UserPanel> userPanel;

    void Describe(engine::Fields& f) override;
    void Open() override;

    // Plays the focused offer card's own way when it has one, else starts the game.
    void StartGameButton();
    void SettingsButton();
    void MissionsButton();
    void ShopButton();

  private:
    // A card being tried starts the level with its gear; with the remote switch on, a card
    // for an advertisement shows it. False when the card (or none) leaves the start plain.
    bool PlayFocusedOffer();
};

}  // namespace game
