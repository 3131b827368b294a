#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

/// One stored pair of a SerializableDictionary.
template <typename TKey, typename TValue>
struct SerializableKeyValuePair {
    TKey Key{};
    TValue Value{};
    bool operator==(const SerializableKeyValuePair&) const = default;
};

/// A dictionary kept as an ordered list of pairs, so it is stored as a list and keeps its order.
template <typename TKey, typename TValue>
class SerializableDictionary {
public:
    using Pair = SerializableKeyValuePair<TKey, TValue>;

    SerializableDictionary() = default;
    /// Takes a stored list as it is; for a key that occurs twice the later pair wins.
    explicit SerializableDictionary(std::vector<Pair> pairs) : _list(std::move(pairs)) {}

    /// The value under the key; a missing key is an error.
    [[nodiscard]] const TValue& operator[](const TKey& key) const {
        const auto position = Find(key);
        if (!position) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return _list[*position].Value;
    }
    /// Replaces the value under the key, or appends a new pair.
    void Set(const TKey& key, TValue value) {
        if (const auto position = Find(key)) {
            _list[*position].Value = std::move(value);
            return;
        }
        _list.push_back({key, std::move(value)});
        Positions()[key] = _list.size() - 1;
    }
    /// The value under the key, or nothing.
    [[nodiscard]] bool TryGetValue(const TKey& key, TValue& value) const {
        if (const auto position = Find(key)) {
            value = _list[*position].Value;
            return true;
        }
        value = TValue{};
        return false;
    }
    /// A pointer to the stored value for changing it in place; null when absent.
    [[nodiscard]] TValue* Get(const TKey& key) {
        const auto position = Find(key);
        return position ? &_list[*position].Value : nullptr;
    }
    [[nodiscard]] bool ContainsKey(const TKey& key) const { return Find(key).has_value(); }
    [[nodiscard]] int Count() const { return static_cast<int>(_list.size()); }
    /// Appends a pair; a present key is an error.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            throw std::invalid_argument("An element with the same key already exists in the dictionary.");
        }
        _list.push_back({key, std::move(value)});
        Positions()[key] = _list.size() - 1;
    }
    /// Removes the key's pair; the later pairs move up by one.
    bool Remove(const TKey& key) {
        const auto position = Find(key);
        if (!position) {
            return false;
        }
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(*position));
        _positions.reset();
        return true;
    }
    [[nodiscard]] std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(_list.size());
        for (const Pair& pair : _list) {
            keys.push_back(pair.Key);
        }
        return keys;
    }
    [[nodiscard]] std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(_list.size());
        for (const Pair& pair : _list) {
            values.push_back(pair.Value);
        }
        return values;
    }
    /// The stored pairs in order.
    [[nodiscard]] const std::vector<Pair>& List() const { return _list; }
    [[nodiscard]] auto begin() const { return _list.begin(); }
    [[nodiscard]] auto end() const { return _list.end(); }

    bool operator==(const SerializableDictionary& other) const { return _list == other._list; }

private:
    [[nodiscard]] std::optional<std::size_t> Find(const TKey& key) const {
        const auto& positions = Positions();
        const auto found = positions.find(key);
        if (found == positions.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    // Built from the list on first use; the last occurrence of a key wins.
    std::map<TKey, std::size_t>& Positions() const {
        if (!_positions) {
            _positions.emplace();
            for (std::size_t i = 0; i < _list.size(); ++i) {
                (*_positions)[_list[i].Key] = i;
            }
        }
        return *_positions;
    }

    std::vector<Pair> _list;
    mutable std::optional<std::map<TKey, std::size_t>> _positions;
};
