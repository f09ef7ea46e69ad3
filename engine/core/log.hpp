#pragma once
// Logging that the game and the tests share: every message is kept in memory so that
// tests can assert the exact texts, and echoed unless muted: information on stdout,
// warnings and errors on stderr, each line stamped with the game time and frame and
// flushed at once, so that the two streams keep their order when they go to one file.
// A message that comes again within a few frames is echoed once; when it stops, one line
// says how many times it was repeated.
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none
    float time = 0.0f;    // game time when written
    long frame = 0;       // frame count when written
};

namespace detail {
template <class T>
std::string ToLogText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

class Log {
  public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);

    // "{0} was {1}"-style formatting; an index without an argument stays as written.
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        return detail::FormatIndexed(pattern, {detail::ToLogText(args)...});
    }

    static const std::vector<LogEntry>& Messages();
    // True when a kept message contains the text (at the given level, or any level).
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    static std::size_t Count(LogLevel level);
    static void Clear();
    static void SetEcho(bool echo);
    // Where the echo goes (stdout and stderr until set).
    static void SetStreams(std::FILE* out, std::FILE* err);
    // Tells the counts of the repeats held back; also done at exit.
    static void Flush();
    // Keeps at most this many messages; the oldest go first.
    static void SetCapacity(std::size_t capacity);
};

}  // namespace engine
