#include "game/core/records/coin_data.hpp"

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool COIN_DATA_REGISTERED = engine::RecordTypes::Register<CoinData>("CoinData");
}  // namespace

void CoinData::Describe(engine::Fields& f) {
    f("key", key);
    f("icon", icon);
    f("amount", amount);
}

std::string CoinData::ToString() const {
    return engine::Log::Format("CoinData ({0})", amount);
}

}  // namespace game
