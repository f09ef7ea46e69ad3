/*
 * Checks the sound itself, from single samples up to a recorded file. The first tests call the
 * mixing functions directly on made-up tones and measure length, pitch, gain and filtering in the
 * output. The recording tests play sources in a scene, let frames drive the output into a WAV file
 * and read that file back. The last test hands voice snapshots through the exchange to a mixer, as
 * the game and audio threads do, but on one thread so the order is fixed. Stereo is interleaved
 * throughout: left at even indexes, right at odd ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mix.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/voice_exchange.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::AudioRolloffMode;
using engine::MixVoice;

constexpr int RATE = 44100;

// A full-scale mono sine starting at zero. At 441 Hz one period is exactly 100 samples of the
// 44100 Hz rate, so its peaks are met closely and crossings are easy to count.
std::vector<float> Tone(float hertz, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = std::sin(2.0f * std::numbers::pi_v<float> * hertz * i / RATE);
    return samples;
}

// Rising zero crossings of one channel of interleaved stereo.
int RisingCrossings(const std::vector<float>& stereo, int channel) {
    int crossings = 0;
    // Starts at the channel's second frame, so that i - 2 is the same channel one frame earlier
    // and never falls before the buffer.
    for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
    return crossings;
}

// Pitch is a reading speed: a clip of 22050 samples gives 44100 output frames at 0.5 and 11025 at
// 2, while the tone moves to 220.5 Hz and 882 Hz.
TEST(AudioMixTest, PitchResamplesTheClipToItsLengthAndFrequency) {
    const std::vector<float> tone = Tone(441.0f, RATE / 2);
    for (double pitch : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(pitch);
        MixVoice voice;
        voice.samples = tone;
        voice.rate = pitch;
        // Two seconds of stereo. The slowest case, pitch 0.5, needs one second, so the one-frame
        // writes stay inside the buffer.
        std::vector<float> out(2 * RATE * 2, 0.0f);
        int frames = 0;
        // One frame at a time, so the count is the voice's length in output frames.
        while (MixInto(voice, std::span<float>(out).subspan(static_cast<std::size_t>(2 * frames)), 1, RATE))
            ++frames;
        // MixInto returns false from the call in which the voice ends, and that call has still
        // filled a frame the loop body didn't count.
        ++frames;
        EXPECT_EQ(frames, static_cast<int>(std::ceil(RATE / 2 / pitch)));
        out.resize(static_cast<std::size_t>(2 * frames));
        const double seconds = static_cast<double>(frames) / RATE;
        // Crossings per second are the heard frequency. The 1% margin allows for a crossing lost
        // at either end of a short sound.
        EXPECT_NEAR(RisingCrossings(out, 0) / seconds, 441.0 * pitch, 441.0 * pitch * 0.01);
        EXPECT_EQ(RisingCrossings(out, 0), RisingCrossings(out, 1));
    }
}

TEST(AudioMixTest, ALoopingVoiceWrapsAndAStereoClipKeepsItsSides) {
    // Two frames of constant but different sides. Reading 10 frames passes the end several times,
    // and a swapped or blended side would show at once.
    const std::vector<float> stereo = {0.25f, -0.5f, 0.25f, -0.5f};
    MixVoice voice;
    voice.samples = stereo;
    voice.channels = 2;
    voice.loop = true;
    std::vector<float> out(2 * 10, 0.0f);
    EXPECT_TRUE(MixInto(voice, out, 10, RATE));
    for (std::size_t i = 0; i < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], 0.25f);
        EXPECT_FLOAT_EQ(out[i + 1], -0.5f);
    }
}

TEST(AudioMixTest, AttenuationIsFullAtTheMinimumDistanceAndFallsByTheMaximum) {
    // A custom curve that ends at 0.5 instead of 0, so its result at the maximum distance can't be
    // mistaken for the linear one.
    const engine::AnimationCurve halving{{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}}};
    const struct {
        AudioRolloffMode mode;
        float distance;
        float gain;
    } cases[] = {
        {AudioRolloffMode::Linear, 2.0f, 1.0f},        {AudioRolloffMode::Linear, 1.0f, 1.0f},
        {AudioRolloffMode::Linear, 21.0f, 0.5f},       {AudioRolloffMode::Linear, 40.0f, 0.0f},
        {AudioRolloffMode::Linear, 90.0f, 0.0f},       {AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 40.0f, 0.05f}, {AudioRolloffMode::Logarithmic, 90.0f, 0.05f},
        {AudioRolloffMode::Custom, 40.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
        // With a range of 2 to 40, linear at 21 gives (40 - 21) / (40 - 2) = 0.5. Logarithmic
        // gives 2 / 40 = 0.05 at the maximum and stays there at 90 instead of falling on. Custom
        // at 40 reads the curve at its last key.
        EXPECT_NEAR(engine::RolloffGain(c.mode, 2.0f, 40.0f, halving, c.distance), c.gain, 1e-5f);
    }
}

TEST(AudioMixTest, PanningFollowsTheListenersRightHand) {
    const engine::Vector3 listener(10.0f, 0.0f, 0.0f);
    const engine::Vector3 right(0.0f, 0.0f, -1.0f);  // a listener facing +x
    const struct {
        engine::Vector3 at;
        float blend;
        float left;
        float right;
    } cases[] = {
        {{10.0f, 0.0f, -5.0f}, 1.0f, 0.0f, 1.0f},  // to the right
        {{10.0f, 0.0f, 5.0f}, 1.0f, 1.0f, 0.0f},   // to the left
        {{20.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f},   // ahead
        {{10.0f, 0.0f, 5.0f}, 0.0f, 1.0f, 1.0f},   // flat
        {{10.0f, 0.0f, 5.0f}, 0.5f, 1.0f, 0.5f},   // half positioned
        {{10.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f},   // at the listener
    };
    for (const auto& c : cases) {
        engine::StereoGains gains = engine::Pan(listener, right, c.at, c.blend);
        EXPECT_NEAR(gains.left, c.left, 1e-5f);
        EXPECT_NEAR(gains.right, c.right, 1e-5f);
    }
}

TEST(AudioMixTest, AFilterTakesTheHighsOrTheLowsOut) {
    const std::vector<float> high = Tone(8000.0f, RATE / 10);
    const std::vector<float> low = Tone(100.0f, RATE / 10);
    // Mixes a tone through both cutoffs and returns its loudest left or right sample. Passing
    // 22000 for the low-pass or 10 for the high-pass leaves that filter practically out of the
    // way, so each check below tries one filter at a time.
    const auto peak = [](const std::vector<float>& samples, float lowPass, float highPass) {
        MixVoice voice;
        voice.samples = samples;
        voice.lowPassCutoff = lowPass;
        voice.highPassCutoff = highPass;
        std::vector<float> out(2 * samples.size(), 0.0f);
        MixInto(voice, out, static_cast<int>(samples.size()), RATE);
        float loudest = 0.0f;
        // Only the second half is measured, from 0.05 s on, since a filter needs a moment to
        // settle and its start would spoil the peak.
        for (std::size_t i = out.size() / 2; i < out.size(); ++i)
            loudest = std::max(loudest, std::abs(out[i]));
        return loudest;
    };
    // The high tone passes the open filters and is cut by the 500 Hz low-pass; the low tone passes
    // that same low-pass and is cut by the 2000 Hz high-pass.
    EXPECT_GT(peak(high, 22000.0f, 10.0f), 0.95f);
    EXPECT_LT(peak(high, 500.0f, 10.0f), 0.15f);
    EXPECT_GT(peak(low, 500.0f, 10.0f), 0.9f);
    EXPECT_LT(peak(low, 22000.0f, 2000.0f), 0.1f);
}

// The whole way: sources in the scene, mixed at the listener into a recorded file.
class AudioRecordingTest : public testing_support::EngineTest {
  protected:
    // Reads the file while the output may still be writing to it, so these tests rely on it being
    // a readable WAV after any frame. If it can't be parsed, the test fails here and an empty
    // recording is returned, for which Peak gives 0.
    engine::WavSamples Recorded() {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        std::string error;
        std::optional<engine::WavSamples> wav = engine::ReadWav(bytes, error);
        EXPECT_TRUE(wav) << error;
        return wav.value_or(engine::WavSamples{});
    }
    // The start is counted in stereo frames, not samples, hence the doubling; the step of 2 then
    // keeps to one channel.
    static float Peak(const engine::WavSamples& wav, std::size_t from, int channel) {
        float loudest = 0.0f;
        for (std::size_t i = 2 * from + static_cast<std::size_t>(channel); i < wav.samples.size(); i += 2)
            loudest = std::max(loudest, std::abs(wav.samples[i]));
        return loudest;
    }

    std::filesystem::path file;  // in the data folder, which exists from SetUp
};

TEST_F(AudioRecordingTest, TheMixIsRecordedForEveryFramesRealTime) {
    file = dataDir_ / "out.wav";
    ASSERT_TRUE(engine::AudioOutput::Get().RecordTo(file));
    auto* source = Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("tone", Tone(441.0f, RATE), 1, RATE);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    Frames(30, 0.02f);
    engine::WavSamples wav = Recorded();
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.frequency, RATE);
    // Each 0.02 s frame adds 44100 / 50 = 882 stereo frames, so 30 of them add 26460, or 52920
    // samples.
    EXPECT_EQ(wav.samples.size(), 2u * 30 * RATE / 50);
    // A mono clip reaches both sides at the source's full volume; it isn't shared out between
    // them.
    EXPECT_NEAR(Peak(wav, 0, 0), 0.5f, 0.01f);
    EXPECT_NEAR(Peak(wav, 0, 1), 0.5f, 0.01f);
}

TEST_F(AudioRecordingTest, AGroupAtMinus80DecibelsIsSilent) {
    file = dataDir_ / "out.wav";
    auto mixer = engine::AudioMixer::Create("Mix");
    auto music = mixer->AddGroup("Music", *mixer->master());
    mixer->ExposeParameter("MusicVol", *music, engine::AudioMixerValue::Volume);
    auto* source = Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("tone", Tone(441.0f, RATE), 1, RATE);
    source->outputAudioMixerGroup = music;
    source->loop = true;
    source->Play();
    ASSERT_TRUE(engine::AudioOutput::Get().RecordTo(file));
    // Set before the first recorded frame runs, so that nothing is mixed at the group's starting
    // volume.
    mixer->SetFloat("MusicVol", -80.0f);
    Frames(10, 0.02f);
    // Exactly zero. As a plain ratio -80 dB would still be 0.0001, so the bottom of the range has
    // to count as silence.
    EXPECT_EQ(Peak(Recorded(), 0, 0), 0.0f);
    mixer->SetFloat("MusicVol", -6.0f);
    Frames(10, 0.02f);
    // The file goes on growing, so the first 10 * 882 = 8820 frames, the silent ones, are skipped.
    // -6 dB is a factor of about 0.501.
    EXPECT_NEAR(Peak(Recorded(), 10 * RATE / 50, 0), 0.5f, 0.01f);
}

TEST_F(AudioRecordingTest, ASourceToOneSideIsHeardOnThatSideAndFadesWithDistance) {
    file = dataDir_ / "out.wav";
    ASSERT_TRUE(engine::AudioOutput::Get().RecordTo(file));
    engine::SceneObject* speaker = Create("Speaker");
    speaker->transform()->SetPosition({-10.0f, 0.0f, 0.0f});  // left of a listener at the origin
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("tone", Tone(441.0f, RATE), 1, RATE);
    source->spatialBlend = 1.0f;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 0.0f;
    source->maxDistance = 20.0f;
    source->loop = true;
    source->Play();
    Frames(10, 0.02f);
    engine::WavSamples wav = Recorded();
    // 10 units away on a linear fall from 0 to 20 leaves half the volume, all of it on the left.
    EXPECT_NEAR(Peak(wav, 0, 0), 0.5f, 0.01f);
    EXPECT_EQ(Peak(wav, 0, 1), 0.0f);
}

// The audio thread's side: voices carry on across snapshots by id, whatever the game thread
// publishes meanwhile.
TEST(VoiceExchangeTest, TheMixFollowsTheNewestSnapshotAndCarriesItsVoicesOn) {
    // Four frames long and rendered two at a time, so the values heard tell exactly how far a
    // voice has come.
    const std::vector<float> ramp = {0.1f, 0.2f, 0.3f, 0.4f};
    engine::VoiceExchange exchange;
    engine::VoiceMixer mixer(RATE);
    // Fills the back snapshot and hands it over. The list is emptied first because a snapshot
    // given back by the exchange can still hold the voices of an earlier round. Each voice is
    // described from its start, as the position is the mixer's to keep.
    const auto publish = [&](std::vector<std::uint64_t> ids) {
        exchange.back().voices.clear();
        for (std::uint64_t id : ids) {
            engine::VoiceSnapshot::Voice& voice = exchange.back().voices.emplace_back();
            voice.id = id;
            voice.mix.samples = ramp;
        }
        exchange.Publish();
    };
    std::vector<float> out(2 * 2);
    // One turn of the audio thread: follow the newest snapshot first, then render, so a change is
    // heard in the same block. Returns the left samples of the two frames.
    const auto left = [&]() {
        mixer.Follow(exchange.TakeNewest());
        mixer.Render(out, 2);
        return std::vector<float>{out[0], out[2]};
    };
    // Nothing has been published yet, which must give silence.
    EXPECT_EQ(left(), (std::vector<float>{0.0f, 0.0f}));
    publish({7});
    EXPECT_EQ(left(), (std::vector<float>{0.1f, 0.2f}));
    publish({7});  // the same voice, published again from its start: it carries on
    EXPECT_EQ(left(), (std::vector<float>{0.3f, 0.4f}));
    // The newest snapshot still lists voice 7, so the mixer has to remember that it has ended.
    EXPECT_EQ(left(), (std::vector<float>{0.0f, 0.0f}));  // played out, not started again
    publish({7, 8});
    publish({8});  // only the newest counts
    EXPECT_EQ(left(), (std::vector<float>{0.1f, 0.2f}));
    // Voice 8 still has 0.3 and 0.4 to play; missing from the newest snapshot, it is cut off.
    publish({});
    EXPECT_EQ(left(), (std::vector<float>{0.0f, 0.0f}));
}

}  // namespace
