#pragma once

namespace game {

// What a coin label shows.
enum class CounterType {
    Local = 0,           // the money of the current level
    Global = 1,          // the saved money
    GlobalAndLocal = 2,  // the saved money and what was collected since the last checkpoint
    Custom = 3,          // a given amount
};

}  // namespace game
