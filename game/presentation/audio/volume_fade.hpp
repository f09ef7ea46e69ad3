#pragma once
// A source's volume moved in a straight line to a target over scaled seconds (so it holds
// while the game is paused), optionally stopping the source at the end.
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

engine::Sequence VolumeFadeSequence(engine::Ref<engine::AudioSource> source, float target, float duration,
                                    bool stopAtEnd);

}  // namespace game
