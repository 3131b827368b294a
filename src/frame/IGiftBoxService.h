#pragma once

#include <functional>
#include <string>

namespace Norvo::Engine {

/// The gift box that hands out coin and item prizes.
class IGiftBoxService {
public:
    virtual ~IGiftBoxService() = default;

    /// Shows a coin prize; onCollectAction runs once it is taken.
    virtual void ShowGiftBox(int coins, std::function<void()> onCollectAction) = 0;
    /// Shows an item prize by item id.
    virtual void ShowGiftBox(const std::string& itemID, std::function<void()> onCollectAction) = 0;
};

} // namespace Norvo::Engine
