/*
 * Holds the registry of asset kinds and the context their loaders read through. The built-in
 * loaders share one path: ReadText feeds ReadJson, and the parsed JSON goes to the content type's
 * reader along with Fields, which carries the problem list and the asset resolver. Each step that
 * fails yields nothing, so a loader just passes null on.
 */
#include "engine/assets/asset_kinds.hpp"

#include "engine/content/record.hpp"
#include "engine/content/scene_asset.hpp"
#include "engine/content/template.hpp"
#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/reflect/json_fields.hpp"

namespace engine {

std::optional<std::string> AssetLoadContext::ReadText() {
    if (location_.inMemory()) return location_.text;
    std::string error;
    std::optional<std::string> text = platform::ReadAllText(location_.file, &error);
    // The empty field name marks a problem of the whole file rather than of one field.
    if (!text) Problem("", "can't be read: " + error);
    return text;
}

std::optional<nlohmann::json> AssetLoadContext::ReadJson() {
    std::optional<std::string> text = ReadText();
    if (!text) return std::nullopt;
    nlohmann::json json;
    std::string error;
    if (!ParseJsonText(*text, json, error)) {
        Problem("", "malformed JSON: " + error);
        return std::nullopt;
    }
    return json;
}

// The result only points at the problem list and the resolver, so it must not outlive them.
FieldReadContext AssetLoadContext::Fields() const {
    FieldReadContext context;
    context.problems = &problems_;
    context.file = location_.id;
    context.assets = &assets_;
    return context;
}

void AssetLoadContext::Problem(std::string field, std::string message) {
    problems_.Add(location_.id, std::move(field), std::move(message));
}

namespace {
std::shared_ptr<Object> LoadRecord(AssetLoadContext& load) {
    std::optional<nlohmann::json> json = load.ReadJson();
    if (!json) return nullptr;
    std::unique_ptr<Record> record = ReadRecord(*json, load.Fields());
    if (!record) return nullptr;
    // The record takes its name from its address.
    record->SetName(load.address());
    return std::shared_ptr<Object>(std::move(record));
}

std::shared_ptr<Object> LoadTemplate(AssetLoadContext& load) {
    std::optional<nlohmann::json> json = load.ReadJson();
    if (!json) return nullptr;
    return Template::AsAsset(Template::Read(*json, load.address(), load.Fields()));
}

std::shared_ptr<Object> LoadScene(AssetLoadContext& load) {
    std::optional<nlohmann::json> json = load.ReadJson();
    if (!json) return nullptr;
    return SceneAsset::Read(*json, load.address(), load.Fields());
}

// A deque keeps references to its elements valid when more are added at the end, so pointers
// handed out by Find and ForFile survive later registrations. Scenes are the one built-in kind not
// shared, because activation moves their objects out of the asset.
std::deque<AssetKind>& Kinds() {
    // Function-local, so registrations from static initialisers of any file find it ready.
    static std::deque<AssetKind> kinds{
        {"Record", ".record.json", true, &LoadRecord},
        {"Template", ".template.json", true, &LoadTemplate},
        {"Scene", ".scene.json", false, &LoadScene},
    };
    return kinds;
}

bool EndsWith(std::string_view text, std::string_view ending) {
    // The text must be longer than the ending: a file called just ".record.json" would leave an
    // empty address and matches no kind.
    return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
}
}  // namespace

bool AssetKinds::Register(AssetKind kind) {
    for (const AssetKind& k : Kinds()) {
        // Either clash is refused: Find would never reach a second kind of the same name, and two
        // equal endings would tie in ForFile.
        if (k.name == kind.name || k.fileEnding == kind.fileEnding) {
            Log::Error("The asset kind '" + kind.name + "' (" + kind.fileEnding + ") clashes with '" +
                       k.name + "' (" + k.fileEnding + ")");
            return false;
        }
    }
    Kinds().push_back(std::move(kind));
    return true;
}

const AssetKind* AssetKinds::Find(std::string_view name) {
    for (const AssetKind& k : Kinds()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

const AssetKind* AssetKinds::ForFile(std::string_view fileName) {
    const AssetKind* best = nullptr;
    // The longest ending wins, so ".clip.json" is not taken for a plain ".json" kind.
    for (const AssetKind& k : Kinds()) {
        // For "Shot.clip.json", an ending of 10 characters beats ".json" with 5, whichever was
        // registered first.
        if (EndsWith(fileName, k.fileEnding) && (!best || k.fileEnding.size() > best->fileEnding.size()))
            best = &k;
    }
    return best;
}

const std::deque<AssetKind>& AssetKinds::All() {
    return Kinds();
}

}  // namespace engine
