#pragma once
// Reading JSON that comes from outside the program (remote values, saves, content, scripts).
// Every such text goes through ParseJsonText, which refuses malformed text and any text
// nested deeper than MAX_JSON_DEPTH before a value is built, so no later walk over the
// value (dumping, copying, validating) can run out of stack.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Arrays and objects inside one another, counted from the outermost; the one place the
// limit is set.
inline constexpr int MAX_JSON_DEPTH = 256;

// The deepest nesting of arrays and objects in a JSON text, brackets inside strings not
// counted. One pass, no recursion; the text need not be valid JSON.
int JsonTextDepth(std::string_view text);

// The deepest nesting of arrays and objects in a value. No recursion.
int JsonValueDepth(const nlohmann::json& value);

// Parses outside input. False, with `out` untouched and the reason in `error`, when the text
// is not JSON or nests deeper than MAX_JSON_DEPTH.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace engine
