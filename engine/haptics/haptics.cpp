/*
 * Logs each request with the setting at that moment; later toggles leave earlier entries
 * unchanged.
 */
#include "engine/haptics/haptics.hpp"

namespace engine {

void Haptics::Play(HapticType type) {
    calls_.push_back({type, enabled_});
}

}  // namespace engine
