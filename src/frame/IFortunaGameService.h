#pragma once

#include <functional>

namespace Norvo::Engine {

/// The fortune wheel bonus game.
class IFortunaGameService {
public:
    virtual ~IFortunaGameService() = default;

    /// Opens the wheel; onCloseAction runs once it has closed.
    virtual void OpenFortunaGame(std::function<void()> onCloseAction) = 0;
};

} // namespace Norvo::Engine
