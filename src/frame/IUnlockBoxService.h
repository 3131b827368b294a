#pragma once

#include "platform/engine/FieldCodec.h"

#include <functional>
#include <string>

/// What an unlock box announces.
enum class UnlockBoxItem { Mechanic = 0, Location = 1 };

namespace Norvo::Engine {

/// Announces a newly available mechanic or location.
class IUnlockBoxService {
public:
    virtual ~IUnlockBoxService() = default;

    /// Reveals itemObject (a template) with its already localised name; onCollectAction runs after
    /// collecting.
    virtual void ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                               const std::string& name, std::function<void()> onCollectAction) = 0;
};

} // namespace Norvo::Engine
