/*
 * Passes voice snapshots between two threads by swapping slot indices, then mixes them on the
 * receiving side. Publish and TakeNewest each trade their own slot for the middle one, so the
 * three indices stay distinct. Follow merges a snapshot into the playing list, which Render mixes.
 */
#include "engine/audio/voice_exchange.hpp"

#include <algorithm>

namespace engine {

namespace {
// Room for the voices of a busy scene, so that following a snapshot allocates nothing.
constexpr std::size_t RESERVED_VOICES = 256;
}  // namespace

VoiceExchange::VoiceExchange() {
    for (VoiceSnapshot& slot : slots_) slot.voices.reserve(RESERVED_VOICES);
}

void VoiceExchange::Publish() {
    // The slot that comes back holds an older snapshot, perhaps one never taken, so it must be
    // refilled before the next Publish. The first call stores 4 (0 | FRESH) and leaves back_ at 2.
    back_ = middle_.exchange(back_ | FRESH, std::memory_order_acq_rel) & ~FRESH;
}

const VoiceSnapshot& VoiceExchange::TakeNewest() {
    // Only this side clears FRESH, so a Publish between the load and the exchange just yields a
    // newer slot.
    if (middle_.load(std::memory_order_acquire) & FRESH)
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & ~FRESH;
    return slots_[front_];
}

VoiceMixer::VoiceMixer(int outputFrequency) : outputFrequency_(outputFrequency) {
    playing_.reserve(RESERVED_VOICES);
    next_.reserve(RESERVED_VOICES);
}

void VoiceMixer::Follow(const VoiceSnapshot& snapshot) {
    next_.clear();
    for (const VoiceSnapshot::Voice& voice : snapshot.voices) {
        auto same = std::find_if(playing_.begin(), playing_.end(),
                                 [&](const Playing& p) { return p.id == voice.id; });
        if (same == playing_.end()) {
            next_.push_back({voice.id, voice.mix, false});
            continue;
        }
        if (same->ended) {
            // An ended voice stays listed while snapshots name it; if dropped, it would start
            // again as new.
            next_.push_back(*same);
            continue;
        }
        Playing carried{voice.id, voice.mix, false};
        carried.mix.position = same->mix.position;
        carried.mix.filter = same->mix.filter;
        next_.push_back(carried);
    }
    playing_.swap(next_);
}

void VoiceMixer::Render(std::span<float> out, int frames) {
    const int count = std::min(frames, static_cast<int>(out.size() / 2));
    std::fill_n(out.begin(), 2 * count, 0.0f);
    for (Playing& p : playing_) {
        if (!p.ended) p.ended = !MixInto(p.mix, out, count, outputFrequency_);
    }
    for (int i = 0; i < 2 * count; ++i)
        out[static_cast<std::size_t>(i)] = std::clamp(out[static_cast<std::size_t>(i)], -1.0f, 1.0f);
}

}  // namespace engine
