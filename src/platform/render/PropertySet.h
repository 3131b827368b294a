/*
 * Stores shader values as pairs of id and variant. The overloads that take a name turn it into an
 * id with Shader::PropertyToID and call the id version, and all writes end in Set, which keeps
 * each id unique. MaterialPropertyBlock adds no storage, just getters by name.
 */
#pragma once

#include "platform/render/Shader.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// Shader property values by id; the storage behind materials and property blocks.
class PropertySet {
public:
    void SetFloat(int id, float value) { Set(id, value); }
    void SetColour(int id, glm::vec4 value) { Set(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColour(std::string_view name, glm::vec4 value) { SetColour(Shader::PropertyToID(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }

    // Null when the id is absent. The pointer leads into the vector, so a later Set, Remove or
    // Clear can leave it dangling; use it before changing the set.
    [[nodiscard]] const MaterialValue* Find(int id) const;
    [[nodiscard]] bool Has(int id) const { return Find(id) != nullptr; }
    [[nodiscard]] bool Has(std::string_view name) const { return Has(Shader::PropertyToID(name)); }
    [[nodiscard]] std::optional<float> Float(int id) const;
    [[nodiscard]] std::optional<glm::vec4> Colour(int id) const;
    [[nodiscard]] std::shared_ptr<Texture> TextureValue(int id) const;
    void Remove(int id);
    void Clear() { _values.clear(); }
    [[nodiscard]] bool Empty() const { return _values.empty(); }
    // Entries in the order their ids were first set; a reference to the live storage, not a copy.
    [[nodiscard]] const std::vector<std::pair<int, MaterialValue>>& Values() const { return _values; }
    void Set(int id, MaterialValue value);

private:
    // At most one entry per id, which lets Find stop at the first match.
    std::vector<std::pair<int, MaterialValue>> _values;
};

/// Per-renderer overrides of material properties; the shared material stays untouched.
class MaterialPropertyBlock : public PropertySet {
public:
    // Empty when the property is absent or holds another type, so a caller can fall back to
    // another source.
    [[nodiscard]] std::optional<float> GetFloat(std::string_view name) const {
        return Float(Shader::PropertyToID(name));
    }
    [[nodiscard]] std::optional<glm::vec4> GetColour(std::string_view name) const {
        return Colour(Shader::PropertyToID(name));
    }
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return TextureValue(Shader::PropertyToID(name));
    }
    [[nodiscard]] bool IsEmpty() const { return Empty(); }
};

} // namespace Platform
