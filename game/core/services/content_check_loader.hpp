#pragma once
// For the content check's game parts: loads what the catalogue holds, each location once,
// as the type asked for (a component type: that component of a template's root). Problems of
// the files themselves are the content check's to report, so they are dropped here.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

class ContentCheckLoader {
  public:
    explicit ContentCheckLoader(engine::ContentCatalogue& catalogue)
        : catalogue_(catalogue), store_(catalogue) {}

    // Null when nothing at the address loads as a T.
    template <class T>
    T* Load(std::string_view address) {
        auto location = catalogue_.Locate(address);
        if (!location) return nullptr;
        auto& held = held_[location->id];
        if (!held) {
            engine::ContentProblems ignored;
            held = store_.Load(*location, ignored);
        }
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            auto* root = dynamic_cast<engine::SceneObject*>(held.get());
            return root ? root->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(held.get());
        }
    }

  private:
    engine::ContentCatalogue& catalogue_;
    engine::AssetStore store_;
    std::map<std::string, std::shared_ptr<engine::Object>> held_;
};

}  // namespace game
