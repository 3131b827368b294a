#pragma once

#include "frame/ConfigReader.h"

#include <glm/vec4.hpp>

/// Templates and colours of the menus ("config/UIConfig").
struct UISettings {
    Platform::TemplateRef LevelRowTemplate; ///< One row of the level-select menu.
    glm::vec4 ButtonOnColor{0.0f};          ///< Background of a toggle button that is on.
    glm::vec4 ButtonOffColor{0.0f};         ///< Background of a toggle that is off, and of a locked level.
    glm::vec4 LevelButtonActiveColor{0.0f}; ///< Background of a playable level not yet completed.

    static void ReadConfig(ConfigReader& reader, UISettings& settings) {
        reader.Read("LevelRowTemplate", settings.LevelRowTemplate);
        reader.Read("ButtonOnColor", settings.ButtonOnColor);
        reader.Read("ButtonOffColor", settings.ButtonOffColor);
        reader.Read("LevelButtonActiveColor", settings.LevelButtonActiveColor);
    }
};
