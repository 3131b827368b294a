#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Button.h"

#include <functional>

/// A list of numbered buttons copied from a template button (child 0 of its parent).
class ListUI : public Platform::Component {
public:
    Platform::Event<int> OnSelected; ///< The index of the button that was clicked.

    using ItemCallback = std::function<void(int index, Platform::UI::Button& button)>;

    /// Removes the earlier copies, then adds count copies of the template numbered index + 1 upward;
    /// each click calls OnButtonClick with its index; callback (if any) fills each copy.
    void InitList(Platform::UI::Button& templateButton, int index, int count,
                  const ItemCallback& callback = {});
    /// Raises OnSelected.
    virtual void OnButtonClick(int index, Platform::UI::Button& button);

protected:
    ListUI() = default;
};
