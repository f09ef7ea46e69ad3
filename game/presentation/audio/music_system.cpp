#include "game/presentation/audio/music_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/presentation/audio/music_handler.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/vehicle_audio.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MUSIC_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<MusicSystem>("MusicSystem");

using States = SoundManager::AudioStates;

engine::AudioSource* EventSource() {
    return SoundManager::I ? SoundManager::I->worldSounds.eventSource.get() : nullptr;
}

engine::AudioSource* ZiplineLoop() {
    return SoundManager::I ? SoundManager::I->sounds.ziplineLoop.get() : nullptr;
}

engine::AudioMixer* MasterMix() {
    return SoundManager::I ? SoundManager::I->settings.masterMix.get() : nullptr;
}

WeaponAudio* WeaponLoops() {
    return SoundManager::I ? &SoundManager::I->weaponLoops : nullptr;
}

float FadeStep(float fadeTime) {
    return fadeTime > 0.0f ? engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
}
}  // namespace

void MusicSystem::MusicSystemSettings::Describe(engine::Fields& f) {
    f("fadeTime", fadeTime);
    f("combatMix", combatMix);
    f("loPassFilter", loPassFilter);
    f("hiPassFilter", hiPassFilter);
}

void MusicSystem::CeremonyClips::Describe(engine::Fields& f) {
    f("levelComplete", levelComplete);
    f("gameOver", gameOver);
    f("rewardPopUp", rewardPopUp);
}

void MusicSystem::MusicSources::Describe(engine::Fields& f) {
    f("main", main);
    f("gameplay", gameplay);
    f("victory", victory);
    f("boss", boss);
    f("ceremonies", ceremonies);
    f("ambient", ambient);
}

void MusicSystem::MusicDatas::Describe(engine::Fields& f) {
    f("environment1", environment1);
}

void MusicSystem::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("musicHandler", musicHandler);
    f("settings", settings);
    f("ceremonies", ceremonies);
    f("musicOuts", musicOuts);
    f("themes", themes);
}

void MusicSystem::Awake() {
    if (TakeInstance()) MusicSystemSetup(themes.environment1.get());
}

void MusicSystem::MusicSystemSetup(const MusicData* data) {
    currentMusicData_ = data;
    if (!data) return;
    if (engine::AudioSource* ambient = musicOuts.ambient.get()) ambient->clip = data->playlist.ambient;
    if (engine::AudioSource* victory = musicOuts.victory.get()) victory->clip = data->playlist.levelComplete;
}

void MusicSystem::Start() {
    if (I != this) return;
    MusicDynamics(currentMusicData_, States::MainMenu);
    if (engine::AudioSource* ambient = musicOuts.ambient.get()) ambient->Play();
}

void MusicSystem::MusicDynamics(const MusicData* data, SoundManager::AudioStates states) {
    currentAudioState = states;
    auto mix = [data](const ::game::MusicDynamics MusicData::*member) {
        return data ? &(data->*member) : nullptr;
    };
    MusicHandler* handler = musicHandler.get();
    switch (states) {
        case States::MainMenu:
            currentMusicDynamics_ = mix(&MusicData::mainMenu);
            shotsFired = false;
            canHit = false;
            triggerWin = true;
            break;
        case States::Gameplay:
            currentMusicDynamics_ = mix(&MusicData::gameplay);
            if (handler) handler->resolveTension = true;
            canHit = true;
            break;
        case States::GameOver:
            currentMusicDynamics_ = mix(&MusicData::gameOver);
            canHit = false;
            break;
        case States::LevelComplete:
            currentMusicDynamics_ = mix(&MusicData::levelComplete);
            canHit = false;
            break;
        case States::Pause:
            currentMusicDynamics_ = mix(&MusicData::paused);
            if (handler) handler->resolveTension = false;
            canHit = false;
            break;
        case States::Shop:
            currentMusicDynamics_ = mix(&MusicData::shop);
            canHit = false;
            break;
        case States::BossLevel:
            currentMusicDynamics_ = mix(&MusicData::bossFight);
            break;
    }
}

void MusicSystem::MusicSystemUpdate(GameScreenType type) {
    WeaponAudio* weapons = WeaponLoops();
    switch (type) {
        case GameScreenType::MainMenu:
        case GameScreenType::Settings:
            MusicDynamics(currentMusicData_, States::MainMenu);
            PauseIfPlaying(musicOuts.boss.get(), true);
            PauseIfPlaying(EventSource(), true);
            StopIfPlaying(musicOuts.victory.get());
            if (weapons) weapons->PauseBoth(true);
            SetCombatMix(COMBAT_MIX_CLOSED);
            break;
        case GameScreenType::Gameplay:
            MusicDynamics(currentMusicData_, States::Gameplay);
            PauseIfPlaying(musicOuts.boss.get(), false);
            PauseIfPlaying(EventSource(), false);
            if (weapons) weapons->PauseBoth(false);
            SetCombatMix(COMBAT_MIX_OPEN);
            break;
        case GameScreenType::GameOver:
            MusicDynamics(currentMusicData_, States::GameOver);
            ClearVehAudioList();
            StopIfPlaying(ZiplineLoop());
            Ceremony(CeremonyType::Fail);
            BossFight(false);
            if (weapons) weapons->PauseBoth(true);
            SetCombatMix(COMBAT_MIX_CLOSED);
            break;
        case GameScreenType::LevelComplete:
            MusicDynamics(currentMusicData_, States::LevelComplete);
            ClearVehAudioList();
            StopIfPlaying(musicOuts.boss.get());
            StopIfPlaying(ZiplineLoop());
            if (weapons) weapons->StopBoth();
            SetCombatMix(COMBAT_MIX_CLOSED);
            break;
        case GameScreenType::Pause:
        case GameScreenType::RateUs:
            MusicDynamics(currentMusicData_, States::Pause);
            PauseIfPlaying(EventSource(), true);
            if (weapons) weapons->PauseBoth(true);
            SetCombatMix(COMBAT_MIX_CLOSED);
            break;
        case GameScreenType::Shop:
            MusicDynamics(currentMusicData_, States::Shop);
            PauseIfPlaying(EventSource(), true);
            if (SoundManager::I) SoundManager::I->ShopButtonClick(0);
            SetCombatMix(COMBAT_MIX_CLOSED);
            break;
        default:
            break;
    }
    RestartFades();
}

void MusicSystem::SetCombatMix(float decibels) const {
    if (engine::AudioMixer* mixer = MasterMix()) mixer->SetFloat(settings.combatMix, decibels);
}

void MusicSystem::RestartFades() {
    if (!currentMusicData_ || !currentMusicDynamics_) return;
    CoroutineExt::Restart(
        fadeRoutine_, this,
        VolumeFadeSequence(*currentMusicDynamics_, currentMusicData_->fadeRamp, settings.fadeTime));
    CoroutineExt::Restart(
        mixerFadeRoutine_, this,
        MixerFadeSequence(*currentMusicDynamics_, currentMusicData_->fadeRamp, settings.fadeTime));
}

engine::Sequence MusicSystem::VolumeFadeSequence(::game::MusicDynamics mix, engine::AnimationCurve ramp,
                                                 float fadeTime) {
    engine::Ref<engine::AudioSource> sources[] = {musicOuts.main, musicOuts.gameplay, musicOuts.ambient};
    const float targets[] = {MusicData::SetVolume(mix.mainMenuVolume, mix),
                             MusicData::SetVolume(mix.gameplayVolume, mix),
                             MusicData::SetAmbient(mix.ambientVolume, mix)};
    float starts[3];
    for (int i = 0; i < 3; ++i) {
        engine::AudioSource* source = sources[i].get();
        starts[i] = source ? source->volume : 0.0f;
    }
    float t = 0.0f;
    while (true) {
        t += FadeStep(fadeTime);
        float a = engine::math::Clamp01(ramp.Evaluate(t));
        for (int i = 0; i < 3; ++i) {
            if (engine::AudioSource* source = sources[i].get()) {
                source->volume = engine::math::LerpUnclamped(starts[i], targets[i], a);
            }
        }
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
}

engine::Sequence MusicSystem::MixerFadeSequence(::game::MusicDynamics mix, engine::AnimationCurve ramp,
                                                float fadeTime) {
    std::shared_ptr<engine::AudioMixer> mixer =
        SoundManager::I ? SoundManager::I->settings.masterMix : nullptr;
    if (!mixer) co_return;
    const std::string names[] = {settings.loPassFilter, settings.hiPassFilter};
    const float targets[] = {MusicData::SetLoPassFilter(mix.loPassFilter, mix),
                             MusicData::SetHiPassFilter(mix.hiPassFilter, mix)};
    float starts[2] = {0.0f, 0.0f};
    bool exists[2];
    for (int i = 0; i < 2; ++i) exists[i] = mixer->GetFloat(names[i], starts[i]);
    float t = 0.0f;
    while (true) {
        t += FadeStep(fadeTime);
        float a = engine::math::Clamp01(ramp.Evaluate(t));
        for (int i = 0; i < 2; ++i) {
            if (exists[i]) mixer->SetFloat(names[i], engine::math::LerpUnclamped(starts[i], targets[i], a));
        }
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
}

void MusicSystem::ShotsFired(float amt) {
    if (MusicHandler* handler = musicHandler.get()) {
        if (handler->tension < MusicHandler::MAX_TENSION)
            handler->tension += shotsFired ? amt : FIRST_SHOT_TENSION;
    }
    shotsFired = true;
}

void MusicSystem::Ceremony(CeremonyType type) {
    const SoundData* stinger = nullptr;
    switch (type) {
        case CeremonyType::Reward:
            stinger = ceremonies.rewardPopUp.get();
            break;
        case CeremonyType::Fail:
            stinger = ceremonies.gameOver.get();
            break;
        case CeremonyType::Success:
            if (!triggerWin) return;
            triggerWin = false;
            if (MusicHandler* handler = musicHandler.get()) {
                handler->HardStop();
                handler->SetMod(MusicHandler::ModSelect::Mod1);
            }
            stinger = ceremonies.levelComplete.get();
            break;
    }
    if (stinger) Sound::PlaySound(stinger, gameObject(), true);
}

void MusicSystem::BossFight(bool tog) {
    MusicHandler* handler = musicHandler.get();
    if (!handler) return;
    handler->SetMod(tog ? MusicHandler::ModSelect::Mod3 : MusicHandler::ModSelect::Mod2);
    handler->resolveTension = !tog;
}

void MusicSystem::Ambient(bool playMusic) {
    engine::AudioSource* ambient = musicOuts.ambient.get();
    if (!ambient) return;
    if (playMusic) {
        ambient->Play();
    } else {
        ambient->Stop();
    }
}

void MusicSystem::PauseIfPlaying(engine::AudioSource* source, bool pause) {
    if (!source) return;
    if (pause) {
        if (source->isPlaying()) source->Pause();
    } else {
        source->UnPause();
    }
}

void MusicSystem::StopIfPlaying(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->Stop();
}

void MusicSystem::PauseVehAudioList(bool val) {
    for (const auto& vehicle : vehAudio) {
        if (vehicle) PauseIfPlaying(vehicle->Engine(), val);
    }
}

}  // namespace game
