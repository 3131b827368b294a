#pragma once

namespace Norvo::Localisation {

/// Where the localisation resources live in the data folder.
struct LocalisationConstants {
    static constexpr const char* ADD_COMPONENT_PATH = "Norvo/Localisation/";
    static constexpr const char* RESOURCES_ROOT_PATH = "Norvo/Localisation/";
    static constexpr const char* RESOURCES_DATA_PATH = "Norvo/Localisation/Data/";
    static constexpr const char* IDS_ASSET = "Localisation Ids";
    static constexpr const char* FONTS_ASSET = "Localisation Fonts";
};

} // namespace Norvo::Localisation
