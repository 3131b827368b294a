#pragma once

#include "mechanics/EventKey.h"
#include "platform/engine/Component.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

/// A keyed event bus of the level: each key holds one chain of callbacks of one signature.
class EventManager final : public Platform::Component {
public:
    /// The most recently created bus; null once it is destroyed.
    static inline EventManager* eventInstance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Appends a callback to the key's chain; refused with an error when the chain holds
    /// callbacks of another signature. Returns an id for DelEvent, or 0 when refused.
    template <typename R, typename... A>
    int AddEvent(EventKey key, std::function<R(A...)> callBack) {
        static_assert(sizeof...(A) <= 3, "the bus carries at most three arguments");
        auto* chain = ChainFor<R, A...>(key, true);
        if (chain == nullptr) {
            return 0;
        }
        chain->push_back({++_nextId, std::move(callBack)});
        return _nextId;
    }
    /// Makes the callback the only one of the key's chain.
    template <typename R, typename... A>
    int AddSingleEvent(EventKey key, std::function<R(A...)> callBack) {
        if (auto* chain = ChainFor<R, A...>(key, true)) {
            chain->clear();
            chain->push_back({++_nextId, std::move(callBack)});
            return _nextId;
        }
        return 0;
    }
    /// Removes one callback by the id AddEvent gave.
    void DelEvent(EventKey key, int id);

    /// Calls the key's chain in the order it was built; a chain of another signature is not called.
    template <typename... A>
    void TriggerEvent(EventKey key, A... args) {
        if (auto* chain = ChainFor<void, A...>(key, false)) {
            const auto callbacks = *chain;
            for (const auto& entry : callbacks) {
                entry.Fn(args...);
            }
        }
    }
    /// Calls a chain with results; the last callback's result counts, R{} without callbacks.
    template <typename R, typename... A>
    R TriggerEventWithResult(EventKey key, A... args) {
        R result{};
        if (auto* chain = ChainFor<R, A...>(key, false)) {
            const auto callbacks = *chain;
            for (const auto& entry : callbacks) {
                result = entry.Fn(args...);
            }
        }
        return result;
    }

    /// Callbacks the key's chain holds.
    [[nodiscard]] int Count(EventKey key) const;

private:
    template <typename R, typename... A>
    struct Entry {
        int Id;
        std::function<R(A...)> Fn;
    };
    template <typename R, typename... A>
    using Chain = std::vector<Entry<R, A...>>;

    struct Slot {
        std::type_index Signature = typeid(void);
        std::string SignatureName;
        std::any Callbacks;
        std::function<void(int)> Remove;
        std::function<int()> Size;
    };

    /// The key's chain of this signature; null (with an error logged) when it holds another.
    template <typename R, typename... A>
    Chain<R, A...>* ChainFor(EventKey key, bool create) {
        using Sig = R(A...);
        auto found = eventDic.find(key);
        if (found == eventDic.end()) {
            if (!create) {
                return nullptr;
            }
            Slot slot{typeid(Sig), typeid(Sig).name(), Chain<R, A...>{}, {}, {}};
            found = eventDic.emplace(key, std::move(slot)).first;
            Slot& made = found->second;
            made.Remove = [&made](int id) {
                std::erase_if(*std::any_cast<Chain<R, A...>>(&made.Callbacks),
                              [id](const Entry<R, A...>& e) { return e.Id == id; });
            };
            made.Size = [&made] {
                return static_cast<int>(std::any_cast<Chain<R, A...>>(&made.Callbacks)->size());
            };
        }
        if (found->second.Signature != typeid(Sig)) {
            LogSignatureMismatch(key, found->second.SignatureName, typeid(Sig).name());
            return nullptr;
        }
        return std::any_cast<Chain<R, A...>>(&found->second.Callbacks);
    }
    static void LogSignatureMismatch(EventKey key, const std::string& held, const char* asked);

    std::map<EventKey, Slot> eventDic;
    int _nextId = 0;
};
