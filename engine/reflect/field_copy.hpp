#pragma once
// Copies the described fields of one object onto another of the same type: what a clone
// takes from its source. The source's Describe is walked once to record each value in
// order, then the target's to take them back in that order, so a Describe that branches
// on a field it has visited (a wired call's argument) branches alike on both. References
// keep their targets (a clone then remaps those inside its tree); assets are shared, with
// their addresses. Nothing but the described fields travels.
#include <any>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/reflect/fields.hpp"

namespace engine {

class FieldTape {
  public:
    struct Asset {
        std::string address;
        std::any held;
    };
    struct Length {
        std::size_t size;
    };
    struct Present {
        bool present;
    };
    using Value = std::variant<bool, long long, double, std::string, Object*, Asset, Length, Present>;

    std::vector<Value> values;
};

// Records the fields of a walk; it writes nothing back.
class FieldRecorder final : public Fields {
  public:
    explicit FieldRecorder(FieldTape& tape) : tape_(tape) {}

  protected:
    void OnBool(const FieldKey& key, bool& value) override;
    void OnInteger(const FieldKey& key, long long& value, long long min, long long max) override;
    void OnNumber(const FieldKey& key, double& value, bool single) override;
    void OnString(const FieldKey& key, std::string& value) override;
    void OnReference(const FieldKey& key, ReferenceSlot& slot) override;
    void OnAsset(const FieldKey& key, AssetSlot& slot) override;
    bool EnterList(const FieldKey& key, std::size_t& size, ListShape shape) override;
    bool EnterOptional(const FieldKey& key, bool& present) override;

  private:
    FieldTape& tape_;
};

// Writes a recorded walk into the fields of another object of the same type. Should the
// walks part (they can't for one type), the rest of the fields keep their values.
class FieldPlayer final : public Fields {
  public:
    explicit FieldPlayer(const FieldTape& tape) : tape_(tape) {}

  protected:
    void OnBool(const FieldKey& key, bool& value) override;
    void OnInteger(const FieldKey& key, long long& value, long long min, long long max) override;
    void OnNumber(const FieldKey& key, double& value, bool single) override;
    void OnString(const FieldKey& key, std::string& value) override;
    void OnReference(const FieldKey& key, ReferenceSlot& slot) override;
    void OnAsset(const FieldKey& key, AssetSlot& slot) override;
    bool EnterList(const FieldKey& key, std::size_t& size, ListShape shape) override;
    bool EnterOptional(const FieldKey& key, bool& present) override;

  private:
    // The next recorded value when it is of this kind; null (and nothing after) otherwise.
    template <class T>
    const T* Next() {
        if (parted_ || next_ >= tape_.values.size()) return nullptr;
        const T* value = std::get_if<T>(&tape_.values[next_]);
        if (!value) {
            parted_ = true;
            return nullptr;
        }
        ++next_;
        return value;
    }

    const FieldTape& tape_;
    std::size_t next_ = 0;
    bool parted_ = false;
};

// Describe takes its object mutable, being one walk for reading and writing; recording
// the source changes none of its values.
template <class T>
void CopyFields(const T& source, T& target) {
    FieldTape tape;
    FieldRecorder recorder(tape);
    detail::DescribeFields(recorder, const_cast<T&>(source));
    FieldPlayer player(tape);
    detail::DescribeFields(player, target);
}

}  // namespace engine
