#pragma once

namespace game {

// A humanoid's facial expression.
enum class EmotionType { Neutral = 0, Happy = 1, Anger = 2, Fear = 3, Dead = 4, Pain = 5 };

}  // namespace game
