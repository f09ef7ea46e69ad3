#include "game/presentation/audio/music_handler.hpp"

#include <cmath>

#include "engine/audio/audio_output.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MUSIC_HANDLER_REGISTERED =
    engine::ComponentTypes::Register<MusicHandler>("MusicHandler");
[[maybe_unused]] const bool OPERATIONS = engine::Operations::Register<MusicHandler>(
    "MusicHandler", {{"StartMusic", &MusicHandler::StartMusic}, {"Mod", &MusicHandler::Mod}});
}  // namespace

void MusicHandler::MusicClips::Describe(engine::Fields& f) {
    f("idleLoops", idleLoops);
    f("actionLoops", actionLoops);
    f("intesityLoops", intesityLoops);
}

void MusicHandler::MusicOutputs::Describe(engine::Fields& f) {
    f("baseOut", baseOut);
    f("motionOut", motionOut);
    f("combatOut", combatOut);
}

void MusicHandler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bpm", bpm);
    f("signatureLo", signatureLo);
    f("baseLoops", baseLoops);
    f("motionLoops", motionLoops);
    f("combatLoops", combatLoops);
    f("outs", outs);
    f("tensionStep", tensionStep);
}

void MusicHandler::Awake() {
    outsList.clear();
    for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
        outsList.emplace_back(source);
    }
    SetMod(ModSelect::Mod1);
}

double MusicHandler::Now() const {
    return engine::AudioOutput::Get().dspTime() * sampleRate;
}

double MusicHandler::BarLength() const {
    return sampleRate * 60.0 / bpm * 4.0 / signatureLo;
}

void MusicHandler::Update() {
    if (!musicPlaying) return;
    double bar = BarLength();
    double now = Now();
    if (bar > 0.0 && std::isfinite(bar) && now >= nextTick) {
        // After a stall only the current bar plays; the bars that passed still count for
        // the phases and the decay, so the layers stay on their bar grid.
        double passed = std::floor((now - nextTick) / bar) + 1.0;
        nextTick += passed * bar;
        double skipped = passed - 1.0;
        for (int i = static_cast<int>(std::fmod(skipped, 4.0)); i > 0; --i) AdvancePhases();
        for (; skipped > 0.0 && resolveTension && tension > 0.0f; skipped -= 1.0) Decay();
        MusicCycle();
        Decay();
    }
    SetMod(static_cast<ModSelect>(static_cast<int>(TensionMaths())));
}

void MusicHandler::AdvancePhases() {
    flip = 1 - flip;
    extSign = (extSign + 1) % 4;
}

void MusicHandler::Decay() {
    if (resolveTension) TensionResolver(true);
}

void MusicHandler::StartMusic() {
    if (musicPlaying) return;
    musicPlaying = true;
    sampleRate = engine::AudioOutput::Get().outputSampleRate();
    nextTick = Now();
}

void MusicHandler::BumpTension(float value) {
    if (tension < MAX_TENSION) tension += value;
}

void MusicHandler::HardStop() {
    for (const auto& out : outsList) {
        engine::AudioSource* source = out.get();
        if (!source) continue;
        source->Stop();
        source->clip = nullptr;
    }
    tension = 0.0f;
    musicPlaying = false;
    resolveTension = true;
    nextTick = 0.0;
}

void MusicHandler::MusicCycle() {
    Sound::PlaySound(outs.baseOut.get(), nextBase);
    if (flip == 0) Sound::PlaySound(outs.motionOut.get(), nextMotion);
    if (extSign == 0) Sound::PlaySound(outs.combatOut.get(), nextCombat);
    AdvancePhases();
}

void MusicHandler::SetMod(ModSelect sel) {
    auto pick = [sel](const MusicClips& layer) {
        switch (sel) {
            case ModSelect::Mod1:
                return layer.idleLoops.get();
            case ModSelect::Mod2:
                return layer.actionLoops.get();
            case ModSelect::Mod3:
                return layer.intesityLoops.get();
        }
        return layer.idleLoops.get();
    };
    nextBase = pick(baseLoops);
    nextMotion = pick(motionLoops);
    nextCombat = pick(combatLoops);
    currentMood = sel;
}

void MusicHandler::ScheduleStop() {
    musicPlaying = false;
    SetMod(ModSelect::Mod1);
}

void MusicHandler::ResetNexts() {
    SetMod(ModSelect::Mod1);
}

void MusicHandler::TensionReset() {
    tension = 0.0f;
    resolveTension = true;
    nextTick = 0.0;
}

void MusicHandler::TensionResolver(bool condition) {
    if (!condition) return;
    if (tension >= 0.0f) tension -= tensionStep;
    if (tension < 0.0f) tension = 0.0f;
}

float MusicHandler::TensionMaths() const {
    float m = engine::math::RoundToEven(tension / 3.0f);
    return m < 3.0f ? m : 2.0f;
}

}  // namespace game
