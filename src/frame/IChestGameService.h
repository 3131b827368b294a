#pragma once

#include "frame/Multicast.h"

#include <functional>

class PlayerController;

namespace Norvo::Engine {

/// The chest bonus game.
class IChestGameService {
public:
    virtual ~IChestGameService() = default;

    /// Opens the chest game; onCloseAction runs once it has closed.
    virtual void OpenChestGame(std::function<void()> onCloseAction) = 0;
    /// The player character of the chest room, if spawned.
    [[nodiscard]] virtual PlayerController* Player() const = 0;
    /// Raised with the new player character each time it spawns.
    virtual Multicast<PlayerController*>& PlayerSpawned() = 0;
};

} // namespace Norvo::Engine
