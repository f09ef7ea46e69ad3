#pragma once
// The JSON form of the save records, for the records' .cpp files only: an object whose
// keys are the described fields in declaration order. Both directions are visitors of the
// record's Describe. Reading overwrites only the fields the text holds; a field whose value
// has the wrong type keeps its value and is logged, so one bad field never costs the rest
// of the player's data. A number beyond its field's range (its type's, or the one its
// Describe gives) is clamped to the nearer end, and logged.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"

namespace game::save_json {

// The file's text: compact, invalid UTF-8 in a text replaced rather than failing the save.
std::string WriteText(Save::SaveData& record);

// Reads the fields of a parsed object into a record in two walks over its Describe. The
// first, over a scratch copy, logs what is wrong and decides each list: one with an element
// of the wrong type is kept whole or not at all, since dropping an element would shift the
// positions after it, except a list of names, which only loses that element. The second
// walk reads the record itself by those decisions, silently.
class Reader final : public engine::Fields {
  public:
    enum class Pass { Check, Apply };
    struct ListDecision {
        bool dropped = false;
        std::vector<std::size_t> kept;  // the elements read, by their positions in the text
    };
    using Decisions = std::map<std::string, ListDecision>;

    Reader(const nlohmann::json& object, std::string file, Pass pass, Decisions& decisions);

  protected:
    void OnBool(const engine::FieldKey& key, bool& value) override;
    void OnInteger(const engine::FieldKey& key, long long& value, long long min, long long max) override;
    void OnNumber(const engine::FieldKey& key, double& value, bool single) override;
    void OnString(const engine::FieldKey& key, std::string& value) override;
    bool EnterRecord(const engine::FieldKey& key) override;
    void LeaveRecord() override;
    bool EnterList(const engine::FieldKey& key, std::size_t& size, ListShape shape) override;
    void LeaveList() override;

  private:
    struct Frame {
        const nlohmann::json* node;
        std::string path;                    // the frame's own path, "" for the record
        bool list = false;                   // a list: elements are found through `positions`
        std::vector<std::size_t> positions;  // element index -> position in the text
        bool failed = false;                 // an element was of the wrong type
        std::vector<std::size_t> skipped;    // names of the wrong type, by position
    };

    const nlohmann::json* Lookup(const engine::FieldKey& key) const;
    std::string PathTo(const engine::FieldKey& key) const;
    // A value of the wrong type: the field keeps its default, or an element decides its list.
    void WrongType(const engine::FieldKey& key, bool name = false);
    void Warn(const std::string& path, const char* outcome) const;

    std::string file_;
    Pass pass_;
    Decisions& decisions_;
    std::vector<Frame> frames_;
};

// The text as a JSON object. False, with the reason, when it is not JSON, nests deeper than
// engine::MAX_JSON_DEPTH or holds no object.
bool ParseObject(std::string_view text, nlohmann::json& object, const char* recordName, std::string* error);

// Reads a whole file's text into `record`, which holds the construction defaults; false as
// ParseObject.
template <class T>
bool Parse(std::string_view text, T& record, const std::string& file, const char* recordName,
           std::string* error) {
    nlohmann::json object;
    if (!ParseObject(text, object, recordName, error)) return false;
    Reader::Decisions decisions;
    T scratch = record;
    Reader check(object, file, Reader::Pass::Check, decisions);
    scratch.Describe(check);
    Reader apply(object, file, Reader::Pass::Apply, decisions);
    record.Describe(apply);
    return true;
}

}  // namespace game::save_json
