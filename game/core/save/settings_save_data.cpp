#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/save/save_json.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

Save::SettingsSaveData::SettingsSaveData() : SaveData("/Settings.json") {
    const QuorvKitGameConfig& config = GameConfig();
    musicMuted = config.audioMusicEnabled == 0;
    soundMuted = config.audioSoundEnabled == 0;
    qualityTierIndex = static_cast<int>(DeviceInfo::defaultGraphicsTier());
    hapticsEnabled = config.hapticsEnabled != 0;
}

void Save::SettingsSaveData::Describe(engine::Fields& f) {
    f("musicVolume", musicVolume);
    f("soundVolume", soundVolume);
    f("musicMuted", musicMuted);
    f("soundMuted", soundMuted);
    f("qualityTierIndex", qualityTierIndex);
    f("hapticsEnabled", hapticsEnabled);
}

void Save::SettingsSaveData::Reset() {
    *this = SettingsSaveData();
    Save();
}

bool Save::SettingsSaveData::ApplyDataString(const std::string& dataString, std::string* error) {
    SettingsSaveData read;
    if (!save_json::Parse(dataString, read, savePath, "SettingsSaveData", error)) return false;
    *this = std::move(read);
    return true;
}

}  // namespace game
