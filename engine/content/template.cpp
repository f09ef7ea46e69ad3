#include "engine/content/template.hpp"
#include "engine/reflect/json_fields.hpp"

namespace engine {

Template::Template(const std::string& address) : tree_(address, DormantTree::Paths::FromRoot) {}

std::shared_ptr<Template> Template::Read(const nlohmann::json& document, const std::string& address,
                                         const FieldReadContext& context) {
    if (!document.is_object()) {
        context.Report("", "a template holds one object");
        return nullptr;
    }
    auto loaded = std::make_shared<Template>(address);
    loaded->tree_.Build({&document}, address, context);
    return loaded;
}

std::shared_ptr<Object> Template::AsAsset(const std::shared_ptr<Template>& loaded) {
    if (!loaded || !loaded->root()) return nullptr;
    return std::shared_ptr<Object>(loaded, loaded->root());
}

}  // namespace engine
