#pragma once

#include <memory>

struct RemoteConfigData;
struct RemoteShopData;
struct RemoteSpecialLevelsData;
struct LevelsData;

/// The remote configuration once it has been read (shipped values where the remote ones were unusable).
class IRemoteService {
public:
    virtual ~IRemoteService() = default;

    [[nodiscard]] virtual const RemoteConfigData& ConfigData() const = 0;
    [[nodiscard]] virtual const RemoteShopData& ShopData() const = 0;
    [[nodiscard]] virtual const RemoteSpecialLevelsData& SpecialLevelsData() const = 0;
    /// The level order in use; null until Inited.
    [[nodiscard]] virtual std::shared_ptr<const LevelsData> Levels() const = 0;
    /// True once the remote configuration has been read.
    [[nodiscard]] virtual bool Inited() const = 0;
};
