#pragma once

#include "frame/ILocalisationService.h"
#include "platform/engine/Component.h"

/// The game's texts by id: the publisher's localized strings first, then the shipped texts of the
/// current language, then the text the element was authored with. Sets the language from the device
/// at every game init.
class LocalisationService final : public Platform::Component, public ILocalisationService {
public:
    /// The service of the services scene; null while there is none.
    static inline LocalisationService* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] std::string GetLocalizedValue(const std::string& id,
                                                const std::string& fallback) const override;
    [[nodiscard]] bool IsAsianFont() const override { return _isAsianFont; }

    /// Takes the device language (or the one asked for) before the scene's first screen shows.
    void GameInit();

private:
    bool _isAsianFont = false;
    int _initListener = -1;
};
