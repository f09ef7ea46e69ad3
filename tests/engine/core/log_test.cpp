/*
 * Covers the log on two levels. The first fixture checks formatting and the messages kept in
 * memory, with the echo turned off. The second sends the echo to a temporary file through two
 * streams and reads it back, checking the order of lines, their time stamps and how repeated
 * messages are folded into one line with a count. The log and the clock are global, so both
 * fixtures put back what they change.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/time.hpp"

namespace {

using engine::Log;

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }
};

TEST_F(LogTest, FormatsIndexedArguments) {
    EXPECT_EQ(Log::Format("{0} was {1}, {0}!", "it", 3), "it was 3, it!");
    // Arguments may be used in any order; a bool prints as "True" and a float without trailing
    // zeros.
    EXPECT_EQ(Log::Format("{1}{0}", 1.5f, true), "True1.5");
    // Indices without an argument, and what is not an index, stay as written.
    EXPECT_EQ(Log::Format("{2} {x} {} {", 1), "{2} {x} {} {");
    // The digits don't fit any integer type, so reading them must not wrap round to a small index
    // that has an argument.
    EXPECT_EQ(Log::Format("{99999999999999999999999}", 1), "{99999999999999999999999}");
}

TEST_F(LogTest, KeepsMessagesWithTheirLevel) {
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    ASSERT_EQ(Log::Messages().size(), 3u);
    EXPECT_EQ(Log::Messages()[2].text, "broken");
    // A part of the text is enough for a match, but the level has to agree too, as the next line
    // shows.
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Warning, "care"));
    EXPECT_FALSE(Log::Contains(engine::LogLevel::Error, "care"));
    EXPECT_EQ(Log::Count(engine::LogLevel::Error), 1u);
}

}  // namespace

// The echo as a person reads it from `game_app > file 2>&1`: both streams opened on one file
// (the one for stdout buffered as a redirected stdout is), read back while still open.
class LogEchoTest : public ::testing::Test {
  protected:
    // Both streams are opened for appending, so each write lands at the current end of the file;
    // with "w" each would keep its own position and overwrite the other's lines. The random name
    // keeps test runs side by side from sharing a file.
    void SetUp() override {
        Log::Clear();
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("log-echo-" + std::to_string(random()) + "-" + std::to_string(random()));
        out_ = std::fopen(path_.c_str(), "a");
        err_ = std::fopen(path_.c_str(), "a");
        ASSERT_TRUE(out_ && err_);
        // Mimics stderr, which isn't buffered, while out_ keeps its buffer. Lines then stay in
        // order only if the log flushes the one stream before it writes to the other.
        std::setvbuf(err_, nullptr, _IONBF, 0);
        Log::SetStreams(out_, err_);
        Log::SetEcho(true);
    }
    // The order matters: held messages are flushed while the file is still open, and the log is
    // pointed back at the standard streams before these two are closed, so it doesn't keep a
    // closed stream.
    void TearDown() override {
        Log::SetEcho(false);
        Log::Flush();
        Log::SetStreams(stdout, stderr);
        Log::SetEcho(true);
        Log::Clear();
        std::fclose(out_);
        std::fclose(err_);
        std::filesystem::remove(path_);
        engine::Time::Reset();
    }
    // Sets the clock that stamps the lines and that tells how many frames lie between two equal
    // messages.
    static void At(float time, long frame) {
        engine::Time::Internal().time = time;
        engine::Time::Internal().frameCount = frame;
    }
    // Opens the file anew, so it sees what has been flushed so far and not what still waits in a
    // stream's buffer.
    std::vector<std::string> Lines() const {
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path path_;
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};

TEST_F(LogEchoTest, BothStreamsKeepTheirOrderAndEachLineIsStamped) {
    At(0.0f, 0);
    Log::Info("boot");
    At(1.5f, 90);
    Log::Warning("careful");
    Log::Info("level 1 started");
    At(12.25f, 735);
    Log::Error("broken", nullptr);
    Log::Info("level 1 completed");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[t=0.00s f=0] boot",
                           "[t=1.50s f=90] [warning] careful",
                           "[t=1.50s f=90] level 1 started",
                           "[t=12.25s f=735] [error] broken",
                           "[t=12.25s f=735] level 1 completed",
                       }));
}

// Each case logs its messages frame after frame, then "end" far later; the echo is compared
// whole. Every message stays kept in memory.
TEST_F(LogEchoTest, AMessageRepeatedFrameAfterFrameIsEchoedOnceWithItsCount) {
    struct Case {
        const char* name;
        // An empty inner list is a frame in which nothing is logged.
        std::vector<std::vector<const char*>> frames;  // the errors of each frame, in order
        std::vector<std::string> echo;                 // without the final "end"
    };
    const std::vector<Case> cases = {
        {"once", {{"X"}}, {"[error] X"}},
        {"twice in a frame", {{"X", "X"}}, {"[error] X", "[error] X (repeated once)"}},
        {"every frame",
         std::vector<std::vector<const char*>>(44, {"X"}),
         {"[error] X", "[error] X (repeated 43 times)"}},
        {"two interleaved",
         {{"X", "Y"}, {"X", "Y"}, {"X", "Y"}},
         {"[error] X", "[error] Y", "[error] X (repeated 2 times)", "[error] Y (repeated 2 times)"}},
        {"every other frame", {{"X"}, {}, {"X"}, {}, {"X"}}, {"[error] X", "[error] X (repeated 2 times)"}},
        {"again after a long gap",
         [] {
             // X on frames 1 and 30, with 28 silent frames between them: too far apart to count as
             // a repeat, so it is echoed in full again. In the case above, one silent frame
             // between two of them doesn't break the run.
             std::vector<std::vector<const char*>> frames(30);
             frames.front() = {"X"};
             frames.back() = {"X"};
             return frames;
         }(),
         {"[error] X", "[error] X"}},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // Empties the file under the open streams; as they append, the next line starts at the new
        // end, which is 0.
        std::filesystem::resize_file(path_, 0);
        long frame = 0;
        std::size_t logged = 0;
        for (const auto& errors : c.frames) {
            At(0.0f, ++frame);
            for (const char* error : errors) {
                Log::Error(error);
                ++logged;
            }
        }
        // Moving 100 frames on ends the runs of repeats, so the counts still held back are written
        // ahead of "end".
        At(0.0f, frame + 100);
        Log::Info("end");
        std::vector<std::string> echo;
        // Cuts the stamp at the first "] " and keeps the level: "[t=0.00s f=1] [error] X" becomes
        // "[error] X".
        for (const std::string& line : Lines()) echo.push_back(line.substr(line.find("] ") + 2));
        std::vector<std::string> expected = c.echo;
        expected.push_back("end");
        EXPECT_EQ(echo, expected) << c.name;
        // Folding touches the echo alone: the case with 44 frames echoes two lines but keeps 44
        // errors in memory.
        EXPECT_EQ(Log::Count(engine::LogLevel::Error), logged) << c.name;
    }
}

TEST_F(LogEchoTest, RepeatsStillHeldBackAreToldByFlush) {
    for (long frame = 1; frame <= 5; ++frame) {
        At(static_cast<float>(frame) / 60.0f, frame);
        Log::Warning("no ground", nullptr);
    }
    Log::Flush();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The line carries the stamp of the last repeat, frame 5 at 5/60 = 0.083 s, and counts the 4
    // messages after the first.
    EXPECT_EQ(lines[1], "[t=0.08s f=5] [warning] no ground (repeated 4 times)");
}
