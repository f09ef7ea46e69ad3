#include "game/core/records/pattern_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PATTERN_DATA_REGISTERED =
    engine::RecordTypes::Register<PatternData>("PatternData");
}  // namespace

void PatternData::Describe(engine::Fields& f) {
    f("type", type);
    f("weight", weight);
    f("selectPrefab", selectPrefab);
}

}  // namespace game
