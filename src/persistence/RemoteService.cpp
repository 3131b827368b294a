/*
 * Connects the publisher SDK to the installer during start-up. Awake makes the service reachable,
 * Start launches a routine that waits for the SDK, and that routine installs the texts into the
 * shared asset. The getters read from that asset, while the level order is kept in the service
 * itself.
 */
#include "persistence/RemoteService.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "persistence/RemoteInstaller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/sdk/IPublisherSdk.h"

REGISTER_COMPONENT(RemoteService);

namespace {

// The null test comes first because there may be no current SDK yet while the routine is waiting.
bool PublisherReady() {
    Platform::IPublisherSdk* sdk = Platform::IPublisherSdk::Current();
    return sdk != nullptr && sdk->IsInitialized();
}

} // namespace

void RemoteService::Awake() {
    Instance = this;
    Services::Register<IRemoteService>(this);
}

void RemoteService::Start() {
    Component::StartRoutine(StartRoutine());
}

void RemoteService::OnDestroy() {
    // Cleared only if it still points here, so a newer instance that has taken over stays
    // registered.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IRemoteService>(this);
}

// Looks up the asset on each call, so it gives shipped values before the install and the installed
// ones afterwards.
const RemoteConfigData& RemoteService::ConfigData() const {
    return Configs::Remote.Get().Data;
}
const RemoteShopData& RemoteService::ShopData() const {
    return Configs::Remote.Get().ShopData;
}
const RemoteSpecialLevelsData& RemoteService::SpecialLevelsData() const {
    return Configs::Remote.Get().SpecialLevelsData;
}

// The first call needs a current SDK; StartRoutine meets this by waiting before it asks.
const PublisherGameConfig& RemoteService::PublisherConfig() {
    if (!_publisherConfig) {
        const Platform::PublisherTexts texts = Platform::IPublisherSdk::Current()->GetGameConfig();
        _publisherConfig = PublisherGameConfig{texts.RemoteConfigData, texts.RemoteShopData,
                                               texts.OrderOfLevels, texts.RemoteSpecialLevels};
    }
    return *_publisherConfig;
}

Platform::Routine RemoteService::StartRoutine() {
    co_await Platform::WaitUntil(&PublisherReady);
    Debug::Log("Icoming config/" + PublisherConfig().ToJson().dump());
    Debug::Log(Platform::IPublisherSdk::Current()->GetRawRemoteConfig());
    const int sceneCount = Platform::Engine::Current()->Scenes().SceneCountInBuildSettings();
    // Level scenes follow the other scenes in the build: 12 scenes with a start index of 2 would
    // give 10. Fewer scenes than the index give 0.
    const Norvo::Remote::RemoteInstallRules rules{
        .LevelSceneCount = std::max(0, sceneCount - EngineConstants::START_LEVEL_INDEX)};
    _remoteLevelsData =
        Norvo::Remote::RemoteInstaller::Install(PublisherConfig(), Configs::Remote.Get(), rules);
    // Set last, so whoever sees Inited as true also finds Levels filled; until the install it is a
    // null pointer.
    _inited = true;
}
