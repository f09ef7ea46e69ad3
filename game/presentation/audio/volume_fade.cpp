#include "game/presentation/audio/volume_fade.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

namespace game {

engine::Sequence VolumeFadeSequence(engine::Ref<engine::AudioSource> source, float target, float duration,
                                    bool stopAtEnd) {
    engine::AudioSource* faded = source.get();
    if (!faded) co_return;
    const float start = faded->volume;
    float t = 0.0f;
    while (t < 1.0f) {
        t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        faded = source.get();
        if (!faded) co_return;
        faded->volume = engine::math::Lerp(start, target, t);
        co_yield nullptr;
    }
    faded = source.get();
    if (stopAtEnd && faded) faded->Stop();
}

}  // namespace game
