#include "engine/sdk/sdk_call_log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

nlohmann::json SdkCall::ToJson() const {
    nlohmann::json j = {{"frame", frame}, {"time", time}, {"call", name}, {"args", args}};
    if (!result.is_null()) j["result"] = result;
    return j;
}

void SdkCallLog::Add(SdkCall call) {
    if (file_.is_open()) {
        // Flushed per line: the file stays readable up to the last call if the game dies.
        file_ << call.ToJson().dump() << '\n';
        file_.flush();
    }
    calls_.push_back(call);
    while (calls_.size() > capacity_) calls_.pop_front();
    // The local copy: a listener may call the SDK again, and the kept one may be trimmed.
    onCall.Invoke(call);
}

std::vector<std::string> SdkCallLog::Names() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const SdkCall& c : calls_) names.push_back(c.name);
    return names;
}

void SdkCallLog::SetCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(1, capacity);
    while (calls_.size() > capacity_) calls_.pop_front();
}

bool SdkCallLog::WriteTo(const std::filesystem::path& path, std::string* error) {
    file_.close();
    file_.clear();
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) {
        if (error) *error = "can't open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
