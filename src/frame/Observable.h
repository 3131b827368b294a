#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Norvo::Utils {

/// A value that tells its listeners when it really changes.
template <typename T>
class Observable {
public:
    using UpdatedListener = std::function<void(const T&)>;
    using ChangedListener = std::function<void(const T& newValue, const T& oldValue)>;

    /// Stores the first value; nobody is told.
    explicit Observable(T defaultValue) : _value(std::move(defaultValue)) {}
    virtual ~Observable() = default;

    [[nodiscard]] const T& Value() const { return _value; }
    /// Stores the value and raises OnUpdated(new) then OnChanged(new, old), unless it is equal to the current
    /// one.
    virtual void SetValue(T value) {
        if (value == _value) {
            return;
        }
        T old = std::exchange(_value, std::move(value));
        const auto updated = _updated;
        for (const auto& entry : updated) {
            entry.second(_value);
        }
        const auto changed = _changed;
        for (const auto& entry : changed) {
            entry.second(_value, old);
        }
    }
    /// Stores the value without comparing and without telling anyone.
    void SetSilent(T value) { _value = std::move(value); }

    operator const T&() const { return _value; }

    /// Subscribes to the new value; the id unsubscribes.
    int AddUpdatedListener(UpdatedListener listener) {
        _updated.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void RemoveUpdatedListener(int id) {
        std::erase_if(_updated, [id](const auto& entry) { return entry.first == id; });
    }
    /// Subscribes to the new and the old value; the id unsubscribes.
    int AddChangedListener(ChangedListener listener) {
        _changed.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void RemoveChangedListener(int id) {
        std::erase_if(_changed, [id](const auto& entry) { return entry.first == id; });
    }

private:
    std::vector<std::pair<int, UpdatedListener>> _updated;
    std::vector<std::pair<int, ChangedListener>> _changed;
    T _value;
    int _nextId = 0;
};

} // namespace Norvo::Utils
