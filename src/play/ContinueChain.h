#pragma once

#include "platform/engine/FieldCodec.h"

#include <functional>
#include <string>
#include <vector>

struct UnlockMechanicData;
namespace Norvo::Engine {
class IShopService;
}

/// The bonus steps between a won level and the next one: chest game, fortune wheel, shop offer, and
/// the announcement of the next level's new mechanic or location. Each bonus step comes back through
/// `again` when it closes; the chain ends with `next`, which loads the next level.
class ContinueChain {
public:
    using Action = std::function<void()>;

    ContinueChain(Action again, Action next) : _again(std::move(again)), _next(std::move(next)) {}

    /// Takes the first step that applies after the victory at level.
    void Continue(int level);

    /// The template the unlock box shows for a mechanic: its harmless variant while deadly objects
    /// only push.
    [[nodiscard]] static Platform::TemplateRef CheckForDeathAndReturn(const UnlockMechanicData& data);
    /// Up to three locked items to offer: one paid by advert if there is one, the rest paid in coins.
    /// Each is marked available, which is what makes the shop name the next one.
    [[nodiscard]] static std::vector<std::string> CollectOffer(Norvo::Engine::IShopService& shop);

private:
    bool OpenChestGame();
    bool OpenFortunaGame(int level);
    bool OpenOffer(int level);
    void AnnounceNextLevel(int level);
    /// A close action that goes on with the chain at most once, however often it is called.
    [[nodiscard]] Action AgainOnce() const;

    Action _again;
    Action _next;
};
