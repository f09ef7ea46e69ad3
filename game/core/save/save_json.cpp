/*
 * Turns a save record into JSON text and back by passing visitors to its Describe. Writer builds
 * the output through a stack of open containers, and Reader follows the parsed object through a
 * similar stack of frames. Reading needs the Check pass before the Apply pass over the same
 * object: Check logs problems and stores list decisions by path, and Apply looks them up. Every
 * successful Enter call must be matched by its Leave, or later fields land in the wrong container.
 */
#include "game/core/save/save_json.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "game/core/save/json_numbers.hpp"

namespace game::save_json {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// The top of the stack is the container being filled. Adding to a container may move its children
// in memory, so the stored pointers stay valid because a parent gains nothing until its open child
// has been popped.
class Writer final : public engine::Fields {
  public:
    explicit Writer(ordered_json& out) : stack_{&out} {}

  protected:
    void OnBool(const engine::FieldKey& key, bool& value) override { Put(key, value); }
    // The range is ignored when writing; it is applied when the value is read.
    void OnInteger(const engine::FieldKey& key, long long& value, long long, long long) override {
        Put(key, value);
    }
    void OnNumber(const engine::FieldKey& key, double& value, bool single) override {
        // Narrowing back to float first lets FloatToJson find the short text for the field's real
        // precision.
        if (single) {
            Put(key, FloatToJson(static_cast<float>(value)));
        } else {
            Put(key, value);
        }
    }
    void OnString(const engine::FieldKey& key, std::string& value) override { Put(key, value); }
    bool EnterRecord(const engine::FieldKey& key) override {
        stack_.push_back(&Put(key, ordered_json::object()));
        return true;
    }
    void LeaveRecord() override { stack_.pop_back(); }
    bool EnterList(const engine::FieldKey& key, std::size_t&, ListShape) override {
        stack_.push_back(&Put(key, ordered_json::array()));
        return true;
    }
    void LeaveList() override { stack_.pop_back(); }

  private:
    // Inside a list the key is ignored and the value appended, so elements keep the order of the
    // visit. The result refers to the stored value, not the argument, because EnterRecord and
    // EnterList keep its address on the stack.
    ordered_json& Put(const engine::FieldKey& key, ordered_json value) {
        ordered_json& container = *stack_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        ordered_json& slot = container[std::string(key.name)];
        slot = std::move(value);
        return slot;
    }

    std::vector<ordered_json*> stack_;
};

// The identity mapping for a list read in full: a count of 3 gives {0, 1, 2}.
std::vector<std::size_t> AllPositions(std::size_t count) {
    std::vector<std::size_t> positions(count);
    for (std::size_t i = 0; i < count; ++i) positions[i] = i;
    return positions;
}
}  // namespace

std::string WriteText(Save::SaveData& record) {
    ordered_json out = ordered_json::object();
    Writer writer(out);
    record.Describe(writer);
    return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool ParseObject(std::string_view text, json& object, const char* recordName, std::string* error) {
    std::string reason;
    if (!engine::ParseJsonText(text, object, reason)) {
        // A malformed file is reported where it breaks, in the parser's words; a text within
        // the nesting limit is safe to parse once more for them.
        if (engine::JsonTextDepth(text) <= engine::MAX_JSON_DEPTH) {
            // This parse is run for its exception text. If it doesn't throw, the reason from
            // ParseJsonText stands and the result is still false.
            try {
                object = json::parse(text);
            } catch (const json::exception& e) {
                reason = e.what();
            }
        }
        if (error) *error = reason;
        return false;
    }
    // Text such as [1] or 5 is valid JSON but has no named fields to read.
    if (!object.is_object()) {
        if (error) *error = std::string("Unable to read ") + recordName + " json";
        return false;
    }
    return true;
}

Reader::Reader(const json& object, std::string file, Pass pass, Decisions& decisions)
    : file_(std::move(file)), pass_(pass), decisions_(decisions) {
    // The root frame stays for the reader's whole life; its empty path keeps a leading dot out of
    // the field paths.
    frames_.push_back(Frame{&object, "", false, {}, false, {}});
}

// Null means there is nothing to read, and the callers then leave the field as it is. An index
// goes through positions: with {0, 2}, index 1 finds the element at position 2 of the text.
const json* Reader::Lookup(const engine::FieldKey& key) const {
    const Frame& frame = frames_.back();
    if (key.isIndex) {
        // After an element of the wrong type the rest of a list is not read.
        if (frame.failed || key.index >= frame.positions.size()) return nullptr;
        return &(*frame.node)[frame.positions[key.index]];
    }
    auto it = frame.node->find(key.name);
    return it == frame.node->end() ? nullptr : &*it;
}

// Built from positions in the text rather than visit indexes, so an element has the same path in
// both passes even after others were skipped. Decisions are keyed by these paths, so the two
// passes must agree on them.
std::string Reader::PathTo(const engine::FieldKey& key) const {
    const Frame& frame = frames_.back();
    if (key.isIndex) return frame.path + "[" + std::to_string(frame.positions[key.index]) + "]";
    return frame.path.empty() ? std::string(key.name) : frame.path + "." + std::string(key.name);
}

void Reader::Warn(const std::string& path, const char* outcome) const {
    engine::Log::Warning(engine::Log::Format(
        "The save file in {0} has a value of the wrong type for {1}; {2}", file_, path, outcome));
}

// A named field keeps its default, also inside a record that is itself a list element, and doesn't
// affect the list around it. A direct element is either skipped, for a name, or marks the whole
// list as failed, which LeaveList reports once.
void Reader::WrongType(const engine::FieldKey& key, bool name) {
    if (pass_ == Pass::Apply) return;
    Frame& frame = frames_.back();
    if (!key.isIndex || !frame.list) return Warn(PathTo(key), "keeping its default");
    if (name) {
        Warn(PathTo(key), "skipping it");
        frame.skipped.push_back(frame.positions[key.index]);
    } else {
        frame.failed = true;
    }
}

void Reader::OnBool(const engine::FieldKey& key, bool& value) {
    const json* v = Lookup(key);
    if (!v) return;
    if (!v->is_boolean()) return WrongType(key);
    value = v->get<bool>();
}

void Reader::OnInteger(const engine::FieldKey& key, long long& value, long long min, long long max) {
    const json* v = Lookup(key);
    if (!v) return;
    if (std::optional<long long> read = JsonToInteger(*v, min, max)) {
        value = *read;
        return;
    }
    // Must come before the clamping, which takes any value left for an out-of-range number. For a
    // range of 0 to 10, 12 becomes 10 and -3 becomes 0. Both passes clamp, but Check alone logs
    // it.
    if (!v->is_number()) return WrongType(key);
    // Any other number lies beyond one end of the range.
    value = v->get<double>() < static_cast<double>(min) ? min : max;
    if (pass_ == Pass::Check)
        engine::Log::Warning(
            engine::Log::Format("The save file in {0} has {1} for {2}, outside {3} to {4}; clamped to {5}",
                                file_, v->dump(), PathTo(key), min, max, value));
}

void Reader::OnNumber(const engine::FieldKey& key, double& value, bool single) {
    const json* v = Lookup(key);
    if (!v) return;
    if (single) {
        std::optional<float> read = JsonToFloat(*v);
        // A number too large for a float, such as 1e39, ends here as well and is not clamped.
        if (!read) return WrongType(key);
        value = *read;
        return;
    }
    if (!v->is_number() || !std::isfinite(v->get<double>())) return WrongType(key);
    value = v->get<double>();
}

void Reader::OnString(const engine::FieldKey& key, std::string& value) {
    const json* v = Lookup(key);
    if (!v) return;
    // Passing true marks the value as a name, so in a list it costs one element rather than the
    // list.
    if (!v->is_string()) return WrongType(key, true);
    value = v->get<std::string>();
}

bool Reader::EnterRecord(const engine::FieldKey& key) {
    const json* v = Lookup(key);
    if (!v) return false;
    // No frame is pushed when this returns false, so there is nothing for LeaveRecord to pop.
    if (!v->is_object()) {
        WrongType(key);
        return false;
    }
    frames_.push_back(Frame{v, PathTo(key), false, {}, false, {}});
    return true;
}

void Reader::LeaveRecord() {
    frames_.pop_back();
}

bool Reader::EnterList(const engine::FieldKey& key, std::size_t& size, ListShape shape) {
    const json* v = Lookup(key);
    if (!v) return false;
    // A list whose length lies outside the shape is handled like a value of the wrong type. The
    // length tested is the one in the text, before any names are skipped.
    if (!v->is_array() || v->size() < shape.min || v->size() > shape.max) {
        WrongType(key);
        return false;
    }
    Frame frame{v, PathTo(key), true, AllPositions(v->size()), false, {}};
    // For unlockedSkins holding ["a", 5, "b"], Check visits 3 elements and keeps {0, 2}, so Apply
    // reports a size of 2 and reads "a" and "b". A dropped list is not entered, which leaves the
    // field at its default.
    if (pass_ == Pass::Apply) {
        auto decided = decisions_.find(frame.path);
        if (decided != decisions_.end()) {
            if (decided->second.dropped) return false;
            frame.positions = decided->second.kept;
        }
    }
    size = frame.positions.size();
    frames_.push_back(std::move(frame));
    return true;
}

void Reader::LeaveList() {
    // Moved out before the pop because the path and positions are still needed below.
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (pass_ == Pass::Apply) return;
    // Failure wins over skipped names. A list with neither gets no decision, and Apply reads it in
    // full.
    if (frame.failed) {
        Warn(frame.path, "keeping its default");
        decisions_[frame.path].dropped = true;
    } else if (!frame.skipped.empty()) {
        // The entry is created even if no element survives: a list of names holding just [5, 6] is
        // read as empty rather than left at its default.
        std::vector<std::size_t>& kept = decisions_[frame.path].kept;
        for (std::size_t position : frame.positions) {
            if (std::find(frame.skipped.begin(), frame.skipped.end(), position) == frame.skipped.end())
                kept.push_back(position);
        }
    }
}

}  // namespace game::save_json
