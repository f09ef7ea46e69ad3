/*
 * Turns WAV bytes into float samples, and float samples into a 16-bit WAV file. ReadWav walks the
 * chunks, remembers the format and decodes the first data chunk through SampleAt. WavWriter keeps
 * its file open between calls: Open writes a header for no samples, then each Append adds samples
 * at the end and rewrites the header from the running dataBytes_. The Read and Put helpers fix the
 * byte order to little-endian, whatever the machine's own.
 */
#include "engine/audio/wav_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

float SampleAt(const std::uint8_t* p, std::uint16_t format, int bits) {
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives 127/128.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(Read32(p) << 8) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            if (format == FORMAT_FLOAT) {
                float f = 0.0f;
                std::uint32_t raw = Read32(p);
                std::memcpy(&f, &raw, sizeof f);
                // NaN and infinities become silence; clamp alone would let a NaN through.
                return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
            }
            return static_cast<float>(static_cast<std::int32_t>(Read32(p))) / 2147483648.0f;
        }
    }
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
}  // namespace

std::optional<WavSamples> ReadWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF WAVE header)";
        return std::nullopt;
    }
    std::uint16_t format = 0;
    int channels = 0, frequency = 0, bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each pass needs a whole 8-byte chunk header; fewer bytes left at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = Read32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the input, so this subtraction can't wrap, and no
        // sum with an untrusted size can overflow.
        if (size > bytes.size() - body) {
            error = "ends early, inside a chunk";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "its format chunk is too short";
                return std::nullopt;
            }
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            // The cap keeps a huge rate within the range of int before the cast; a rate of 0 is
            // refused at the data chunk.
            frequency = static_cast<int>(std::min<std::uint32_t>(Read32(chunk + 12), 1'000'000));
            bits = Read16(chunk + 22);
            // The extensible format carries the real format code in the first two bytes of its
            // subformat field, 24 bytes into the body, hence the minimum of 26.
            if (format == FORMAT_EXTENSIBLE && size >= 26) format = Read16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "has its samples before its format";
                return std::nullopt;
            }
            const bool pcm = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format == FORMAT_FLOAT && bits == 32;
            if (!(pcm || floats) || channels < 1 || channels > 2 || frequency < 1) {
                error =
                    "is not 8-, 16-, 24- or 32-bit PCM or 32-bit float in one or two channels "
                    "(format " +
                    std::to_string(format) + ", " + std::to_string(bits) + " bits, " +
                    std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)";
                return std::nullopt;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(bits / 8 * channels);
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 10 / 4 = 2
            // frames, so 4 samples.
            const std::size_t frames = size / frameBytes;
            WavSamples wav{channels, frequency, {}};
            wav.samples.resize(frames * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] =
                    SampleAt(bytes.data() + body + i * static_cast<std::size_t>(bits / 8), format, bits);
            return wav;
        }
        // Chunks start at even offsets, and size leaves out the padding: a 5-byte body is followed
        // by one pad byte.
        at = body + size + (size & 1u);
    }
    error = haveFormat ? "has no samples (no data chunk)" : "has no format chunk";
    return std::nullopt;
}

bool WavWriter::Open(const std::filesystem::path& file, int channels, int frequency, std::string& error) {
    // A writer can be reused: any earlier file is closed first, and if opening fails the writer
    // stays closed.
    Close();
    file_ = std::fopen(file.string().c_str(), "wb");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    channels_ = channels;
    frequency_ = frequency;
    dataBytes_ = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    std::uint8_t header[44];
    std::memcpy(header, "RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes: it counts the other 36 of the header plus
    // the samples.
    Put32(header + 4, 36 + dataBytes_);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, FORMAT_PCM);
    Put16(header + 22, static_cast<std::uint16_t>(channels_));
    Put32(header + 24, static_cast<std::uint32_t>(frequency_));
    Put32(header + 28, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    Put16(header + 32, static_cast<std::uint16_t>(channels_ * 2));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes_);
    std::fwrite(header, 1, sizeof header, file_);
}

void WavWriter::Append(std::span<const float> samples) {
    if (!file_) return;
    // The header's lengths stop at 4 GiB; later sound is left out.
    const std::size_t room = (std::numeric_limits<std::uint32_t>::max() - 36 - dataBytes_) / 2;
    // dataBytes_ never passes the limit less 36, so room can't wrap; once room is 0, only the
    // header is rewritten.
    const std::size_t count = std::min(samples.size(), room);
    buffer_.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767, -1 gives -32767 and 0.5
        // rounds to 16384.
        long value = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        Put16(buffer_.data() + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    dataBytes_ += static_cast<std::uint32_t>(count * 2);
    // The lengths follow every write, so that the file plays in full however the run ends.
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader();
    // Back to the end, or the next Append would write over the first samples.
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
}

void WavWriter::Close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
