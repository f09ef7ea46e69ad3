#pragma once
// Named shader values, keyed by property identifier: what a material carries and what the
// global shader state holds. Ints are kept as floats and colours as 4-vectors, so a value
// written as one kind reads back as its twin.
#include <memory>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Texture;

class ShaderValues {
  public:
    using Value = std::variant<float, Vector4, std::vector<Vector4>, std::shared_ptr<Texture>>;

    void Set(int id, Value value) { values_[id] = std::move(value); }
    // Copies into the array already held under the identifier, so an upload of the same
    // length or shorter allocates nothing.
    void SetArray(int id, std::span<const Vector4> values) {
        if (auto* held = std::get_if<std::vector<Vector4>>(&values_[id])) {
            held->assign(values.begin(), values.end());
        } else {
            values_[id] = std::vector<Vector4>(values.begin(), values.end());
        }
    }
    // The value stored under the identifier when it has that kind, else null.
    template <class T>
    const T* Get(int id) const {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }

  private:
    std::unordered_map<int, Value> values_;
};

}  // namespace engine
