#pragma once
// A template: one authored object tree (engine/content/dormant_tree.hpp), kept dormant and
// instantiated by copying its root with Engine::Instantiate, which points the references
// inside the tree at the copy. The root is named after the template's address unless it
// names itself.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/dormant_tree.hpp"

namespace engine {

class Template {
  public:
    explicit Template(const std::string& address);

    // Null, with the problem reported, when the document isn't an object.
    static std::shared_ptr<Template> Read(const nlohmann::json& document, const std::string& address,
                                          const FieldReadContext& context);

    SceneObject* root() const { return tree_.roots().empty() ? nullptr : tree_.roots().front(); }

    // The template as a loaded asset: its root object, which keeps the template alive.
    static std::shared_ptr<Object> AsAsset(const std::shared_ptr<Template>& loaded);

  private:
    DormantTree tree_;
};

}  // namespace engine
