#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/log.hpp"
#include "support/engine_fixture.hpp"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WavFileTest : public testing_support::EngineTest {
  protected:
    // A 16-bit stereo file of three frames, as the writer makes it.
    std::vector<std::uint8_t> Written() {
        engine::WavWriter writer;
        std::string error;
        EXPECT_TRUE(writer.Open(dataDir_ / "three.wav", 2, 22050, error)) << error;
        const float samples[] = {0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 2.0f};
        writer.Append(samples);
        writer.Close();
        return ReadBytes(dataDir_ / "three.wav");
    }

    engine::AudioClip* LoadClip(const std::string& record) {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        loader.catalogue().AddMemory("Shot", "AudioClip", record);
        handle = loader.Load("Shot");
        Frames(1);
        return handle.Result<engine::AudioClip>();
    }

    engine::AssetHandle handle;
};

TEST_F(WavFileTest, WhatIsWrittenReadsBack) {
    std::string error;
    std::optional<engine::WavSamples> wav = engine::ReadWav(Written(), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frequency, 22050);
    const float expected[] = {0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 1.0f};
    ASSERT_EQ(wav->samples.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(wav->samples[i], expected[i], 1e-4f);
}

TEST_F(WavFileTest, ATruncatedOrForeignFileIsReportedNotRead) {
    const std::vector<std::uint8_t> good = Written();
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"cut in the samples", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
        {"not RIFF", changed(0, 'X')},
        {"not WAVE", changed(8, 'X')},
        {"compressed", changed(20, 2)},
        {"12-bit", changed(34, 12)},
        {"three channels", changed(22, 3)},
        {"no format before the samples", changed(12, 'X')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(engine::ReadWav(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(WavFileTest, AClipOfABadFileIsAProblemAndSilent) {
    const std::vector<std::uint8_t> good = Written();
    std::ofstream(dataDir_ / "cut.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size() - 3));
    std::ofstream(dataDir_ / "text.wav") << "not a sound";
    for (const char* name : {"cut.wav", "text.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
        engine::AudioClip* clip =
            LoadClip(R"({"length": 0.5, "file": ")" + (dataDir_ / name).string() + "\"}");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->data().empty());
        EXPECT_EQ(clip->samples(), 22050);
        EXPECT_GT(engine::Log::Count(engine::LogLevel::Error), errors);
        handle.Release();
    }
}

TEST_F(WavFileTest, AClipReadsItsFileOrSynthesizesItsRecipe) {
    Written();
    engine::AudioClip* file = LoadClip(R"({"file": ")" + (dataDir_ / "three.wav").string() + "\"}");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->samples(), 3);
    EXPECT_EQ(file->channels(), 2);
    EXPECT_EQ(file->frequency(), 22050);
    handle.Release();

    engine::AudioClip* synth = LoadClip(R"({"length": 0.5, "synth": {"notes": [
        {"wave": 0, "start": 0.1, "duration": 0.2, "from": 441, "volume": 0.5, "attack": 0, "release": 0}]}})");
    ASSERT_NE(synth, nullptr);
    ASSERT_EQ(synth->data().size(), 22050u);
    float before = 0.0f, during = 0.0f, after = 0.0f;
    for (std::size_t i = 0; i < synth->data().size(); ++i) {
        float& peak = i < 4410 ? before : i < 13230 ? during : after;
        peak = std::max(peak, std::abs(synth->data()[i]));
    }
    EXPECT_EQ(before, 0.0f);
    EXPECT_NEAR(during, 0.5f, 0.01f);
    EXPECT_EQ(after, 0.0f);
}

}  // namespace
