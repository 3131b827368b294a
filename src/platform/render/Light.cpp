/*
 * Keeps a list of enabled lights in the order they were enabled, and registers the light's data
 * fields. The list holds plain pointers, so a light must be disabled before it is destroyed.
 */
#include "platform/render/Light.h"

#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> all;
    return all;
}
} // namespace

// When the front light is disabled the next one takes over; enabled again, it joins at the back.
Light* Light::Main() {
    return EnabledLights().empty() ? nullptr : EnabledLights().front();
}
void Light::OnEnable() {
    EnabledLights().push_back(this);
}
void Light::OnDisable() {
    std::erase(EnabledLights(), this);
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
