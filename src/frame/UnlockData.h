#pragma once

#include "frame/ConfigReader.h"
#include "frame/LocationType.h"
#include "frame/MechanicType.h"

#include <glm/vec4.hpp>
#include <string>

template <>
struct ConfigEnumNames<MechanicType> {
    static std::span<const std::string_view> Names() { return MECHANIC_TYPE_NAMES; }
};
template <>
struct ConfigEnumNames<LocationType> {
    static std::span<const std::string_view> Names() { return LOCATION_TYPE_NAMES; }
};

/// A level mechanic that the unlock box can announce.
struct UnlockMechanicData {
    MechanicType Type = MechanicType::None; ///< The lookup key.
    std::string Name;                       ///< Title when the localisation has none.
    std::string LocalizationID;             ///< Localisation key of the title.
    Platform::AssetPath Icon;               ///< Sprite on the roadmap stage that introduces it.
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::TemplateRef Template;        ///< Model revealed in the box.
    Platform::TemplateRef NoDeathTemplate; ///< Revealed instead when deadly contacts only push.

    static void ReadConfig(ConfigReader& reader, UnlockMechanicData& data) {
        reader.Read("Type", data.Type);
        reader.Read("Name", data.Name);
        reader.Read("LocalizationID", data.LocalizationID);
        reader.Read("Icon", data.Icon);
        reader.Read("Color", data.Color);
        reader.Read("Template", data.Template);
        reader.Read("NoDeathTemplate", data.NoDeathTemplate);
    }
};

/// A location that the unlock box can announce.
struct UnlockLocationData {
    LocationType Type = LocationType::None; ///< The lookup key.
    std::string Name;                       ///< Title when the localisation has none.
    std::string LocalizationID;             ///< Localisation key of the title.
    std::string Animation;                  ///< Colour animation the companion plays there.
    Platform::AssetPath Background;         ///< Backdrop sprite of the location's levels.
    Platform::TemplateRef Template;         ///< Model revealed in the box.

    static void ReadConfig(ConfigReader& reader, UnlockLocationData& data) {
        reader.Read("Type", data.Type);
        reader.Read("Name", data.Name);
        reader.Read("LocalizationID", data.LocalizationID);
        reader.Read("Animation", data.Animation);
        reader.Read("Background", data.Background);
        reader.Read("Template", data.Template);
    }
};
