#pragma once

#include "platform/engine/Component.h"

#include <string>

/// Base of every screen: built once from its template, then shown and hidden.
class BaseUI : public Platform::Component {
public:
    /// Shows (activates) or hides (deactivates) the screen's object.
    virtual void SetActive(bool active) { GetGameObject().SetActive(active); }
    /// Whether the screen's own object is active.
    [[nodiscard]] virtual bool ActiveSelf() const { return GetGameObject().ActiveSelf(); }
    /// Whether the hide-all reset hides this screen (false: the reset shows it).
    [[nodiscard]] virtual bool DeactivateOnInit() const { return true; }

protected:
    BaseUI() = default;
};

/// Base record of list item data: the item's key.
struct BaseListData {
    std::string Id;
};
