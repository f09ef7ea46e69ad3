#pragma once
// Builds the objects of one template or scene (engine/content/dormant_tree.hpp) from JSON
// under a holder. The tree is walked without recursion, at most MAX_JSON_DEPTH objects deep
// (a deeper part is left out and reported once), and the paths of references are resolved
// through an ObjectPathMap filled as the objects are made, so a build is linear in the size
// of the tree. Fields are read once every object exists, so references may point anywhere
// in it.
//
// A placed template ("template": address) is loaded through the context's assets and copied
// in with Engine::Instantiate, which points the copy's own references into the copy. The
// copy keeps its template's root name unless the object names itself (a template's root:
// the template's address). Then the object's own keys apply: name, tag, layer, active and
// the given transform fields; "overrides" read fields into components of the copy (by
// "path" from the copy's root, "" the root itself, and "type"; the first such component),
// with paths of this tree; "components" and "children" are added to the copy's root. A
// template that can't be placed (no such address, a template nesting itself, too deep)
// is reported and stands as an empty object of the same name, with its own components
// and children.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/dormant_tree.hpp"
#include "engine/reflect/json_fields.hpp"
#include "engine/content/object_path_map.hpp"
#include "engine/scene/scene_object_paths.hpp"

namespace engine {

class TreeBuilder final : public SceneObjectPaths {
  public:
    // `placed` receives each template placed, once.
    TreeBuilder(Scene& scene, SceneObject& holder, DormantTree::Paths paths, const FieldReadContext& context,
                std::vector<std::shared_ptr<SceneObject>>& placed);

    // Builds each JSON object as a root under the holder and returns the roots built;
    // `defaultName` names a root that has no name.
    std::vector<SceneObject*> Build(const std::vector<const nlohmann::json*>& objects,
                                    const std::string& defaultName);

    SceneObject* Find(std::string_view path) const override;

  private:
    struct Frame {
        const nlohmann::json* json;
        SceneObject* parent;
        int depth;  // 1 for a root
    };
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string_view type;
    };

    SceneObject* BuildObject(const Frame& frame, const std::string& defaultName);
    SceneObject* Place(const nlohmann::json& address, const Frame& frame, std::string& error);
    void ReadObjectKeys(const nlohmann::json& j, SceneObject& object);
    void AddComponents(const nlohmann::json& list, SceneObject& object);
    void ApplyOverrides(const nlohmann::json& list, SceneObject& placed);
    // Names from the root to the object, for messages; empty for the holder.
    std::string PathOf(const SceneObject& object) const;
    void Report(const SceneObject& object, std::string_view field, const std::string& message) const;

    Scene& scene_;
    SceneObject& holder_;
    DormantTree::Paths paths_;
    FieldReadContext context_;
    std::vector<std::shared_ptr<SceneObject>>& placed_;
    ObjectPathMap map_;
    std::vector<SceneObject*> roots_;
    std::vector<Frame> frames_;
    std::vector<PendingFields> pending_;
    bool tooDeep_ = false;
};

}  // namespace engine
