/*
 * Follows audio sources through time: starting, overlapping, pausing, looping and ending, then how
 * loud they are heard. Tests create a source in a scene, give it a silent clip of known length,
 * run fixed steps of real time and ask the source what it is doing. Playback goes by real time, so
 * the game's time scale must not matter. Loudness is read straight after Play, without running a
 * frame, and combines volume, distance to the listener and the mixer groups on the way to the
 * root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// 1000 samples a second makes a sample a millisecond, so a 0.5 s clip has 500 and the lengths used
// here are whole numbers.
constexpr int RATE = 1000;
// As a float this is slightly more than 0.05, so 0.3 s divides into a little under 6 steps. Run
// rounds the count for that reason; cutting it off would give 5.
constexpr float STEP = 0.05f;

std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * RATE), 1, RATE);
}

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    AudioSource* NewSource(const char* name = "Source") { return Create(name)->AddComponent<AudioSource>(); }
    // Real seconds of frames of STEP each.
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / STEP)), STEP); }
};

// Replacing play, one-shots and the end of playback, at several time scales: voices follow
// real time, so pausing the game changes nothing.
class AudioSourceTimeline : public AudioSourceTest, public testing::WithParamInterface<float> {};

// The source has one main voice, which Play replaces, and any number of one-shots beside it. The
// long one-shot runs from 0 to 1.0 s, the main voice restarts at 0.3 s and ends at 0.8 s, and the
// short one-shot runs from 0.6 to 1.1 s. The checks fall between those ends.
TEST_P(AudioSourceTimeline, OneShotsOverlapAReplacingPlayAndEndInRealTime) {
    engine::Time::SetTimeScale(GetParam());
    AudioSource* source = NewSource();
    source->clip = Clip("main", 0.5);
    source->Play();
    source->PlayOneShot(Clip("long", 1.0));
    Run(0.3);
    source->Play();  // the main voice restarts; the one-shot goes on
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    Run(0.3);
    source->PlayOneShot(Clip("short", 0.5));  // ends at 1.1 s
    Run(0.1);
    EXPECT_TRUE(source->isPlaying());
    // 0.7 s have passed, but the main voice restarted at 0.3 s, so it stands at 0.4 s.
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    Run(0.2);  // 0.9 s: the restarted main voice ended at 0.8 s
    // The time is that of the main voice alone and goes back to 0 once it ends, while isPlaying
    // also counts the one-shots.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.15);  // 1.05 s: only the short one-shot is left
    EXPECT_TRUE(source->isPlaying());
    Run(0.1);  // 1.15 s
    EXPECT_FALSE(source->isPlaying());
}

// Normal speed, a stopped game and a slowed one must all give the same timeline.
INSTANTIATE_TEST_SUITE_P(TimeScales, AudioSourceTimeline, testing::Values(1.0f, 0.0f, 0.25f));

struct PitchCase {
    float pitch;
    double runSeconds;
    bool stillPlaying;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as the type;
// otherwise a failing case is shown as raw bytes.
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << " for " << c.runSeconds << " s";
}

class AudioSourcePitch : public AudioSourceTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitch, PitchScalesPlaybackAndZeroHoldsTheVoice) {
    AudioSource* source = NewSource();
    source->clip = Clip("one second", 1.0);
    source->pitch = GetParam().pitch;
    source->Play();
    Run(GetParam().runSeconds);
    EXPECT_EQ(source->isPlaying(), GetParam().stillPlaying);
}

// The one-second clip lasts 1 / pitch seconds, and each pair of runs brackets that end: at pitch 2
// it ends at 0.5 s, at pitch 0.5 at 2 s. Zero and negative pitches never reach an end, so 10 s
// later they still count as playing.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitch,
                         testing::Values(PitchCase{0.0f, 10.0, true}, PitchCase{-1.0f, 10.0, true},
                                         PitchCase{1.0f, 0.9, true}, PitchCase{1.0f, 1.1, false},
                                         PitchCase{2.0f, 0.45, true}, PitchCase{2.0f, 0.55, false},
                                         PitchCase{0.5f, 1.9, true}, PitchCase{0.5f, 2.1, false}));

TEST_F(AudioSourceTest, PitchZeroVoiceIsSilentAndStandsStill) {
    AudioSource* source = NewSource();
    source->clip = Clip("clip", 1.0);
    source->pitch = 0.0f;
    source->Play();
    Run(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // A held voice still counts as playing, yet gives no sound.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilUnpaused) {
    AudioSource* source = NewSource();
    source->clip = Clip("main", 1.0);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0));
    Run(0.4);
    source->Pause();
    // A paused source reports that it isn't playing, even though its voices are kept.
    EXPECT_FALSE(source->isPlaying());
    Run(5.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    // 0.4 s before the pause and 0.65 s after it make 1.05 s, past the end of both voices. The 5 s
    // in between don't count.
    Run(0.65);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndTheOneShots) {
    AudioSource* source = NewSource();
    source->clip = Clip("main", 1.0);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // A frame later nothing may have come back.
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingMainVoiceWrapsAround) {
    AudioSource* source = NewSource();
    source->clip = Clip("loop", 1.0);
    source->loop = true;
    source->Play();
    // Two and a half rounds of a one-second clip leave it at 0.5 s.
    Run(2.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    AudioSource* source = NewSource();
    source->clip = Clip("clip", 1.0);
    source->Play();
    // Takes effect at once, with no frame in between. The Play that follows is refused with a
    // warning.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Can't play a disabled audio source"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenActivated) {
    engine::SceneObject* object = Create("Music");
    // Deactivated before the source is added, so that it can't wake before it has a clip. Nothing
    // sets playOnAwake here, so this also shows that it is on by default.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Clip("theme", 1.0);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButPlayNothing) {
    AudioSource* source = NewSource();
    source->clip = Clip("clip", 1.0);
    // Turned off so the copy can't start by waking; if it played, it would have to be from voices
    // copied along with the settings.
    source->playOnAwake = false;
    source->volume = 0.3f;
    source->Play();
    auto* copy = engine::Instantiate(source);
    EXPECT_FLOAT_EQ(copy->volume, 0.3f);
    EXPECT_EQ(copy->clip, source->clip);
    EXPECT_FALSE(copy->isPlaying());
}

struct RolloffCase {
    engine::AudioRolloffMode mode;
    float spatialBlend;
    float distance;
    // The gain from distance alone, before the source's volume of 0.8.
    float expected;
};

void PrintTo(const RolloffCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode) << ", blend " << c.spatialBlend << ", at " << c.distance;
}

class AudioSourceRolloff : public AudioSourceTest, public testing::WithParamInterface<RolloffCase> {};

// The camera serves as the listener. Both objects are at x = 5, so the source's z is the whole
// distance, and measuring from the origin instead would give wrong results.
TEST_P(AudioSourceRolloff, AudibleVolumeFollowsDistanceFromTheCameraListener) {
    engine::SceneObject* listener = Create("Camera");
    listener->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    listener->AddComponent<engine::Camera>();
    AudioSource* source = NewSource();
    source->transform()->SetPosition({5.0f, 0.0f, GetParam().distance});
    source->clip = Clip("clip", 10.0);
    source->volume = 0.8f;
    source->rolloffMode = GetParam().mode;
    source->spatialBlend = GetParam().spatialBlend;
    source->minDistance = 2.0f;
    source->maxDistance = 12.0f;
    source->Play();
    EXPECT_NEAR(source->audibleVolume(), 0.8f * GetParam().expected, 1e-5f);
}

using Mode = engine::AudioRolloffMode;
// With distances 2 and 12, linear at 7 gives (12 - 7) / (12 - 2) = 0.5, and a blend of 0.5 puts
// that halfway to the flat gain of 1, at 0.75. Logarithmic gives 2 / 4 at 4 and holds at 2 / 12
// beyond the maximum. The custom case uses the curve a source starts with: 3 is a quarter of the
// way to 12 and gives 0.75.
INSTANTIATE_TEST_SUITE_P(Distances, AudioSourceRolloff,
                         testing::Values(RolloffCase{Mode::Linear, 1.0f, 1.0f, 1.0f},
                                         RolloffCase{Mode::Linear, 1.0f, 7.0f, 0.5f},
                                         RolloffCase{Mode::Linear, 1.0f, 12.0f, 0.0f},
                                         RolloffCase{Mode::Linear, 1.0f, 30.0f, 0.0f},
                                         RolloffCase{Mode::Linear, 0.0f, 30.0f, 1.0f},
                                         RolloffCase{Mode::Linear, 0.5f, 7.0f, 0.75f},
                                         RolloffCase{Mode::Logarithmic, 1.0f, 4.0f, 0.5f},
                                         RolloffCase{Mode::Logarithmic, 1.0f, 100.0f, 2.0f / 12.0f},
                                         RolloffCase{Mode::Custom, 1.0f, 3.0f, 0.75f},
                                         RolloffCase{Mode::Custom, 1.0f, 30.0f, 0.0f}));

TEST_F(AudioSourceTest, MixerGroupsScaleWhatIsHeard) {
    auto mixer = engine::AudioMixer::Create("Mix");
    auto music = mixer->AddGroup("Music", *mixer->master());
    ASSERT_TRUE(mixer->ExposeParameter("MasterVolume", *mixer->master(), engine::AudioMixerValue::Volume));
    ASSERT_TRUE(mixer->ExposeParameter("MusicVolume", *music, engine::AudioMixerValue::Volume));
    AudioSource* source = NewSource();
    source->clip = Clip("clip", 10.0);
    source->outputAudioMixerGroup = music;
    source->Play();

    // 10^(-6.0206 / 20) is 0.5.
    mixer->SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(source->audibleVolume(), 0.5f, 1e-4f);
    mixer->SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
    // Music goes back to full volume, so the silence that follows can only come from Master, its
    // parent.
    mixer->SetFloat("MusicVolume", 0.0f);
    mixer->SetFloat("MasterVolume", -80.0f);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
}

TEST_F(AudioSourceTest, DspClockRunsInRealTimeWhilePaused) {
    engine::AudioOutput& output = engine::AudioOutput::Get();
    // Only the difference is checked, as the clock needn't start at 0 for this test.
    double start = output.dspTime();
    engine::Time::SetTimeScale(0.0f);
    // Ten frames of 0.1 s are one real second, while game time stands still.
    Frames(10, 0.1f);
    EXPECT_NEAR(output.dspTime() - start, 1.0, 1e-5);
    EXPECT_EQ(output.outputSampleRate(), 44100);
}

TEST(AudioClipTest, LengthComesFromSamplesAndFrequencyAndBadShapesAreRefused) {
    engine::Log::SetEcho(false);
    auto clip = AudioClip::Create("tone", 66150, 2, 44100);
    ASSERT_TRUE(clip);
    // 66150 / 44100 = 1.5 s. The sample count is per channel, so two channels don't halve the
    // length.
    EXPECT_DOUBLE_EQ(clip->length(), 1.5);
    // A frequency of 0 would leave the length dividing by zero; like a negative sample count or no
    // channels, it gives no clip at all.
    EXPECT_EQ(AudioClip::Create("bad", 100, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", -1, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 100, 0, 44100), nullptr);
    engine::Log::SetEcho(true);
}

}  // namespace
