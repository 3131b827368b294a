#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Norvo::Localisation {

/// The text id of its object; bound texts read it, and code that writes a formatted text looks its
/// format up by it.
class LocalisationId : public Platform::Component {
public:
    std::string Id;

    /// The current language's text for the id on the element's object; the authored text when the
    /// object has no id or the language no text for it.
    [[nodiscard]] static std::string TextFor(const Platform::Component& element, const std::string& authored);
};

} // namespace Norvo::Localisation
