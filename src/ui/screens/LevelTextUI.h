#pragma once

#include "frame/GameEventsListener.h"
#include "platform/ui/Text.h"

#include <string>

/// A caption that reads "LEVEL 7" for the level being played, refreshed at every level start.
class LevelTextUI : public GameEventsListener {
public:
    Platform::Ref<Platform::UI::Text> _levelTextMesh; ///< Null: the text on this object.
    std::string _prefix = "LEVEL";

    void Awake() override;
    /// Writes the prefix and the current level number.
    void GameInitEvent() override;
};
