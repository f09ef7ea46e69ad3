#pragma once
// What the desktop backend checks its graphics-card copy of a mesh or texture against: the
// serial tells one object from another that later took its address, the change count
// tells an edited object from the one that was uploaded. A copy is a new object.
#include <atomic>
#include <cstdint>

namespace engine {

// One moment of a revision, as the backend keeps it beside its copy.
struct GpuStamp {
    std::uint64_t serial = 0;
    std::uint64_t changes = 0;
    bool operator==(const GpuStamp& other) const = default;
};

struct GpuRevision {
    std::uint64_t serial = NextSerial();
    std::uint64_t changes = 0;

    GpuRevision() = default;
    GpuRevision(const GpuRevision&) : serial(NextSerial()) {}
    GpuRevision& operator=(const GpuRevision&) {
        ++changes;
        return *this;
    }
    GpuStamp stamp() const { return {serial, changes}; }

    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};

}  // namespace engine
