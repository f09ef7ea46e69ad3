#pragma once
// A scene file: {"roots": [objects]} (objects as in engine/content/dormant_tree.hpp). It
// loads dormant; activating it moves its objects into a newly loaded scene, once.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/dormant_tree.hpp"

namespace engine {

class SceneAsset final : public Object {
  public:
    explicit SceneAsset(std::string address);

    // Null, with the problem reported, when the document isn't a scene.
    static std::shared_ptr<SceneAsset> Read(const nlohmann::json& document, const std::string& address,
                                            const FieldReadContext& context);

    const std::string& name() const override { return name_; }

    // Moves the objects into the scene and activates them; only the first call does.
    void MoveInto(Scene& scene);

  private:
    std::string name_;
    DormantTree tree_;
    bool activated_ = false;
};

}  // namespace engine
