/*
 * Turns marked-up text into a flat list of runs in one pass from left to right. Plain characters
 * gather in a buffer, which becomes a run when an understood tag or the end of the text is
 * reached. The helpers split a tag's body into attributes and check its numbers; an empty optional
 * from them means the tag is malformed and stays in the text. Sizes sit on a stack whose top is
 * stamped on each run, so with base size 10, "a<size=20>b</size>" gives "a" at 10 and "b" at 20.
 */
#include "engine/ui/rich_text.hpp"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Both views point into the text being parsed, so whatever outlives the parse must be copied into
// a string, as ParseSprite does.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Splits `tag="x" other=1` into attributes; the tag's own value comes first, under its name.
// Quoted values may hold spaces. Gives nothing when the text isn't of that shape.
std::optional<std::vector<Attribute>> SplitAttributes(std::string_view body) {
    std::vector<Attribute> out;
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        if (i >= body.size()) break;
        std::size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
        Attribute a{body.substr(nameStart, i - nameStart), {}};
        // An '=' with no name before it rejects the whole tag. This also rules out a space before
        // the '=': "size = 5" reads "size" without a value, then meets '=' where a name should
        // start.
        if (a.name.empty()) return std::nullopt;
        if (i < body.size() && body[i] == '=') {
            ++i;
            std::size_t valueStart = i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char quote = body[i++];
                while (i < body.size() && body[i] != quote) ++i;
                if (i >= body.size()) return std::nullopt;
                // Step past the closing quote, so that the value handed to Unquote has both of its
                // quotes.
                ++i;
            } else {
                while (i < body.size() && body[i] != ' ') ++i;
            }
            a.value = Unquote(body.substr(valueStart, i - valueStart));
        }
        out.push_back(a);
    }
    return out;
}

// A text size: a finite number above 0 ("nan", "inf", "-5" and "0" are none).
std::optional<float> ParseSize(std::string_view v) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must use up the whole value: "12px" stops at 'p' and counts as none, and so does
    // an empty value.
    if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (!std::isfinite(value) || value <= 0.0f) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view v) {
    int value = 0;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return value;
}

std::optional<TextRun> ParseSprite(const std::vector<Attribute>& attributes, float size) {
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.size = size;
    for (const Attribute& a : attributes) {
        if (a.name == "sprite") {
            // In <sprite name="x"> the tag's own attribute comes first and has no value; it picks
            // nothing.
            if (a.value.empty()) continue;
            // <sprite=N> picks a glyph of the default asset; <sprite="ASSET"> names an asset.
            if (auto index = ParseInt(a.value)) {
                run.spriteIndex = *index;
            } else {
                run.spriteAsset = std::string(a.value);
            }
        } else if (a.name == "index") {
            auto index = ParseInt(a.value);
            if (!index) return std::nullopt;
            run.spriteIndex = *index;
        } else if (a.name == "name") {
            run.spriteName = std::string(a.value);
        } else {
            return std::nullopt;
        }
    }
    // With neither a usable index nor a name, the first glyph is taken: <sprite="ASSET"> shows
    // glyph 0 of that asset.
    if (run.spriteIndex < 0 && run.spriteName.empty()) run.spriteIndex = 0;
    return run;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
    std::vector<TextRun> runs;
    // The bottom entry is the base size and is never popped, so sizes.back() is valid throughout.
    std::vector<float> sizes{baseSize};
    std::string pending;
    // Must run before the size stack changes or another run is added, or the gathered text would
    // get the wrong size or place.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({TextRun::Kind::Text, std::move(pending), sizes.back(), {}, -1, {}});
        pending.clear();
    };
    // One pass: the next '>' and the next '<' are only searched again once passed, and a
    // '<' with another '<' before its '>' starts no tag, so each stretch of text is looked at
    // as a tag body at most once.
    std::size_t nextClose = 0;
    std::size_t nextOpen = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        if (nextClose != std::string_view::npos && nextClose <= i) nextClose = text.find('>', i);
        if (nextClose == std::string_view::npos) {
            // No '>' is left, so no tag is either.
            pending.append(text.substr(i));
            break;
        }
        if (nextOpen != std::string_view::npos && nextOpen <= i) nextOpen = text.find('<', i + 1);
        // In "a<b<br>" the first '<' sees another '<' at 3 before the '>' at 6, so it is plain
        // text and the <br> is still found.
        if (nextOpen < nextClose) {
            pending += text[i++];
            continue;
        }
        std::size_t close = nextClose;
        std::string_view body = Trim(text.substr(i + 1, close - i - 1));
        bool understood = true;
        if (body == "br") {
            flush();
            runs.push_back({TextRun::Kind::LineBreak, {}, sizes.back(), {}, -1, {}});
        } else if (body == "/size") {
            flush();
            // A </size> without an opening tag is swallowed and changes nothing.
            if (sizes.size() > 1) sizes.pop_back();
        } else if (auto attributes = SplitAttributes(body); attributes && !attributes->empty()) {
            const Attribute& tag = attributes->front();
            std::optional<float> size =
                tag.name == "size" && attributes->size() == 1 ? ParseSize(tag.value) : std::nullopt;
            if (size) {
                flush();
                sizes.push_back(*size);
            } else if (tag.name == "sprite") {
                if (auto sprite = ParseSprite(*attributes, sizes.back())) {
                    flush();
                    runs.push_back(std::move(*sprite));
                } else {
                    understood = false;
                }
            } else {
                understood = false;
            }
        } else {
            understood = false;
        }
        if (understood) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text here; the rest of the rejected tag follows character
            // by character through the plain branch.
            pending += text[i++];
        }
    }
    flush();
    return runs;
}

}  // namespace engine
