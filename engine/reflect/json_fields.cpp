/*
 * Carries described fields to and from JSON, one Describe walk per call. The writer keeps a stack
 * of the open containers, and each value goes into the top one. The reader keeps a matching stack
 * of frames, each holding a JSON node, its path segment and the names visited so far. Lookup finds
 * a field's value in the top frame, the handlers check its type before storing it, and a failed
 * check is reported with the full path. Enter and Leave calls must pair up, since both stacks
 * follow the nesting of the walk.
 */
#include "engine/reflect/json_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {
using nlohmann::json;

// The phrases carry their article because Mismatch puts them straight after "found". Whole numbers
// and fractions are told apart so that 1.5 in an integer field reads "expected a whole number,
// found a number".
const char* JsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// The decimal that reads back as the same float, so authored 0.1 stays 0.1 when written.
double ShortestFloat(double value) {
    float f = static_cast<float>(value);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), f);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

// Every double below this in size rounds to a finite float: the largest float plus half
// its last place (a tie rounds to even, which is infinity). Written floats such as
// 3.4028235e38 lie just above the largest float and must still read back.
constexpr double FLOAT_LIMIT = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

std::string NumberText(double value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

}  // namespace

// ---- writer

json& JsonFieldWriter::Put(const FieldKey& key, json value) {
    json& container = *stack_.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
        return container.back();
    }
    json& slot = container[std::string(key.name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::OnBool(const FieldKey& key, bool& value) {
    Put(key, value);
}

void JsonFieldWriter::OnInteger(const FieldKey& key, long long& value, long long, long long) {
    Put(key, value);
}

void JsonFieldWriter::OnNumber(const FieldKey& key, double& value, bool single) {
    Put(key, single ? ShortestFloat(value) : value);
}

void JsonFieldWriter::OnString(const FieldKey& key, std::string& value) {
    Put(key, value);
}

void JsonFieldWriter::OnReference(const FieldKey& key, ReferenceSlot&) {
    // The null keeps the key in its record, or the place in its list, so later list elements don't
    // shift.
    Put(key, nullptr);
}

void JsonFieldWriter::OnAsset(const FieldKey& key, AssetSlot& slot) {
    // The reader takes null as an empty asset field, so an empty address is written that way and
    // not as "".
    Put(key, slot.address().empty() ? json(nullptr) : json(slot.address()));
}

bool JsonFieldWriter::EnterRecord(const FieldKey& key) {
    stack_.push_back(&Put(key, json::object()));
    return true;
}

void JsonFieldWriter::LeaveRecord() {
    stack_.pop_back();
}

bool JsonFieldWriter::EnterList(const FieldKey& key, std::size_t&, ListShape) {
    stack_.push_back(&Put(key, json::array()));
    return true;
}

void JsonFieldWriter::LeaveList() {
    stack_.pop_back();
}

bool JsonFieldWriter::EnterOptional(const FieldKey&, bool& present) {
    // False makes Visit skip the value, so an empty optional in a record writes no key. A present
    // one is then visited under the same key and written like a plain field.
    return present;
}

// ---- reader

const json* JsonFieldReader::Lookup(const FieldKey& key) {
    Frame& frame = frames_.back();
    const json& node = *frame.node;
    if (key.isIndex) return key.index < node.size() ? &node[key.index] : nullptr;
    if (std::find(frame.seen.begin(), frame.seen.end(), key.name) == frame.seen.end()) {
        frame.seen.push_back(key.name);
    }
    auto it = node.find(key.name);
    return it == node.end() ? nullptr : &*it;
}

std::string JsonFieldReader::PathTo(const FieldKey& key) const {
    std::string path;
    // Starts at 1 because the root frame has no segment. Segments ".keys" and "[2]" with the key
    // "time" give ".keys[2].time", and the leading dot is then dropped.
    for (std::size_t i = 1; i < frames_.size(); ++i) path += frames_[i].segment;
    if (key.isIndex) {
        path += "[" + std::to_string(key.index) + "]";
    } else if (!key.name.empty()) {
        path += ".";
        path += key.name;
    }
    if (!path.empty() && path.front() == '.') path.erase(0, 1);
    return path;
}

void JsonFieldReader::Report(const std::string& field, const std::string& message) const {
    std::string full = context_.where;
    // An empty field name, as Read passes for a value that isn't an object, reports the context's
    // location alone.
    if (!field.empty()) full += (full.empty() ? "" : ".") + field;
    context_.Report(full, message);
}

void JsonFieldReader::Mismatch(const FieldKey& key, const char* expected, const json& found) const {
    Report(PathTo(key), std::string("expected ") + expected + ", found " + JsonTypeName(found));
}

void JsonFieldReader::Push(const FieldKey& key, const json* node) {
    std::string segment = key.isIndex ? "[" + std::to_string(key.index) + "]" : "." + std::string(key.name);
    frames_.push_back(Frame{node, std::move(segment), {}});
}

// Must run while the frame is still on the stack, after its Describe has visited everything: a key
// counts as unknown simply because no Lookup asked for it. A field behind a branch that the
// Describe didn't take is therefore reported too.
void JsonFieldReader::ReportUnknownKeys() {
    const Frame& frame = frames_.back();
    if (!frame.node->is_object()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        if (std::find(frame.seen.begin(), frame.seen.end(), it.key()) == frame.seen.end()) {
            Report(PathTo(FieldKey(std::string_view(it.key()))), "unknown field");
        }
    }
}

void JsonFieldReader::OnBool(const FieldKey& key, bool& value) {
    const json* v = Lookup(key);
    if (!v) return;
    if (!v->is_boolean()) return Mismatch(key, "a bool", *v);
    value = v->get<bool>();
}

void JsonFieldReader::OnInteger(const FieldKey& key, long long& value, long long min, long long max) {
    const json* v = Lookup(key);
    if (!v) return;
    // Accepts signed and unsigned whole numbers; 3.0 is stored as a float and is refused.
    if (!v->is_number_integer()) return Mismatch(key, "a whole number", *v);
    bool inRange;
    long long read = 0;
    if (v->is_number_unsigned()) {
        auto u = v->get<unsigned long long>();
        // Compared as unsigned before the cast, so 18446744073709551615 is reported and doesn't
        // wrap to -1. For an 8-bit unsigned field, 300 is above 255 and the field keeps its value.
        inRange = u <= static_cast<unsigned long long>(max);
        read = inRange ? static_cast<long long>(u) : 0;
    } else {
        read = v->get<long long>();
        inRange = read >= min && read <= max;
    }
    if (!inRange) {
        Report(PathTo(key),
               v->dump() + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
        return;
    }
    value = read;
}

void JsonFieldReader::OnNumber(const FieldKey& key, double& value, bool single) {
    const json* v = Lookup(key);
    if (!v) return;
    // Whole numbers pass as well, so an authored 2 fills a float field.
    if (!v->is_number()) return Mismatch(key, "a number", *v);
    // Text never holds NaN or infinity, but a value built in code may; neither writes back.
    double read = v->get<double>();
    if (!std::isfinite(read))
        return Report(PathTo(key), "expected a finite number, found " + NumberText(read));
    if (single && std::abs(read) >= FLOAT_LIMIT)
        return Report(PathTo(key), NumberText(read) + " is beyond the range of a float");
    value = read;
}

void JsonFieldReader::OnString(const FieldKey& key, std::string& value) {
    const json* v = Lookup(key);
    if (!v) return;
    if (!v->is_string()) return Mismatch(key, "a string", *v);
    value = v->get<std::string>();
}

void JsonFieldReader::OnReference(const FieldKey& key, ReferenceSlot& slot) {
    const json* v = Lookup(key);
    if (!v) return;
    if (v->is_null()) return slot.Assign(nullptr);
    if (!v->is_string()) return Mismatch(key, "a path or null", *v);
    // Emptied before the path is resolved, so a path that fails leaves the field empty and not
    // pointing at its earlier target. A value of the wrong type returns above this and keeps the
    // target.
    slot.Assign(nullptr);
    const std::string& path = v->get_ref<const std::string&>();
    if (!context_.paths) return Report(PathTo(key), "references can only point inside a template or scene");
    Object* object = context_.paths->Find(path);
    if (!object) return Report(PathTo(key), "no object at path '" + path + "'");
    // Find gives the object at the path; Pick then chooses what the slot accepts, such as one of
    // its components.
    Object* picked = context_.paths->Pick(*object, slot);
    if (!picked) return Report(PathTo(key), "the object at '" + path + "' has no " + slot.typeName());
    slot.Assign(picked);
}

void JsonFieldReader::OnAsset(const FieldKey& key, AssetSlot& slot) {
    const json* v = Lookup(key);
    if (!v) return;
    slot.Clear();
    if (v->is_null()) {
        slot.address().clear();
        return;
    }
    if (!v->is_string()) return Mismatch(key, "an address or null", *v);
    // The address is stored first because Resolve is given only the slot. With no asset source in
    // the context, the address is kept and nothing is loaded.
    slot.address() = v->get<std::string>();
    if (slot.address().empty() || !context_.assets) return;
    std::string error = context_.assets->Resolve(slot);
    if (!error.empty()) Report(PathTo(key), error);
}

void JsonFieldReader::OnProblem(const FieldKey& key, const std::string& message) {
    Report(PathTo(key), message);
}

bool JsonFieldReader::EnterRecord(const FieldKey& key) {
    const json* v = Lookup(key);
    if (!v) return false;
    if (!v->is_object()) {
        Mismatch(key, "an object", *v);
        return false;
    }
    // Pushed only on success: Visit calls LeaveRecord only after a true result, so a frame pushed
    // before a failure would never be popped.
    Push(key, v);
    return true;
}

void JsonFieldReader::LeaveRecord() {
    ReportUnknownKeys();
    frames_.pop_back();
}

bool JsonFieldReader::EnterList(const FieldKey& key, std::size_t& size, ListShape shape) {
    const json* v = Lookup(key);
    if (!v) return false;
    if (!v->is_array()) {
        Mismatch(key, "a list", *v);
        return false;
    }
    // Checked before size is set, so a list of the wrong length leaves the whole value as it was.
    // A three-part vector given two numbers reports "expected 3 values, found 2"; a colour given
    // five reports "expected 3 to 4 values, found 5".
    if (v->size() < shape.min || v->size() > shape.max) {
        std::string count = shape.min == shape.max
                                ? std::to_string(shape.min)
                                : std::to_string(shape.min) + " to " + std::to_string(shape.max);
        Report(PathTo(key), "expected " + count + " values, found " + std::to_string(v->size()));
        return false;
    }
    // Visit resizes a vector to this length before it reads the elements.
    size = v->size();
    Push(key, v);
    return true;
}

void JsonFieldReader::LeaveList() {
    frames_.pop_back();
}

bool JsonFieldReader::EnterOptional(const FieldKey& key, bool& present) {
    const json* v = Lookup(key);
    // An absent key keeps the optional as it is, filled or empty; only an authored null makes
    // Visit reset it.
    if (!v) return present;
    return !v->is_null();
}

}  // namespace engine
