#include "game/presentation/audio/time_keeper.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TIME_KEEPER_REGISTERED =
    engine::ComponentTypes::Register<TimeKeeper>("TimeKeeper");
[[maybe_unused]] const bool TIME_KEEPER_OPERATIONS_REGISTERED =
    engine::Operations::Register<TimeKeeper>("TimeKeeper", {{"TimeKeepStart", &TimeKeeper::TimeKeepStart}});
}  // namespace

void TimeKeeper::TimeKeepStart() {
    const engine::AudioOutput& output = engine::AudioOutput::Get();
    accent = signatureHi;
    sampleRate = output.outputSampleRate();
    nextTick = output.dspTime() * sampleRate;
    running = true;
}

void TimeKeeper::Update() {
    if (!running || bpm <= 0.0 || signatureLo <= 0) return;
    const double now = engine::AudioOutput::Get().dspTime() * sampleRate;
    while (now >= nextTick) {
        nextTick += sampleRate * 60.0 / bpm * 4.0 / signatureLo;
        if (engine::AudioSource* a = tickerA.get()) a->Play();
        if (flip == 0) {
            if (engine::AudioSource* b = tickerB.get()) b->Play();
        }
        flip = 1 - flip;
        engine::Log::Info(engine::Log::Format("Tick: {0}/{1}", accent, signatureHi), this);
    }
}

void TimeKeeper::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bpm", bpm);
    f("signatureHi", signatureHi);
    f("signatureLo", signatureLo);
    f("tickerA", tickerA);
    f("tickerB", tickerB);
}

}  // namespace game
