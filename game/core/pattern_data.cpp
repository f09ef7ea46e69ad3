#include "game/core/pattern_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::RecordTypes::Register<PatternData>("PatternData");
}  // namespace

void PatternData::Describe(engine::Fields& f) {
    f("type", type);
    f("weight", weight);
    f("selectPrefab", selectPrefab);
}

}  // namespace game
