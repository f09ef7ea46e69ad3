// The mix of a busy moment: 32 looping voices placed around the listener, each attenuated and
// panned, into one block of 1,024 stereo frames. "percent_of_real_time" is the time to mix the
// block over the block's length; at most 5 leaves the audio thread room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_mix.hpp"
#include "engine/audio/voice_exchange.hpp"
#include "engine/core/animation_curve.hpp"

namespace {

constexpr int RATE = 44100;
constexpr int FRAMES = 1024;
constexpr int VOICES = 32;

void BM_MixVoices(benchmark::State& state) {
    std::vector<float> tone(RATE);
    for (int i = 0; i < RATE; ++i)
        tone[static_cast<std::size_t>(i)] = std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * i / RATE);
    const engine::AnimationCurve curve;
    const engine::Vector3 listener(0.0f), right(1.0f, 0.0f, 0.0f);
    engine::VoiceExchange exchange;
    engine::VoiceMixer mixer(RATE);
    std::vector<float> out(2 * FRAMES);
    for (auto _ : state) {
        exchange.back().voices.clear();
        for (int v = 0; v < VOICES; ++v) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(v) / VOICES;
            const engine::Vector3 at(std::cos(angle) * (2.0f + static_cast<float>(v)), 0.0f,
                                     std::sin(angle) * (2.0f + static_cast<float>(v)));
            const float gain = engine::RolloffGain(engine::AudioRolloffMode::Logarithmic, 1.0f, 50.0f, curve,
                                                   glm::length(at - listener));
            const engine::StereoGains pan = engine::Pan(listener, right, at, 1.0f);
            engine::VoiceSnapshot::Voice& voice = exchange.back().voices.emplace_back();
            voice.id = static_cast<std::uint64_t>(v + 1);
            voice.mix.samples = tone;
            voice.mix.rate = 0.5 + 0.05 * v;
            voice.mix.loop = true;
            voice.mix.gainLeft = gain * pan.left;
            voice.mix.gainRight = gain * pan.right;
        }
        exchange.Publish();
        mixer.Follow(exchange.TakeNewest());
        mixer.Render(out, FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds taken per iteration over a hundredth of the block's seconds.
    state.counters["percent_of_real_time"] =
        benchmark::Counter(static_cast<double>(FRAMES) / RATE / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixVoices);

}  // namespace
