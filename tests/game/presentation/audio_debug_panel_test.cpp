/*
 * Drives the debug panel for mixer volumes and the metronome, with their objects built in code.
 * The panel copies a template row for each listed group that has a volume parameter, and the rows
 * then write volumes and mutes to the mixer. Those settings outlive the panel, so a later one
 * shows them again and puts them back into the mixer. Opening takes two activations, as the first
 * one ends with the panel switching itself off. The metronome is advanced in frames of fixed
 * length and judged by which tickers play.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/presentation/audio/audio_debug_panel.hpp"
#include "game/presentation/audio/audio_mixer_debug_slider.hpp"
#include "game/presentation/audio/time_keeper.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::AudioMixerValue;
using game::AudioDebugPanel;
using game::AudioMixerDebugSlider;

// Two colors that can't be confused, so a row's tint tells which depth was counted for it.
const engine::Color DEPTH_ONE = engine::Color::red();
const engine::Color DEPTH_TWO = engine::Color::green();

// Master with Music (and Loops below it) and Sounds, each with its "Vol" parameter, and
// Effects without one; a panel listing them, its slider rows copied from a template.
class AudioDebugPanelTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer_ = engine::AudioMixer::Create("Mix");
        auto master = mixer_->master();
        auto music = mixer_->AddGroup("Music", *master);
        // Music is left out of the list on purpose of the depth check, though Loops hangs below
        // it. The order here is the order of the rows, so index 2 is Sounds in the tests.
        groups_ = {master, mixer_->AddGroup("Loops", *music), mixer_->AddGroup("Sounds", *master),
                   mixer_->AddGroup("Effects", *master)};
        for (const auto& group : {master, music, groups_[1], groups_[2]})
            mixer_->ExposeParameter(group->name() + "Vol", *group, AudioMixerValue::Volume);
        // Differs from the 0 dB of the other groups, so a restored volume can be told from a
        // default one.
        mixer_->SetFloat("SoundsVol", -6.0f);
    }
    // Fills in the panel while its object is off, because the rows are made from these fields once
    // it is switched on.
    AudioDebugPanel* OpenPanel() {
        engine::SceneObject* object = Create("AudioDebugPanel");
        object->SetActive(false);
        auto* panel = object->AddComponent<AudioDebugPanel>();
        panel->panel = Create("Panel", object->transform());
        panel->sliderHolder = Create("Sliders", object->transform())->transform();
        panel->sliderTemplate = SliderTemplate(object->transform());
        panel->mixerColors = {DEPTH_ONE, DEPTH_TWO};
        panel->masterMixerGroup = mixer_->master();
        panel->mixerGroups = groups_;
        object->SetActive(true);  // its creation switches it off again
        EXPECT_FALSE(object->activeSelf());
        object->SetActive(true);
        return panel;
    }
    // The template stays switched off and serves just as the source of the rows. Its parts are
    // wired by hand, and the copies must end up with parts of their own.
    AudioMixerDebugSlider* SliderTemplate(engine::Transform* parent) {
        engine::SceneObject* row = Create("SliderTemplate", parent);
        row->SetActive(false);
        auto* slider = row->AddComponent<AudioMixerDebugSlider>();
        slider->titleText = Create("Title", row->transform())->AddComponent<engine::Text>();
        slider->volumeText = Create("Volume", row->transform())->AddComponent<engine::Text>();
        engine::SceneObject* bar = Create("Bar", row->transform());
        slider->barCanvasGroup = bar->AddComponent<engine::CanvasGroup>();
        slider->color = bar->AddComponent<engine::Image>();
        slider->slider = Create("Slider", bar->transform())->AddComponent<engine::Slider>();
        // The range has to reach down to -80, the level of a muted group, and take in the negative
        // volumes the tests set.
        slider->slider->minValue = -80.0f;
        slider->slider->maxValue = 20.0f;
        return slider;
    }
    // A parameter the mixer doesn't know is reported as a failed expectation, and the 0 returned
    // then means nothing.
    float Volume(const char* parameter) const {
        float value = 0.0f;
        EXPECT_TRUE(mixer_->GetFloat(parameter, value));
        return value;
    }

    std::shared_ptr<engine::AudioMixer> mixer_;
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> groups_;
};

TEST_F(AudioDebugPanelTest, EachListedGroupWithAVolumeGetsARowTintedByItsDepth) {
    AudioDebugPanel& panel = *OpenPanel();
    // Stops the test here if the count is off, as the loop below indexes three rows.
    ASSERT_EQ(panel.debugSliders.size(), 3u);  // Effects has no volume parameter
    struct Row {
        const char* name;
        float volume;
        engine::Color color;
    };
    // Loops, two levels below the listed Master and listed itself, counts two.
    const Row rows[] = {
        {"Master", 0.0f, DEPTH_ONE}, {"Loops", 0.0f, DEPTH_TWO}, {"Sounds", -6.0f, DEPTH_TWO}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        AudioMixerDebugSlider& row = *panel.debugSliders[i];
        EXPECT_EQ(row.gameObject()->transform()->parent(), panel.sliderHolder.get());
        EXPECT_EQ(row.titleText->text(), rows[i].name);
        EXPECT_EQ(row.mixerGroupName, rows[i].name);
        EXPECT_FLOAT_EQ(row.slider->value(), rows[i].volume);
        EXPECT_EQ(row.color->color, rows[i].color);
        EXPECT_FALSE(row.muted);
    }
    EXPECT_EQ(panel.debugSliders[2]->volumeText->text(), "-6 dB");
    panel.CloseAudioDebugPanel();
    EXPECT_FALSE(panel.gameObject()->activeSelf());
}

// Covers both ways out of a mute. A second toggle brings back the -6 dB from before, while moving
// the slider takes the new -12 dB and drops the remembered volume.
TEST_F(AudioDebugPanelTest, MutingSilencesTheGroupAndAMoveOfItsSliderUnmutesIt) {
    AudioMixerDebugSlider& sounds = *OpenPanel()->debugSliders[2];
    sounds.ToggleMute();
    EXPECT_TRUE(sounds.muted);
    EXPECT_FLOAT_EQ(Volume("SoundsVol"), -80.0f);
    EXPECT_FLOAT_EQ(sounds.barCanvasGroup->alpha(), 0.3f);
    sounds.ToggleMute();
    EXPECT_FLOAT_EQ(Volume("SoundsVol"), -6.0f);
    EXPECT_FLOAT_EQ(sounds.barCanvasGroup->alpha(), 1.0f);

    sounds.ToggleMute();
    sounds.slider->SetValue(-12.0f);
    EXPECT_FALSE(sounds.muted);
    EXPECT_FLOAT_EQ(Volume("SoundsVol"), -12.0f);
    EXPECT_EQ(sounds.volumeText->text(), "-12 dB");
}

// What the first panel set must come back in the second, although the first is destroyed in
// between. This includes the volume from before a mute, which the last toggle brings back as -6
// dB.
TEST_F(AudioDebugPanelTest, ASecondPanelShowsTheVolumesAndMutesOfTheFirst) {
    AudioDebugPanel& first = *OpenPanel();
    first.debugSliders[0]->slider->SetValue(-12.25f);
    first.debugSliders[2]->ToggleMute();
    engine::Destroy(first.gameObject());
    // The frame lets the destruction take effect before another panel is opened.
    Frames(1);
    // With the mixer back at 0 dB, the -12.25 read below can't be a leftover in the mixer; the
    // second panel must have written it there.
    mixer_->SetFloat("MasterVol", 0.0f);  // as a fresh mixer would be

    AudioDebugPanel& second = *OpenPanel();
    AudioMixerDebugSlider& master = *second.debugSliders[0];
    EXPECT_FLOAT_EQ(master.slider->value(), -12.25f);
    EXPECT_FLOAT_EQ(Volume("MasterVol"), -12.25f);
    EXPECT_EQ(master.volumeText->text(), "-12.2 dB");
    EXPECT_TRUE(second.debugSliders[2]->muted);
    EXPECT_FLOAT_EQ(Volume("SoundsVol"), -80.0f);
    second.debugSliders[2]->ToggleMute();
    EXPECT_FLOAT_EQ(Volume("SoundsVol"), -6.0f);
}

// -12.25 and -12.75 are exact in binary, so they are true halves: the first goes to the even 2 and
// the second to the even 8. A whole number is shown without a decimal.
TEST(AudioMixerDebugSliderText, TheVolumeIsShownToOneDecimalWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {-12.25f, "-12.2 dB"}, {-12.75f, "-12.8 dB"}, {0.0f, "0 dB"}, {-80.0f, "-80 dB"}, {3.14f, "3.1 dB"}};
    for (const auto& [decibels, text] : cases) EXPECT_EQ(AudioMixerDebugSlider::VolumeText(decibels), text);
}

// At 100 beats a minute in 4/4 a beat is 0.6 s: the first ticker on every beat, the
// second on every other one from the first.
class TimeKeeperTest : public testing_support::EngineTest {};

// 80 frames of 0.02 s cover 1.6 s, with beats at 0, 0.6 and 1.2 s, hence three entries; the fourth
// beat would come at 1.8 s. Tempo and measure are left at the keeper's own settings.
TEST_F(TimeKeeperTest, TheMetronomeTicksOnTheSampleClock) {
    auto* keeper = Create("Metronome")->AddComponent<game::TimeKeeper>();
    engine::AudioSource* tickers[2];
    for (engine::AudioSource*& ticker : tickers) {
        ticker = Create("Ticker")->AddComponent<engine::AudioSource>();
        ticker->playOnAwake = false;
        ticker->clip = engine::AudioClip::Create("Tick", 10, 1, 1000);
    }
    keeper->tickerA = tickers[0];
    keeper->tickerB = tickers[1];
    keeper->TimeKeepStart();
    std::vector<std::pair<bool, bool>> played;
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1, 0.02f);
        if (tickers[0]->isPlaying()) played.emplace_back(true, tickers[1]->isPlaying());
        // Silences both after each frame, so a tick still sounding isn't counted again in the next
        // one.
        for (engine::AudioSource* ticker : tickers) ticker->Stop();
    }
    EXPECT_EQ(played, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {true, true}}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Tick: 4/4"));
}

}  // namespace
