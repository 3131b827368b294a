#pragma once

/// Build indices of the fixed scene list; level scene k (0-based) is START_LEVEL_INDEX + k.
class EngineConstants {
public:
    static constexpr int BOOTSTRAP_LEVEL_INDEX = 0; ///< First scene of the application; holds the bootstrap.
    static constexpr int SPLASH_LEVEL_INDEX = 1;    ///< Splash screen with the progress bar.
    static constexpr int SERVICES_LEVEL_INDEX = 2;  ///< Every service component; never unloaded.
    static constexpr int UI_LEVEL_INDEX = 3;        ///< Every screen; never unloaded.
    static constexpr int MAIN_MENU_INDEX = 4;       ///< Title screen.
    static constexpr int END_SCREEN_INDEX = 5;      ///< Shown once every level has been played.
    static constexpr int SHOP_INDEX = 6;
    static constexpr int CHEST_GAME_INDEX = 7;
    static constexpr int FORTUNA_GAME_INDEX = 8;
    static constexpr int SURPRIZE_BOX_INDEX = 9;
    static constexpr int LIGHT_LOCATION_INDEX = 10;  ///< 3D backdrop of the light colour scheme.
    static constexpr int PURPLE_LOCATION_INDEX = 11; ///< 3D backdrop of the purple colour scheme.
    static constexpr int BLUE_LOCATION_INDEX = 12;   ///< 3D backdrop of the blue colour scheme.
    static constexpr int BIEGE_LOCATION_INDEX = 13;  ///< 3D backdrop of the beige colour scheme.
    static constexpr int START_LEVEL_INDEX = 14;     ///< First level scene; every later scene is a level.

    /// Number of level scenes in a scene list of sceneCount scenes (never negative).
    static constexpr int LevelSceneCount(int sceneCount) {
        return sceneCount > START_LEVEL_INDEX ? sceneCount - START_LEVEL_INDEX : 0;
    }
};
