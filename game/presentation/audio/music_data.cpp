#include "game/presentation/audio/music_data.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/curves.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MUSIC_DATA_REGISTERED = engine::RecordTypes::Register<MusicData>("MusicData");

using Volume = MusicDynamics::VolumeSelecter;
using Filter = MusicDynamics::FilterVal;

float Select(Volume selected, float custom) {
    switch (selected) {
        case Volume::Off:
            return 0.0f;
        case Volume::On:
            return 1.0f;
        case Volume::Custom:
            return custom;
    }
    return 0.0f;
}

float Select(Filter selected, float off, float on, float custom) {
    switch (selected) {
        case Filter::Off:
            return off;
        case Filter::On:
            return on;
        case Filter::Custom:
            return custom;
    }
    return 0.0f;
}
}  // namespace

MusicData::MusicData() : fadeRamp(Curves::CreateSmooth(1.0f)) {}

void MusicData::MusicPLaylist::Describe(engine::Fields& f) {
    f("mainMenu", mainMenu);
    f("gameplay", gameplay);
    f("ambient", ambient);
    f("levelComplete", levelComplete);
}

void MusicData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("fadeRamp", fadeRamp);
    f("mainMenu", mainMenu);
    f("gameplay", gameplay);
    f("paused", paused);
    f("gameOver", gameOver);
    f("levelComplete", levelComplete);
    f("shop", shop);
    f("bossFight", bossFight);
    f("playlist", playlist);
}

float MusicData::SetVolume(Volume selected, const MusicDynamics& mix) {
    return Select(selected, mix.customMusic);
}

float MusicData::SetAmbient(Volume selected, const MusicDynamics& mix) {
    return Select(selected, mix.customAmbient);
}

float MusicData::SetLoPassFilter(Filter selected, const MusicDynamics& mix) {
    return Select(selected, 12500.0f, 1500.0f, mix.customLoPass);
}

float MusicData::SetHiPassFilter(Filter selected, const MusicDynamics& mix) {
    return Select(selected, 120.0f, 630.0f, mix.customHiPass);
}

}  // namespace game
