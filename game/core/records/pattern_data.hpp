#pragma once
// One level chunk. Its template is found at the record's name followed by "Pattern".
#include <string>

#include "engine/content/record.hpp"

namespace game {

enum class PatternType {
    ForwardStart = 0,
    Forward = 1,
    ForwardEnd = 2,
    Transition = 3,
    Intro = 4,
    MiniBoss = 5,
    Checkpoint = 6,
    LootBox = 7,
    Boss = 8,
    HoldGround = 9,
    MissileChest = 10,
    ForwardEndCorgi = 11,
};

// The enumerator's name ("ForwardStart"), or its number for an undefined value.
std::string PatternTypeName(PatternType type);

class PatternData final : public engine::Record {
  public:
    PatternType type = PatternType::ForwardStart;
    float weight = 1.0f;        // the chunk's weight in random level generation
    bool selectPrefab = false;  // authored; nothing reads it

    void Describe(engine::Fields& f) override;
};

}  // namespace game
