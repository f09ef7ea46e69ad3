#include "engine/reflect/fields.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/content/component_types.hpp"
#include "engine/content/record.hpp"

namespace engine {

std::string TypeDisplayName(const std::type_info& type) {
    if (const ComponentType* c = ComponentTypes::Find(std::type_index(type))) return c->name;
    if (const RecordType* r = RecordTypes::Find(std::type_index(type))) return r->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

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
