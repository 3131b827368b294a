#pragma once

#include "localisation/LocalisationTextMesh.h"

#include <string>

namespace Norvo::Localisation {

/// Like LocalisationTextMesh, with a value written into the text's "{0}".
class LocalisationTextMeshValue : public LocalisationTextMesh {
public:
    std::string _value;

    /// Stores the value and shows the text with it.
    void SetValue(std::string value);

protected:
    /// The text formatted with the value; a text whose format is broken is shown unformatted.
    [[nodiscard]] std::string Shown(const std::string& text) const override;
};

} // namespace Norvo::Localisation
