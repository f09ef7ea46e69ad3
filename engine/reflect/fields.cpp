#include "engine/reflect/fields.hpp"

namespace engine {

void Describe(Fields& f, GradientColorKey& key) {
    f("color", key.color);
    f("time", key.time);
}

void Describe(Fields& f, GradientAlphaKey& key) {
    f("alpha", key.alpha);
    f("time", key.time);
}

void Describe(Fields& f, Gradient& gradient) {
    f("colorKeys", gradient.colorKeys);
    f("alphaKeys", gradient.alphaKeys);
    f("mode", gradient.mode);
}

void Describe(Fields& f, Keyframe& key) {
    f("time", key.time);
    f("value", key.value);
    f("inSlope", key.inSlope);
    f("outSlope", key.outSlope);
}

void Describe(Fields& f, AnimationCurve& curve) {
    // Through a copy: the curve keeps its keys in time order whatever order they are authored in.
    std::vector<Keyframe> keys = curve.keys();
    f("keys", keys);
    curve.SetKeys(std::move(keys));
}

}  // namespace engine
