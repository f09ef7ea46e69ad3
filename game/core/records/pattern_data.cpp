#include "game/core/records/pattern_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PATTERN_DATA_REGISTERED =
    engine::RecordTypes::Register<PatternData>("PatternData");
}  // namespace

std::string PatternTypeName(PatternType type) {
    switch (type) {
        case PatternType::ForwardStart:
            return "ForwardStart";
        case PatternType::Forward:
            return "Forward";
        case PatternType::ForwardEnd:
            return "ForwardEnd";
        case PatternType::Transition:
            return "Transition";
        case PatternType::Intro:
            return "Intro";
        case PatternType::MiniBoss:
            return "MiniBoss";
        case PatternType::Checkpoint:
            return "Checkpoint";
        case PatternType::LootBox:
            return "LootBox";
        case PatternType::Boss:
            return "Boss";
        case PatternType::HoldGround:
            return "HoldGround";
        case PatternType::MissileChest:
            return "MissileChest";
        case PatternType::ForwardEndCorgi:
            return "ForwardEndCorgi";
    }
    return std::to_string(static_cast<int>(type));
}

void PatternData::Describe(engine::Fields& f) {
    f("type", type);
    f("weight", weight);
    f("selectPrefab", selectPrefab);
}

}  // namespace game
