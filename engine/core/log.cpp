#include "engine/core/log.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/object.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
// A message echoed again within this many frames of its last time is a repeat: held back
// and counted. Physics steps and timers do not fall on every frame, so one frame is too few.
constexpr long REPEAT_FRAMES = 10;
// At most this many recent messages are remembered for their repeats; the oldest goes first.
constexpr std::size_t REPEATS_HELD = 32;

struct Recent {
    LogLevel level;
    std::string text;
    std::string context;
    long lastFrame;
    int repeats;  // held back since it was echoed
};

struct LogState {
    std::vector<LogEntry> messages;
    std::size_t capacity = 100000;
    bool echo = true;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::vector<Recent> recent;
};

void TellRepeats();

LogState& State() {
    static LogState state;
    // Registered after the state is made, so it runs before the state is destroyed.
    [[maybe_unused]] static const bool TELL_REPEATS_AT_EXIT = std::atexit(TellRepeats) == 0;
    return state;
}

// No messages, the full capacity, echo on to stdout and stderr.
[[maybe_unused]] const bool LOG_RESET_REGISTERED = StaticResets::Add("Log", [] { State() = LogState{}; });

void EchoLine(LogLevel level, std::string_view text, std::string_view context, std::string_view suffix,
              float time, long frame) {
    static constexpr const char* TAG[] = {"", "[warning] ", "[error] "};
    LogState& s = State();
    std::FILE* stream = level == LogLevel::Info ? s.out : s.err;
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[t=%.2fs f=%ld] ", static_cast<double>(time), frame);
    std::string line = stamp;
    line += TAG[static_cast<int>(level)];
    line += text;
    if (!context.empty()) {
        line += " (";
        line += context;
        line += ")";
    }
    line += suffix;
    line += '\n';
    std::fputs(line.c_str(), stream);
    std::fflush(stream);
}

// Stamped when told: the stamps of the stream never go back.
void TellRepeatsOf(const Recent& recent) {
    if (recent.repeats == 0) return;
    EchoLine(recent.level, recent.text, recent.context,
             recent.repeats == 1 ? std::string(" (repeated once)")
                                 : Log::Format(" (repeated {0} times)", recent.repeats),
             Time::time(), Time::frameCount());
}

void TellRepeats() {
    LogState& s = State();
    for (const Recent& recent : s.recent) TellRepeatsOf(recent);
    s.recent.clear();
}

void Echo(const LogEntry& entry) {
    LogState& s = State();
    // Repeats that stopped are told before anything newer.
    std::erase_if(s.recent, [&](const Recent& recent) {
        // A clock started again (a new engine) ends every repeat.
        if (entry.frame >= recent.lastFrame && entry.frame - recent.lastFrame <= REPEAT_FRAMES) return false;
        TellRepeatsOf(recent);
        return true;
    });
    for (Recent& recent : s.recent) {
        if (recent.level == entry.level && recent.text == entry.text && recent.context == entry.context) {
            ++recent.repeats;
            recent.lastFrame = entry.frame;
            return;
        }
    }
    EchoLine(entry.level, entry.text, entry.context, {}, entry.time, entry.frame);
    if (s.recent.size() >= REPEATS_HELD) {
        TellRepeatsOf(s.recent.front());
        s.recent.erase(s.recent.begin());
    }
    s.recent.push_back({entry.level, entry.text, entry.context, entry.frame, 0});
}

void Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    LogEntry entry{level, std::string(text), context ? context->name() : std::string(), Time::time(),
                   Time::frameCount()};
    if (s.echo) Echo(entry);
    if (s.messages.size() >= s.capacity && !s.messages.empty()) {
        s.messages.erase(s.messages.begin(),
                         s.messages.begin() + static_cast<std::ptrdiff_t>(s.capacity / 2));
    }
    s.messages.push_back(std::move(entry));
}
}  // namespace

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                // Patterns may come from remote texts: an index too long to be an argument stays as written.
                bool numeric =
                    digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    std::size_t index = 0;
                    for (char d : digits) index = index * 10 + static_cast<std::size_t>(d - '0');
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}
}  // namespace detail

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

const std::vector<LogEntry>& Log::Messages() {
    return State().messages;
}

bool Log::Contains(std::string_view text) {
    for (const LogEntry& e : State().messages) {
        if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogEntry& e : State().messages) {
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t Log::Count(LogLevel level) {
    std::size_t n = 0;
    for (const LogEntry& e : State().messages) n += e.level == level ? 1 : 0;
    return n;
}

void Log::Clear() {
    State().messages.clear();
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
void Log::SetStreams(std::FILE* out, std::FILE* err) {
    State().out = out;
    State().err = err;
}
void Log::Flush() {
    TellRepeats();
}
void Log::SetCapacity(std::size_t capacity) {
    State().capacity = capacity < 2 ? 2 : capacity;
}

}  // namespace engine
