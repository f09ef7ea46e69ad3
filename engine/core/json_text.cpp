/*
 * Measures how deeply JSON is nested, in raw text and in built values, and parses a text only once
 * its measured depth is within the limit. Both measures loop instead of recursing, so deep input
 * cannot exhaust the call stack.
 */
#include "engine/core/json_text.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

int JsonTextDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                // The character after a backslash is skipped whatever it is, so \" stays inside
                // the string while the quote in \\" ends it.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                // Unmatched closers stop at zero; otherwise the text ][ would measure 0 instead of
                // 1.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

int JsonValueDepth(const nlohmann::json& value) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        // The pair is copied out, so it outlives the pop below.
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    if (JsonTextDepth(text) > MAX_JSON_DEPTH) {
        error = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return false;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace engine
