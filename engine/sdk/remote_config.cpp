/*
 * Holds remote values as one JSON object and converts them to the type of the field being read.
 * Loads and edits replace values only after their checks pass, then take a new revision. The Read
 * overloads look a key up through Find and write the field only on success, so a caller's default
 * survives a missing, null or unsuitable value. An unsuitable one is also logged; a missing one is
 * not.
 */
#include "engine/sdk/remote_config.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"

namespace engine {

namespace {
// One counter serves every RemoteConfig, so changes made to different objects never get the same
// number.
std::uint64_t NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

// The longest piece of a text value that a message quotes.
constexpr std::size_t QUOTED_TEXT_BYTES = 40;

// A short description of a delivered value for messages: a scalar as itself, a text quoted
// up to QUOTED_TEXT_BYTES, a list or object by its size, never its whole contents.
std::string Sketch(const nlohmann::json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " values";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
    if (!value.is_string()) return value.dump();
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() <= QUOTED_TEXT_BYTES) return '"' + text + '"';
    // text[cut] is the first byte left out; if it continues a character, the cut moves back to
    // that character's start. A two-byte character at bytes 39 and 40 is dropped whole, leaving 39
    // bytes.
    std::size_t cut = QUOTED_TEXT_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return '"' + text.substr(0, cut) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

void Misfit(const std::string& key, const nlohmann::json& value, const char* type) {
    Log::Warning(Log::Format("Remote key {0} is not {1}: {2}", key, type, Sketch(value)));
}

// The whole text as a decimal number, whatever the locale; nothing before or after it.
std::optional<double> ParseNumber(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "12" and "1e3" pass; "12px", " 12", "+5" and an empty text don't. Infinity and NaN are
    // refused although from_chars can read them.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> WholeInt(double v) {
    // The range is checked before the cast, which is undefined for a value outside int. 3.0 gives
    // 3, while 3.5 gives nothing.
    if (v != std::trunc(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}
}  // namespace

bool RemoteConfig::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::string why;
    std::optional<std::string> text = platform::ReadAllText(path, &why);
    if (!text) {
        if (error) *error = why;
        return false;
    }
    if (!LoadText(*text, &why)) {
        if (error) *error = path.string() + ": " + why;
        return false;
    }
    return true;
}

bool RemoteConfig::LoadText(std::string_view text, std::string* error) {
    nlohmann::json parsed;
    std::string why;
    if (!ParseJsonText(text, parsed, why)) {
        if (error) *error = why;
        return false;
    }
    if (!parsed.is_object()) {
        if (error) *error = "not a JSON object of keys and values";
        return false;
    }
    // Reached only with a parsed object, so a failed load keeps the earlier values and revision.
    values_ = std::move(parsed);
    revision_ = NextRevision();
    return true;
}

bool RemoteConfig::Set(const std::string& key, nlohmann::json value) {
    // Checked on the way in, so that writing the value out as text later can't recurse too deeply.
    if (JsonValueDepth(value) > MAX_JSON_DEPTH) {
        Log::Error(
            Log::Format("Remote key {0} is nested deeper than {1} levels; not set", key, MAX_JSON_DEPTH));
        return false;
    }
    // Setting null is allowed and takes a new revision, but the key then reads as absent.
    values_[key] = std::move(value);
    revision_ = NextRevision();
    return true;
}

void RemoteConfig::Clear() {
    values_ = nlohmann::json::object();
    revision_ = NextRevision();
}

bool RemoteConfig::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

// The pointer leads into values_, so it must not be kept across a load, Set or Clear.
const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool RemoteConfig::Read(const std::string& key, int& field) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    std::optional<int> result;
    if (v->is_boolean()) {
        result = v->get<bool>() ? 1 : 0;
    } else if (v->is_number_unsigned()) {
        std::uint64_t u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) result = static_cast<int>(u);
    } else if (v->is_number_integer()) {
        std::int64_t i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            result = static_cast<int>(i);
        }
    } else if (v->is_number_float()) {
        result = WholeInt(v->get<double>());
    } else if (v->is_string()) {
        // A text may hold a number written with a fraction or exponent as long as its value is
        // whole: "1e3" gives 1000, "12.5" is a misfit.
        if (std::optional<double> d = ParseNumber(v->get<std::string>())) result = WholeInt(*d);
    }
    if (!result) {
        Misfit(key, *v, "a whole number");
        return false;
    }
    field = *result;
    return true;
}

// Booleans are not numbers here, unlike in the int overload, where true reads as 1.
bool RemoteConfig::Read(const std::string& key, float& field) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    std::optional<double> result;
    if (v->is_number()) {
        result = v->get<double>();
    } else if (v->is_string()) {
        result = ParseNumber(v->get<std::string>());
    }
    // A double such as 1e40 doesn't fit a float, so it is reported as a misfit rather than cast.
    if (result && std::abs(*result) > std::numeric_limits<float>::max()) result.reset();
    if (!result) {
        Misfit(key, *v, "a number");
        return false;
    }
    field = static_cast<float>(*result);
    return true;
}

// Every value that is present can be read as text: true gives "true" and a list its compact JSON.
// Invalid UTF-8 inside is replaced, where the default handler would throw.
bool RemoteConfig::Read(const std::string& key, std::string& field) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    // Every value is within the nesting limit, so its text is too.
    field = v->is_string() ? v->get<std::string>()
                           : v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}

}  // namespace engine
