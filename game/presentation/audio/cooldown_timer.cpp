#include "game/presentation/audio/cooldown_timer.hpp"

#include "engine/core/time.hpp"

namespace game {

bool CooldownTimer::Allows() const {
    return cooldownTime < engine::Time::time() - referenceTime;
}

void CooldownTimer::Restart() {
    referenceTime = engine::Time::time();
}

}  // namespace game
