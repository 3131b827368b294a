#pragma once

#include <string>

/// Texts by id from the publisher's localized strings.
class ILocalisationService {
public:
    virtual ~ILocalisationService() = default;

    /// The localised text of id, or fallback when there is none.
    [[nodiscard]] virtual std::string GetLocalizedValue(const std::string& id,
                                                        const std::string& fallback) const = 0;
    /// Whether texts use the Asian font.
    [[nodiscard]] virtual bool IsAsianFont() const = 0;
};
