#pragma once
// Content types for the asset tests, and a journal of what they did, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"

namespace assets_test {

std::vector<std::string>& Journal();

// Writes "<object> awake" and "<object> destroyed" to the journal.
class Marker : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> partner;
    void Awake() override;
    void OnDestroy() override;
    void Describe(engine::Fields& f) override;
};

// An asset of a kind that another module would add: a line of text.
class Note : public engine::Object {
  public:
    static constexpr std::string_view ASSET_KIND = "Note";
    Note(std::string name, std::string line) : text(std::move(line)), name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    std::string text;

  private:
    std::string name_;
};

class Weapon : public engine::Record {
  public:
    int damage = 0;
    engine::AssetRef<Weapon> upgrade;
    engine::AssetRef<engine::SceneObject> prefab;
    engine::AssetRef<Marker> marker;
    engine::AssetRef<Note> note;
    std::shared_ptr<Marker> heldMarker;
    void Describe(engine::Fields& f) override;
    // A negative damage is a problem of the whole record.
    void Check(engine::ContentProblems& problems, const std::string& file) const override;
};

}  // namespace assets_test
