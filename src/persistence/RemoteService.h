#pragma once

#include "frame/IRemoteService.h"
#include "persistence/PublisherGameConfig.h"
#include "platform/engine/Component.h"

#include <memory>
#include <optional>

/// Waits for the publisher SDK, installs the four remote texts (shipped values where a text is
/// empty or unusable) for the whole run, then reports Inited.
class RemoteService final : public Platform::Component, public IRemoteService {
public:
    static inline RemoteService* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] const RemoteConfigData& ConfigData() const override;
    [[nodiscard]] const RemoteShopData& ShopData() const override;
    [[nodiscard]] const RemoteSpecialLevelsData& SpecialLevelsData() const override;
    [[nodiscard]] std::shared_ptr<const LevelsData> Levels() const override { return _remoteLevelsData; }
    [[nodiscard]] bool Inited() const override { return _inited; }
    /// The game configuration of the publisher SDK, asked for once and kept.
    const PublisherGameConfig& PublisherConfig();

private:
    Platform::Routine StartRoutine();

    bool _inited = false;
    std::optional<PublisherGameConfig> _publisherConfig;
    std::shared_ptr<const LevelsData> _remoteLevelsData;
};
