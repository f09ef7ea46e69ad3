#pragma once
// Kinds of asset, each with the file ending that marks its files and the loader that makes
// an asset from a location. Records (".record.json"), templates (".template.json") and
// scenes (".scene.json") are built in; another module adds its own kind from a static
// initialiser:
//
//   namespace {
//   [[maybe_unused]] const bool AUDIO_CLIP_KIND_REGISTERED =
//       engine::AssetKinds::Register({"AudioClip", ".clip.json", true,
//       [](engine::AssetLoadContext& load) -> std::shared_ptr<engine::Object> {
//           ClipDescription clip;  // a described record (asset_field_reading.hpp reads it)
//           if (!load.ReadFields(clip)) return nullptr;
//           ...
//       }});
//   }
//
// and its asset type names the kind for AssetRef fields: static constexpr
// std::string_view ASSET_KIND = "AudioClip".
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset_location.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/field_read_context.hpp"

namespace engine {

// What a kind's loader gets: the location, a place for problems, and the way to the assets
// that the content refers to.
class AssetLoadContext {
  public:
    AssetLoadContext(const AssetLocation& location, ContentProblems& problems, AssetResolver& assets)
        : location_(location), problems_(problems), assets_(assets) {}

    const AssetLocation& location() const { return location_; }
    const std::string& address() const { return location_.address; }

    // The file's (or the in-memory) text; nothing, with the problem reported, when unreadable.
    std::optional<std::string> ReadText();
    // The parsed text; nothing, with the parser's message reported, when malformed.
    std::optional<nlohmann::json> ReadJson();
    // The parsed text read into the target's described fields; false, with the problem
    // reported, when there is no text or it is malformed. Defined in asset_field_reading.hpp,
    // which a kind's loader includes.
    template <class T>
    bool ReadFields(T& target);
    // For reading described fields of this asset.
    FieldReadContext Fields() const;
    void Problem(std::string field, std::string message);

  private:
    const AssetLocation& location_;
    ContentProblems& problems_;
    AssetResolver& assets_;
};

struct AssetKind {
    std::string name;
    std::string fileEnding;  // ".record.json": "Pistol.record.json" holds the address "Pistol"
    // Loads of one location share the asset while it lives; a kind whose assets are used up
    // (a scene is moved into the game) loads afresh each time.
    bool shared = true;
    // Null when nothing could be made; the problems say why.
    std::function<std::shared_ptr<Object>(AssetLoadContext&)> load;
};

class AssetKinds {
  public:
    // False, logged, when the name or the file ending is taken.
    static bool Register(AssetKind kind);
    static const AssetKind* Find(std::string_view name);
    // The kind whose file ending the name has, or null.
    static const AssetKind* ForFile(std::string_view fileName);
    static const std::deque<AssetKind>& All();
};

}  // namespace engine
