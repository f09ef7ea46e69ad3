#pragma once
// The remote configuration as the SDK delivers it: a flat set of keys with JSON values,
// read from a local file of key-value pairs. The game's typed record reads its keys from
// here; a key that is absent (or null) leaves the record's default in place.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class RemoteConfig {
  public:
    // A JSON object of key -> value, parsed with engine::ParseJsonText. On failure (not
    // JSON, nested deeper than MAX_JSON_DEPTH, not an object) nothing changes and `error`
    // says why.
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    bool LoadText(std::string_view text, std::string* error = nullptr);
    // False, logged, and nothing changes for a value nested deeper than MAX_JSON_DEPTH.
    bool Set(const std::string& key, nlohmann::json value);
    void Clear();

    bool Has(const std::string& key) const;
    const nlohmann::json& values() const { return values_; }
    // Changes whenever the values do, so a reader can tell when to read again. Numbers are
    // drawn from one process-wide count, so two configurations (or a configuration
    // replaced by another) never show the same revision for different values.
    std::uint64_t revision() const { return revision_; }

    // Typed reads into a record's field: true when the key was present and fitted, and the
    // field then holds it. A value that does not fit is logged (a short description of it,
    // never the whole of a list or text) and the field is left alone.
    // An int takes a whole number (or a text or bool holding one); a float takes a number
    // or a text holding one; a text takes a string as it is, or any other JSON value as
    // its JSON text, so a JSON-text key may be delivered either way.
    bool Read(const std::string& key, int& field) const;
    bool Read(const std::string& key, float& field) const;
    bool Read(const std::string& key, std::string& field) const;

  private:
    const nlohmann::json* Find(const std::string& key) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::uint64_t revision_ = 0;
};

}  // namespace engine
