#include "engine/content/dormant_tree.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/json_fields.hpp"
#include "engine/scene/engine.hpp"

namespace engine {

namespace {
using nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "layer",   "active",
                                            "transform", "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

template <std::size_t N>
bool Known(const std::string& key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}
}  // namespace

struct DormantTree::PendingFields {
    Component* component;
    const json* fields;
    std::string where;
};

DormantTree::DormantTree(std::string name, Paths paths)
    : paths_(paths), scene_(std::make_unique<Scene>(name)) {
    holder_ = scene_->CreateObject(std::move(name));
    holder_->SetActive(false);
}

DormantTree::~DormantTree() = default;

void DormantTree::Build(const std::vector<const json*>& objects, const std::string& defaultName,
                        const FieldReadContext& context) {
    FieldReadContext local = context;
    local.paths = this;
    std::vector<PendingFields> pending;
    for (const json* object : objects) {
        if (SceneObject* root = BuildObject(*object, holder_->transform(), defaultName, "", local, pending)) {
            roots_.push_back(root);
        }
    }
    // Fields are read once every object exists, so that references can point anywhere in the tree.
    for (const PendingFields& p : pending) {
        FieldReadContext fields = local;
        fields.where = p.where;
        ReadFields(*p.fields, *p.component, fields);
    }
}

SceneObject* DormantTree::BuildObject(const json& j, Transform* parent, const std::string& defaultName,
                                      const std::string& parentPath, const FieldReadContext& context,
                                      std::vector<PendingFields>& pending) {
    if (!j.is_object()) {
        context.Report(parentPath, "an object is authored as a JSON object");
        return nullptr;
    }
    std::string name = defaultName;
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            context.Report(parentPath.empty() ? "name" : parentPath + "/?.name", "expected a string");
        }
    }
    // Messages name objects by their place in the tree.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    SceneObject* object = scene_->CreateObject(name, parent);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!Known(it.key(), kObjectKeys)) context.Report(path + "." + it.key(), "unknown key");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string()) {
            object->SetTag(it->get<std::string>());
        } else {
            context.Report(path + ".tag", "expected a string");
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 31) {
            object->SetLayer(it->get<int>());
        } else {
            context.Report(path + ".layer", "expected a layer number 0..31");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean()) {
            // Dormant under the holder, so this runs no callback.
            object->SetActive(it->get<bool>());
        } else {
            context.Report(path + ".active", "expected a bool");
        }
    }
    if (auto it = j.find("transform"); it != j.end()) {
        FieldReadContext transform = context;
        transform.where = path + ".transform";
        ReadFields(*it, *object->transform(), transform);
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            context.Report(path + ".components", "expected a list");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                std::string at = path + ".components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    context.Report(at, "a component is an object with a type");
                    continue;
                }
                const std::string& typeName = c["type"].get_ref<const std::string&>();
                const ComponentType* type = ComponentTypes::Find(typeName);
                if (!type) {
                    context.Report(at, typeName == "Transform"
                                           ? "the transform is authored under \"transform\""
                                           : "unknown component type '" + typeName + "'");
                    continue;
                }
                for (auto key = c.begin(); key != c.end(); ++key) {
                    if (!Known(key.key(), kComponentKeys))
                        context.Report(at + "." + key.key(), "unknown key");
                }
                Component* component = type->add(*object);
                if (auto enabled = c.find("enabled"); enabled != c.end()) {
                    if (enabled->is_boolean()) {
                        component->SetEnabled(enabled->get<bool>());
                    } else {
                        context.Report(at + ".enabled", "expected a bool");
                    }
                }
                if (auto fields = c.find("fields"); fields != c.end()) {
                    pending.push_back({component, &*fields, path + ":" + typeName});
                }
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            context.Report(path + ".children", "expected a list");
        } else {
            for (const json& child : *it)
                BuildObject(child, object->transform(), "GameObject", path, context, pending);
        }
    }
    return object;
}

void DormantTree::MoveInto(Scene& scene) {
    // Through an inactive holder of the target scene: a transform moves between scenes
    // only with a parent there.
    SceneObject* gate = scene.CreateObject("(loading)");
    gate->SetActive(false);
    std::vector<std::pair<SceneObject*, bool>> moved;
    for (SceneObject* root : roots_) {
        moved.emplace_back(root, root->activeSelf());
        root->SetActive(false);
        root->transform()->SetParent(gate->transform(), false);
        root->transform()->SetParent(nullptr, false);
    }
    roots_.clear();
    Engine::Current().DestroyImmediate(gate);
    for (auto& [root, active] : moved) root->SetActive(active);
}

SceneObject* DormantTree::Find(std::string_view path) const {
    if (paths_ == Paths::FromRoot) {
        if (roots_.empty()) return nullptr;
        if (path.empty()) return roots_.front();
        Transform* t = roots_.front()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
