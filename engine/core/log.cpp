#include "engine/core/log.hpp"

#include <cstdio>

#include "engine/core/object.hpp"
#include "engine/core/static_resets.hpp"

namespace engine {

namespace {
struct LogState {
    std::vector<LogEntry> messages;
    std::size_t capacity = 100000;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}

// No messages, the full capacity, echo on.
[[maybe_unused]] const bool LOG_RESET_REGISTERED = StaticResets::Add("Log", [] { State() = LogState{}; });

void Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    LogEntry entry{level, std::string(text), context ? context->name() : std::string()};
    if (s.echo) {
        static constexpr const char* PREFIX[] = {"info", "warning", "error"};
        if (entry.context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", PREFIX[static_cast<int>(level)], entry.text.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", PREFIX[static_cast<int>(level)], entry.text.c_str(),
                         entry.context.c_str());
        }
    }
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
void Log::SetCapacity(std::size_t capacity) {
    State().capacity = capacity < 2 ? 2 : capacity;
}

}  // namespace engine
