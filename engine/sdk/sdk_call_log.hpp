#pragma once
// Every call the game makes into the SDK, and every callback the SDK makes back, in the
// order they happened, so that tests and the headless game can check them. Optionally
// also written to a file, one JSON object per line.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.hpp"

namespace engine {

struct SdkCall {
    long frame = 0;
    double time = 0.0;  // real seconds since the engine started
    std::string name;   // the operation, or the callback ("onRewardedClosed")
    nlohmann::json args = nlohmann::json::object();
    nlohmann::json result;  // null when the operation returns nothing

    // {"frame":..,"time":..,"call":..,"args":{..}} with "result" when there is one.
    nlohmann::json ToJson() const;
};

class SdkCallLog {
  public:
    // Raised after each call is kept.
    Event<const SdkCall&> onCall;

    void Add(SdkCall call);
    const std::deque<SdkCall>& calls() const { return calls_; }
    // The kept calls' names, in order.
    std::vector<std::string> Names() const;
    void Clear() { calls_.clear(); }
    // Keeps at most this many calls in memory; the oldest go first. The file keeps all.
    void SetCapacity(std::size_t capacity);

    // Truncates the file and writes every later call to it. False when it can't be opened.
    bool WriteTo(const std::filesystem::path& path, std::string* error = nullptr);

  private:
    std::deque<SdkCall> calls_;
    std::size_t capacity_ = 100'000;
    std::ofstream file_;
};

}  // namespace engine
