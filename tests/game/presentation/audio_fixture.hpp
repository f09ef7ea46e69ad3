#pragma once
// A sound hub with a pool of one-shot sources below it, a listening camera at the origin,
// and records of silent clips made in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/moving_audio_source.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/sound_source_pooler.hpp"
#include "support/engine_fixture.hpp"

namespace testing_support {

class AudioTest : public EngineTest {
  protected:
    static constexpr int POOL_SIZE = 3;

    void SetUp() override {
        EngineTest::SetUp();
        Create("Listener")->AddComponent<engine::Camera>();
        hub_ = Create("SoundManager");
        manager_ = hub_->AddComponent<game::SoundManager>();
        engine::SceneObject* pool = Create("Pool", hub_->transform());
        for (int i = 0; i < POOL_SIZE; ++i) {
            engine::SceneObject* voice = Create("Voice" + std::to_string(i), pool->transform());
            engine::AudioSource* source = voice->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            voice->AddComponent<game::MovingAudioSource>();
            sources_.push_back(source);
        }
        pooler_ = pool->AddComponent<game::SoundSourcePooler>();
    }

    engine::AudioSource* MakeSource(const std::string& name) {
        auto* source = Create(name)->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    static std::shared_ptr<game::SoundData> MakeSound(const std::string& name, int clipCount,
                                                      float seconds = 1.0f) {
        auto sound = std::make_shared<game::SoundData>();
        sound->SetName(name);
        for (int i = 0; i < clipCount; ++i) {
            sound->clips.push_back(engine::AudioClip::Create(name + std::to_string(i),
                                                             static_cast<int>(seconds * 1000), 1, 1000));
        }
        return sound;
    }

    int Busy() const {
        int busy = 0;
        for (auto* source : sources_) busy += source->isPlaying() ? 1 : 0;
        return busy;
    }

    engine::SceneObject* hub_ = nullptr;
    game::SoundManager* manager_ = nullptr;
    game::SoundSourcePooler* pooler_ = nullptr;
    std::vector<engine::AudioSource*> sources_;
};

}  // namespace testing_support
