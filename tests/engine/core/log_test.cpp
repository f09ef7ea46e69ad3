#include "engine/core/log.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Log::Format("{1}{0}", 1.5f, true), "True1.5");
    // Indices without an argument, and what is not an index, stay as written.
    EXPECT_EQ(Log::Format("{2} {x} {} {", 1), "{2} {x} {} {");
    EXPECT_EQ(Log::Format("{99999999999999999999999}", 1), "{99999999999999999999999}");
}

TEST_F(LogTest, KeepsMessagesWithTheirLevel) {
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    ASSERT_EQ(Log::Messages().size(), 3u);
    EXPECT_EQ(Log::Messages()[2].text, "broken");
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Warning, "care"));
    EXPECT_FALSE(Log::Contains(engine::LogLevel::Error, "care"));
    EXPECT_EQ(Log::Count(engine::LogLevel::Error), 1u);
}

}  // namespace
