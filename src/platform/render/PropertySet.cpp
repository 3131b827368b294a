/*
 * Keeps the values in a plain vector searched from the front, so a lookup takes time in proportion
 * to the number of entries. Set and the typed getters match on the id alone, and a getter then
 * checks the stored type.
 */
#include "platform/render/PropertySet.h"

#include <algorithm>

namespace Platform {

void PropertySet::Set(int id, MaterialValue value) {
    for (auto& [key, stored] : _values) {
        if (key == id) {
            // Replaces the value in its old place; the new one may be of another type.
            stored = std::move(value);
            return;
        }
    }
    _values.emplace_back(id, std::move(value));
}

const MaterialValue* PropertySet::Find(int id) const {
    for (const auto& [key, stored] : _values) {
        if (key == id) {
            return &stored;
        }
    }
    return nullptr;
}

std::optional<float> PropertySet::Float(int id) const {
    const MaterialValue* value = Find(id);
    // A value of another type counts as missing and is not converted.
    if (value != nullptr && std::holds_alternative<float>(*value)) {
        return std::get<float>(*value);
    }
    return std::nullopt;
}

std::optional<glm::vec4> PropertySet::Colour(int id) const {
    const MaterialValue* value = Find(id);
    if (value != nullptr && std::holds_alternative<glm::vec4>(*value)) {
        return std::get<glm::vec4>(*value);
    }
    return std::nullopt;
}

std::shared_ptr<Texture> PropertySet::TextureValue(int id) const {
    const MaterialValue* value = Find(id);
    if (value != nullptr && std::holds_alternative<std::shared_ptr<Texture>>(*value)) {
        return std::get<std::shared_ptr<Texture>>(*value);
    }
    // A stored null texture gives the same result; Has tells the two apart.
    return nullptr;
}

void PropertySet::Remove(int id) {
    std::erase_if(_values, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Platform
