#pragma once
// One mix of the long music sources and the master mixer's two filters.
#include "engine/reflect/fields.hpp"

namespace game {

struct MusicDynamics {
    enum class VolumeSelecter { Off = 0, On = 1, Custom = 2 };
    enum class FilterVal { Off = 0, On = 1, Custom = 2 };

    VolumeSelecter mainMenuVolume = VolumeSelecter::Off;
    VolumeSelecter gameplayVolume = VolumeSelecter::Off;
    VolumeSelecter ambientVolume = VolumeSelecter::Off;
    float customMusic = 0.6f;
    float customAmbient = 0.6f;
    FilterVal loPassFilter = FilterVal::Off;
    FilterVal hiPassFilter = FilterVal::Off;
    float customLoPass = 5000.0f;
    float customHiPass = 250.0f;

    void Describe(engine::Fields& f) {
        f("mainMenuVolume", mainMenuVolume);
        f("gameplayVolume", gameplayVolume);
        f("ambientVolume", ambientVolume);
        f("customMusic", customMusic);
        f("customAmbient", customAmbient);
        f("loPassFilter", loPassFilter);
        f("hiPassFilter", hiPassFilter);
        f("customLoPass", customLoPass);
        f("customHiPass", customHiPass);
    }
};

}  // namespace game
