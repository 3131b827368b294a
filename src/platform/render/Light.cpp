#include "platform/render/Light.h"

#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
} // namespace

Light* Light::Main() {
    return Registry().empty() ? nullptr : Registry().front();
}
void Light::OnEnable() {
    Registry().push_back(this);
}
void Light::OnDisable() {
    std::erase(Registry(), this);
}

REFLECT_COMPONENT(Light) {
    RegisterEnumNames<LightShadows>(
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    type.Field("Colour", &Light::Colour)
        .Field("Intensity", &Light::Intensity)
        .Field("Shadows", &Light::Shadows)
        .Field("ShadowStrength", &Light::ShadowStrength)
        .Field("ShadowBias", &Light::ShadowBias)
        .Field("ShadowDistance", &Light::ShadowDistance);
}

} // namespace Platform
