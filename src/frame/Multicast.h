#pragma once

#include "platform/engine/Object.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

/// An ordered list of handlers raised one after another in subscription order.
/// Every change builds a new list and swaps it in, so handlers may subscribe or unsubscribe
/// while a raise is running without disturbing that raise.
template <typename... A>
class Multicast {
public:
    using Handler = std::function<void(A...)>;

    /// Appends a handler; the id removes exactly this subscription again.
    int Add(Handler handler) { return Append(std::move(handler), {}, false); }

    /// Appends a handler that detaches itself just before its first call.
    int AddOnce(Handler handler) { return Append(std::move(handler), {}, true); }

    /// Appends target->method. A target that is an engine object is skipped once it is destroyed.
    template <typename T, typename M>
    int Add(T* target, M method) {
        return Append(Bind(target, method), KeyOf(target, method), false);
    }

    /// Removes the subscription with this id; unknown ids are ignored.
    void Remove(int id) {
        Change([id](std::vector<Entry>& entries) {
            std::erase_if(entries, [id](const Entry& entry) { return entry.Id == id; });
        });
    }

    /// Removes the last subscription of target->method, if there is one.
    template <typename T, typename M>
    void Remove(T* target, M method) {
        const Key key = KeyOf(target, method);
        Change([&key](std::vector<Entry>& entries) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->Identity.Same(key)) {
                    entries.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    /// Calls every handler subscribed when the raise began; a no-op without handlers.
    void Invoke(A... args) {
        const std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (entry.Once) {
                if (!Contains(entry.Id)) {
                    continue; // ran in a nested raise or was removed: a one-shot never runs twice
                }
                Remove(entry.Id);
            }
            entry.Fn(args...);
        }
    }

    [[nodiscard]] int Count() const { return _entries ? static_cast<int>(_entries->size()) : 0; }
    /// Forgets every handler (shutdown and tests).
    void Clear() { _entries.reset(); }

private:
    /// Who a member subscription belongs to: target object plus the operation's bytes.
    struct Key {
        const void* Target = nullptr;
        std::type_index Type = typeid(void);
        std::array<std::byte, 2 * sizeof(void*)> Op{};
        [[nodiscard]] bool Same(const Key& other) const {
            return Target != nullptr && Target == other.Target && Type == other.Type && Op == other.Op;
        }
    };
    struct Entry {
        int Id = 0;
        Handler Fn;
        Key Identity;
        bool Once = false;
    };

    template <typename T, typename M>
    static Key KeyOf(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(Key::Op), "operation pointer does not fit the key");
        Key key{target, typeid(M), {}};
        std::memcpy(key.Op.data(), &method, sizeof(M));
        return key;
    }

    template <typename T, typename M>
    static Handler Bind(T* target, M method) {
        if constexpr (std::is_base_of_v<Platform::Object, T>) {
            // A component destroyed during a raise must not be called by the rest of that raise.
            std::shared_ptr<Platform::Object*> cell =
                static_cast<const Platform::Object*>(target)->LifeCell();
            return [cell, target, method](A... args) {
                if (*cell != nullptr) {
                    (target->*method)(args...);
                }
            };
        } else {
            return [target, method](A... args) { (target->*method)(args...); };
        }
    }

    int Append(Handler handler, Key key, bool once) {
        const int id = ++_nextId;
        Change([&](std::vector<Entry>& entries) { entries.push_back({id, std::move(handler), key, once}); });
        return id;
    }

    template <typename F>
    void Change(F&& change) {
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                             : std::make_shared<std::vector<Entry>>();
        change(*next);
        _entries = std::move(next);
    }

    [[nodiscard]] bool Contains(int id) const {
        if (!_entries) {
            return false;
        }
        for (const Entry& entry : *_entries) {
            if (entry.Id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
    int _nextId = 0;
};
