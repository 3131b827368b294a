#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"

#include <functional>
#include <optional>
#include <vector>

namespace Platform {

/// One authored call of an event list: an operation on a target, with a fixed argument or the event's own.
struct PersistentCall {
    /// Takes the event's own argument (ignored when the call has a fixed one); does nothing once
    /// its target is destroyed.
    std::function<void(const EventArg&)> Call;
};

/// Builds a persistent call from its data entry {"target", "call": "Type.Operation", "arg"}.
/// eventArg is the kind of argument the event itself passes.
PersistentCall ReadPersistentCall(const nlohmann::json& entry, ArgKind eventArg, LoadContext& context);

/// An event with authored calls (from data) and listeners added in code. Authored calls run first,
/// then listeners in the order they were added; either may change the lists while it runs.
template <typename... A>
requires(sizeof...(A) <= 1) class Event {
public:
    using Listener = std::function<void(A...)>;

    /// Adds a listener; the id removes it again.
    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.Id == id; });
    }
    /// Removes the listeners added in code; authored calls stay.
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(_listeners.size()); }
    [[nodiscard]] int PersistentCount() const { return static_cast<int>(_persistent.size()); }
    void AddPersistent(PersistentCall call) { _persistent.push_back(std::move(call)); }

    void Invoke(A... args) const {
        const auto persistent = _persistent;
        for (const PersistentCall& call : persistent) {
            if constexpr (sizeof...(A) == 1) {
                call.Call(ToEventArg(args...));
            } else {
                call.Call(EventArg());
            }
        }
        const auto listeners = _listeners;
        for (const Entry& entry : listeners) {
            entry.Fn(args...);
        }
    }

private:
    struct Entry {
        int Id;
        Listener Fn;
    };
    std::vector<PersistentCall> _persistent;
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

template <typename... A>
struct FieldCodec<Event<A...>> {
    static void Read(const nlohmann::json& value, Event<A...>& out, LoadContext& context) {
        if (!value.is_array()) {
            FailType(value, "an array of calls", context);
        }
        ArgKind eventArg = ArgKind::None;
        if constexpr (sizeof...(A) == 1) {
            eventArg = ArgKindOf<std::tuple_element_t<0, std::tuple<A...>>>();
        }
        for (const auto& entry : value) {
            out.AddPersistent(ReadPersistentCall(entry, eventArg, context));
        }
    }
};

} // namespace Platform
