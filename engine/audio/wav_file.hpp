#pragma once
// WAV files: reading 8-, 16- and 24-bit PCM and 32-bit float, mono or stereo, into samples from
// -1 to 1; writing 16-bit PCM as it is mixed, a
// whole file after every write.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavSamples {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved
};

// Nothing, with the reason in `error`, for a file that is not such a WAV file or ends early.
std::optional<WavSamples> ReadWav(std::span<const std::uint8_t> bytes, std::string& error);

class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { Close(); }

    // False, with the reason in `error`, when the file can't be created.
    bool Open(const std::filesystem::path& file, int channels, int frequency, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // Interleaved samples, clamped to -1..1; the header's lengths follow.
    void Append(std::span<const float> samples);
    void Close();

  private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 0;
    int frequency_ = 0;
    std::uint32_t dataBytes_ = 0;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace engine
