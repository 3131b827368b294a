/*
 * Puts a stored value into the localised text; because UpdateText calls Shown on each refresh, the
 * value is kept when the language changes.
 */
#include "localisation/LocalisationTextMeshValue.h"

#include "platform/engine/TypeRegistry.h"

#include <fmt/format.h>

namespace Norvo::Localisation {

void LocalisationTextMeshValue::SetValue(std::string value) {
    _value = std::move(value);
    UpdateText();
}

// "Level {0}" with the value "7" gives "Level 7"; "Level {1}" asks for an argument that is not
// passed, throws and is shown as it stands.
std::string LocalisationTextMeshValue::Shown(const std::string& text) const {
    try {
        return fmt::format(fmt::runtime(text), _value);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace Norvo::Localisation

using Norvo::Localisation::LocalisationTextMesh;
using Norvo::Localisation::LocalisationTextMeshValue;

REFLECT_COMPONENT(LocalisationTextMeshValue) {
    type.Base<LocalisationTextMesh>()
        .Field("_value", &LocalisationTextMeshValue::_value)
        .Operation("SetValue", &LocalisationTextMeshValue::SetValue);
}
