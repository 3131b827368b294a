#pragma once

#include "frame/ConfigContainer.h"
#include "frame/GameSettings.h"
#include "frame/UISettings.h"

class ShopConfig;
namespace Norvo::Remote {
class RemoteConfig;
}

/// The four configuration assets, each loaded by name on first use.
class Configs {
public:
    static inline ConfigContainer<GameSettings> Game{"GameSettings"};
    static inline ConfigContainer<ShopConfig> Shop{"ShopConfig"};
    static inline ConfigContainer<Norvo::Remote::RemoteConfig> Remote{"RemoteConfig"};
    static inline ConfigContainer<UISettings> UI{"UIConfig"};

    /// Forgets every loaded asset (tests that change the data folder).
    static void ResetAll() {
        Game.Reset();
        Shop.Reset();
        Remote.Reset();
        UI.Reset();
    }
};
