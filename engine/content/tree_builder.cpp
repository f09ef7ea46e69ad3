#include "engine/content/tree_builder.hpp"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/json_text.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
using nlohmann::json;

const std::string DEFAULT_CHILD_NAME = "GameObject";

constexpr std::string_view OBJECT_KEYS[] = {"name",      "tag",        "layer",   "active",
                                            "transform", "components", "children"};
constexpr std::string_view PLACED_KEYS[] = {"template", "overrides"};
constexpr std::string_view COMPONENT_KEYS[] = {"type", "enabled", "fields"};
constexpr std::string_view OVERRIDE_KEYS[] = {"path", "type", "enabled", "fields"};

template <std::size_t N>
bool Known(const std::string& key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Levels of objects from the root down, the root being the first.
int Height(const SceneObject& root) {
    int height = 0;
    std::vector<std::pair<const Transform*, int>> pending{{root.transform(), 1}};
    while (!pending.empty()) {
        auto [transform, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        for (const Transform* child : transform->children()) pending.emplace_back(child, depth + 1);
    }
    return height;
}

Component* FirstOfType(const SceneObject& object, std::type_index type) {
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type) return c.get();
    }
    return nullptr;
}
}  // namespace

TreeBuilder::TreeBuilder(Scene& scene, SceneObject& holder, DormantTree::Paths paths,
                         const FieldReadContext& context, std::vector<std::shared_ptr<SceneObject>>& placed)
    : scene_(scene), holder_(holder), paths_(paths), context_(context), placed_(placed) {
    context_.paths = this;
}

std::vector<SceneObject*> TreeBuilder::Build(const std::vector<const json*>& objects,
                                             const std::string& defaultName) {
    for (const json* object : objects) {
        frames_.push_back({object, &holder_, 1});
        // Depth first, children in order: the objects are made in the order they are written.
        while (!frames_.empty()) {
            Frame frame = frames_.back();
            frames_.pop_back();
            bool root = frame.parent == &holder_;
            SceneObject* built = BuildObject(frame, root ? defaultName : DEFAULT_CHILD_NAME);
            if (built && root) roots_.push_back(built);
        }
    }
    if (tooDeep_) {
        context_.Report("", "objects nest deeper than " + std::to_string(MAX_JSON_DEPTH) +
                                " levels; the deeper ones are left out");
    }
    for (const PendingFields& p : pending_) {
        FieldReadContext fields = context_;
        fields.where = PathOf(*p.component->gameObject()) + ":" + std::string(p.type);
        ReadFields(*p.fields, *p.component, fields);
    }
    return roots_;
}

SceneObject* TreeBuilder::BuildObject(const Frame& frame, const std::string& defaultName) {
    const json& j = *frame.json;
    SceneObject& parent = *frame.parent;
    if (!j.is_object()) {
        Report(parent, "", "an object is authored as a JSON object");
        return nullptr;
    }
    const std::string* name = nullptr;
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) {
            name = &it->get_ref<const std::string&>();
        } else {
            Report(parent, &parent == &holder_ ? "name" : "/?.name", "expected a string");
        }
    }
    auto address = j.find("template");
    bool placing = address != j.end();
    // A template's root is named after the template, whatever it places.
    bool templateRoot = paths_ == DormantTree::Paths::FromRoot && &parent == &holder_;
    std::string error;
    SceneObject* object = placing ? Place(*address, frame, error) : nullptr;
    bool placed = object != nullptr;
    if (placed) {
        if (name || templateRoot) object->SetName(name ? *name : defaultName);
    } else {
        bool namedAfterTemplate = placing && !name && !templateRoot && address->is_string();
        object = scene_.CreateObject(name                 ? *name
                                     : namedAfterTemplate ? address->get<std::string>()
                                                          : defaultName,
                                     parent.transform());
    }
    map_.Add(parent, *object);
    if (placed) map_.AddDescendants(*object);
    if (!error.empty()) Report(*object, ".template", error);

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (Known(key, OBJECT_KEYS) || (placing && Known(key, PLACED_KEYS))) continue;
        Report(*object, "." + key,
               key == "overrides" ? "only a placed template has overrides" : "unknown key");
    }
    ReadObjectKeys(j, *object);
    if (auto it = j.find("components"); it != j.end()) AddComponents(*it, *object);
    if (auto it = j.find("overrides"); it != j.end() && placed) ApplyOverrides(*it, *object);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            Report(*object, ".children", "expected a list");
        } else if (!it->empty() && frame.depth >= MAX_JSON_DEPTH) {
            tooDeep_ = true;
        } else {
            // Reversed on the stack, so that the first child is taken first.
            std::size_t first = frames_.size();
            for (const json& child : *it) frames_.push_back({&child, object, frame.depth + 1});
            std::reverse(frames_.begin() + static_cast<std::ptrdiff_t>(first), frames_.end());
        }
    }
    return object;
}

SceneObject* TreeBuilder::Place(const json& address, const Frame& frame, std::string& error) {
    if (!address.is_string()) {
        error = "expected the address of a template";
        return nullptr;
    }
    if (!context_.assets) {
        error = "a template can only be placed in content loaded by address";
        return nullptr;
    }
    std::string text = address.get<std::string>();
    std::shared_ptr<SceneObject> source;
    SharedAssetSlot<SceneObject> slot(text, source);
    error = context_.assets->Resolve(slot);
    if (!error.empty()) return nullptr;
    if (frame.depth - 1 + Height(*source) > MAX_JSON_DEPTH) {
        error = "'" + text + "' placed here nests objects deeper than " + std::to_string(MAX_JSON_DEPTH) +
                " levels";
        return nullptr;
    }
    if (std::find(placed_.begin(), placed_.end(), source) == placed_.end()) placed_.push_back(source);
    return Engine::Current().Instantiate(source.get(), frame.parent->transform(), true);
}

void TreeBuilder::ReadObjectKeys(const json& j, SceneObject& object) {
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string()) {
            object.SetTag(it->get<std::string>());
        } else {
            Report(object, ".tag", "expected a string");
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 31) {
            object.SetLayer(it->get<int>());
        } else {
            Report(object, ".layer", "expected a layer number 0..31");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean()) {
            // Dormant under the holder, so this runs no callback.
            object.SetActive(it->get<bool>());
        } else {
            Report(object, ".active", "expected a bool");
        }
    }
    if (auto it = j.find("transform"); it != j.end()) {
        FieldReadContext transform = context_;
        transform.where = PathOf(object) + ".transform";
        ReadFields(*it, *object.transform(), transform);
    }
}

void TreeBuilder::AddComponents(const json& list, SceneObject& object) {
    if (!list.is_array()) {
        Report(object, ".components", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string at = ".components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Report(object, at, "a component is an object with a type");
            continue;
        }
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        const ComponentType* type = ComponentTypes::Find(typeName);
        if (!type) {
            Report(object, at,
                   typeName == "Transform" ? "the transform is authored under \"transform\""
                                           : "unknown component type '" + typeName + "'");
            continue;
        }
        for (auto key = c.begin(); key != c.end(); ++key) {
            if (!Known(key.key(), COMPONENT_KEYS)) Report(object, at + "." + key.key(), "unknown key");
        }
        Component* component = type->add(object);
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                Report(object, at + ".enabled", "expected a bool");
            }
        }
        if (auto fields = c.find("fields"); fields != c.end())
            pending_.push_back({component, &*fields, typeName});
    }
}

void TreeBuilder::ApplyOverrides(const json& list, SceneObject& placed) {
    if (!list.is_array()) {
        Report(placed, ".overrides", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        std::string at = ".overrides[" + std::to_string(i) + "]";
        if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
            Report(placed, at, "an override is an object with a path and a type");
            continue;
        }
        for (auto key = o.begin(); key != o.end(); ++key) {
            if (!Known(key.key(), OVERRIDE_KEYS)) Report(placed, at + "." + key.key(), "unknown key");
        }
        std::string path;
        if (auto it = o.find("path"); it != o.end()) {
            if (!it->is_string()) {
                Report(placed, at + ".path", "expected a path");
                continue;
            }
            path = it->get<std::string>();
        }
        SceneObject* target = path.empty() ? &placed : map_.Find(placed, path);
        if (!target) {
            Report(placed, at + ".path", "no object at path '" + path + "' in the placed template");
            continue;
        }
        const std::string& typeName = o["type"].get_ref<const std::string&>();
        const ComponentType* type = ComponentTypes::Find(typeName);
        if (!type) {
            Report(placed, at + ".type", "unknown component type '" + typeName + "'");
            continue;
        }
        Component* component = FirstOfType(*target, type->type);
        if (!component) {
            Report(
                placed, at + ".type",
                (path.empty() ? "the placed root" : "the object at '" + path + "'") + " has no " + typeName);
            continue;
        }
        if (auto enabled = o.find("enabled"); enabled != o.end()) {
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                Report(placed, at + ".enabled", "expected a bool");
            }
        }
        if (auto fields = o.find("fields"); fields != o.end())
            pending_.push_back({component, &*fields, typeName});
    }
}

std::string TreeBuilder::PathOf(const SceneObject& object) const {
    std::vector<const std::string*> names;
    for (const SceneObject* o = &object; o && o != &holder_; o = o->parentObject())
        names.push_back(&o->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

void TreeBuilder::Report(const SceneObject& object, std::string_view field,
                         const std::string& message) const {
    context_.Report(PathOf(object) + std::string(field), message);
}

SceneObject* TreeBuilder::Find(std::string_view path) const {
    if (paths_ == DormantTree::Paths::FromRootName) return map_.Find(holder_, path);
    if (roots_.empty()) return nullptr;
    return path.empty() ? roots_.front() : map_.Find(*roots_.front(), path);
}

}  // namespace engine
