#pragma once
// A metronome on the audio output's sample clock, for authoring the adaptive music's bar
// clock: once started, each beat plays the first ticker, every second beat (from the first)
// the second one too, and logs the tick.
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class TimeKeeper final : public engine::Component {
  public:
    double bpm = 100.0;
    int signatureHi = 4;
    int signatureLo = 4;
    double nextTick = 0.0;  // in samples
    double sampleRate = 0.0;
    int accent = 0;
    bool running = false;
    engine::Ref<engine::AudioSource> tickerA;
    engine::Ref<engine::AudioSource> tickerB;
    int flip = 0;

    void TimeKeepStart();
    void Update() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
