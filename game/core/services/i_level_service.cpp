#include "game/core/services/i_level_service.hpp"

#include "engine/core/object.hpp"
#include "engine/core/static_resets.hpp"

namespace game {

namespace {
// By its life: a destroyed service reads as none.
engine::Ref<ILevelService>& Slot() {
    static engine::Ref<ILevelService> service;
    return service;
}

[[maybe_unused]] const bool LEVEL_SERVICE_RESET_REGISTERED =
    engine::StaticResets::Add("LevelService", [] { Slot() = nullptr; });
}  // namespace

ILevelService* ILevelService::Current() {
    return Slot().get();
}

void ILevelService::SetCurrent(ILevelService* service) {
    Slot() = service;
}

void ILevelService::ClearCurrent(const ILevelService* service) {
    if (service && Slot().get() == service) Slot() = nullptr;
}

}  // namespace game
