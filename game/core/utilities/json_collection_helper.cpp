#include "game/core/utilities/json_collection_helper.hpp"

#include "engine/core/json_text.hpp"

namespace game::JsonCollectionHelper {

nlohmann::json ParseText(std::string_view text) {
    nlohmann::json parsed;
    std::string why;
    if (engine::ParseJsonText(text, parsed, why)) return parsed;
    // A malformed text is reported where it breaks, in the parser's words; a text within the
    // nesting limit is safe to parse once more for them.
    if (engine::JsonTextDepth(text) <= engine::MAX_JSON_DEPTH) return nlohmann::json::parse(text);
    throw nlohmann::json::parse_error::create(101, 0, why, nullptr);
}

}  // namespace game::JsonCollectionHelper
