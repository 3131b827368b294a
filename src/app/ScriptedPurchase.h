#pragma once

#include <string>

namespace Skewer {

/// One shop item that an autoplay run buys through the shop as soon as it can pay for it, so a run can
/// show a level played in a bought skin.
class ScriptedPurchase {
public:
    /// itemName: the catalogue item's name ("Chilli"); empty buys nothing.
    explicit ScriptedPurchase(std::string itemName) : _itemName(std::move(itemName)) {}

    /// Whether there is still something to buy.
    [[nodiscard]] bool Pending() const { return !_itemName.empty() && !_done; }
    /// Tries the purchase now; the line to print when something happened or cannot happen, else "".
    std::string TryNow();

private:
    std::string _itemName;
    bool _done = false;
};

/// Template name of the player character in the loaded scenes; "" when none or placed by the level.
[[nodiscard]] std::string PlayerTemplateName();

} // namespace Skewer
