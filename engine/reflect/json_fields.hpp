#pragma once
// Reading and writing described fields as JSON objects whose keys are the field names.
// Reading is also the check: every authored value of the wrong type, every unknown key,
// every path that finds nothing and every address that loads nothing is reported with its
// file and field, and the field keeps its default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_read_context.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

// Writes shortest-form floats so that 0.1f is written as 0.1. What is written is records,
// which hold no references inside a tree: a reference is written as null.
class JsonFieldWriter final : public Fields {
  public:
    template <class T>
    nlohmann::json Write(T& target) {
        nlohmann::json out = nlohmann::json::object();
        stack_ = {&out};
        detail::DescribeFields(*this, target);
        stack_.clear();
        return out;
    }

  protected:
    void OnBool(const FieldKey& key, bool& value) override;
    void OnInteger(const FieldKey& key, long long& value, long long min, long long max) override;
    void OnNumber(const FieldKey& key, double& value, bool single) override;
    void OnString(const FieldKey& key, std::string& value) override;
    void OnReference(const FieldKey& key, ReferenceSlot& slot) override;
    void OnAsset(const FieldKey& key, AssetSlot& slot) override;
    bool EnterRecord(const FieldKey& key) override;
    void LeaveRecord() override;
    bool EnterList(const FieldKey& key, std::size_t& size, ListShape shape) override;
    void LeaveList() override;
    bool EnterOptional(const FieldKey& key, bool& present) override;

  private:
    nlohmann::json& Put(const FieldKey& key, nlohmann::json value);

    std::vector<nlohmann::json*> stack_;
};

class JsonFieldReader final : public Fields {
  public:
    explicit JsonFieldReader(const FieldReadContext& context) : context_(context) {}

    // Reads the fields of `target` from a JSON object; a value that isn't an object is a problem.
    template <class T>
    void Read(const nlohmann::json& object, T& target) {
        if (!object.is_object()) {
            Report("", "expected an object of fields");
            return;
        }
        frames_ = {Frame{&object, {}, {}}};
        detail::DescribeFields(*this, target);
        ReportUnknownKeys();
        frames_.clear();
    }

  protected:
    void OnBool(const FieldKey& key, bool& value) override;
    void OnInteger(const FieldKey& key, long long& value, long long min, long long max) override;
    void OnNumber(const FieldKey& key, double& value, bool single) override;
    void OnString(const FieldKey& key, std::string& value) override;
    void OnReference(const FieldKey& key, ReferenceSlot& slot) override;
    void OnAsset(const FieldKey& key, AssetSlot& slot) override;
    void OnProblem(const FieldKey& key, const std::string& message) override;
    bool EnterRecord(const FieldKey& key) override;
    void LeaveRecord() override;
    bool EnterList(const FieldKey& key, std::size_t& size, ListShape shape) override;
    void LeaveList() override;
    bool EnterOptional(const FieldKey& key, bool& present) override;

  private:
    struct Frame {
        const nlohmann::json* node;
        std::string segment;                 // ".name" or "[i]" of this frame inside its parent
        std::vector<std::string_view> seen;  // keys visited, for unknown-key reports
    };

    const nlohmann::json* Lookup(const FieldKey& key);
    std::string PathTo(const FieldKey& key) const;
    void Report(const std::string& field, const std::string& message) const;
    void Mismatch(const FieldKey& key, const char* expected, const nlohmann::json& found) const;
    void Push(const FieldKey& key, const nlohmann::json* node);
    void ReportUnknownKeys();

    const FieldReadContext& context_;
    std::vector<Frame> frames_;
};

// Shorthands over a whole target.
template <class T>
void ReadFields(const nlohmann::json& object, T& target, const FieldReadContext& context) {
    JsonFieldReader(context).Read(object, target);
}
template <class T>
nlohmann::json WriteFields(T& target) {
    return JsonFieldWriter().Write(target);
}

}  // namespace engine
