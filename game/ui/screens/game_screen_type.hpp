#pragma once
// The screens of the interface; game states open them and the music follows them.

namespace game {

enum class GameScreenType {
    MainMenu = 0,
    Gameplay = 1,
    GameOver = 2,
    LevelComplete = 3,
    Settings = 4,
    Pause = 5,
    RateUs = 6,
    Shop = 7,
    Reward = 8,
    WeaponOffer = 9,
    MysteryBox = 10,
    Missions = 11,
};

}  // namespace game
