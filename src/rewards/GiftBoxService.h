#pragma once

#include "frame/IGiftBoxService.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"

class GiftBoxUI;

namespace Norvo::Engine {

/// Hands out a won prize on the gift screen, live in the gift render box: an item the player takes
/// with use-now (owned and equipped) or claim (owned only), or a coin gift when there is no item.
class GiftBoxService final : public Platform::Component, public IGiftBoxService {
public:
    static inline GiftBoxService* Instance = nullptr;

    /// Raised with useNow when the prize is taken; each prize hangs a one-shot handler on it.
    Multicast<bool> OnCollect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowGiftBox(int coins, std::function<void()> onCollectAction) override;
    void ShowGiftBox(const std::string& itemID, std::function<void()> onCollectAction) override;
    /// Stages the prize object and shows the gift screen.
    void ShowGiftBox(Platform::GameObject* object, bool isItem);
    /// The gift screen's buttons: the prize is taken.
    void OnCollectButton(bool useNow);
    /// The gift screen, once the UI has built it.
    [[nodiscard]] static GiftBoxUI* Screen();

private:
    /// Both button blocks wait a while before the one for this prize shows.
    Platform::Routine CollectButtonDelay(bool isItem);
    void BindScreen();

    bool _bound = false;
};

} // namespace Norvo::Engine
