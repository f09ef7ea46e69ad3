#include "engine/ui/image.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool IMAGE_REGISTERED = ComponentTypes::Register<Image>("Image");
}

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f("sprite", sprite);
    f("type", type);
    f("fillMethod", fillMethod);
    f("preserveAspect", preserveAspect);
    float amount = fillAmount_;
    f("fillAmount", amount);
    SetFillAmount(amount);
}

}  // namespace engine
