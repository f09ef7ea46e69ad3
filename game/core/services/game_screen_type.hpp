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

constexpr const char* GameScreenTypeName(GameScreenType type) {
    switch (type) {
        case GameScreenType::MainMenu:
            return "MainMenu";
        case GameScreenType::Gameplay:
            return "Gameplay";
        case GameScreenType::GameOver:
            return "GameOver";
        case GameScreenType::LevelComplete:
            return "LevelComplete";
        case GameScreenType::Settings:
            return "Settings";
        case GameScreenType::Pause:
            return "Pause";
        case GameScreenType::RateUs:
            return "RateUs";
        case GameScreenType::Shop:
            return "Shop";
        case GameScreenType::Reward:
            return "Reward";
        case GameScreenType::WeaponOffer:
            return "WeaponOffer";
        case GameScreenType::MysteryBox:
            return "MysteryBox";
        case GameScreenType::Missions:
            return "Missions";
    }
    return "unknown";
}

}  // namespace game
