#pragma once

#include "platform/engine/Result.h"
#include "platform/render/PropertySet.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

/// A shader and the values of its properties; shared by every renderer that names it in data.
class Material {
public:
    explicit Material(std::string shader = "Lit");

    /// The shared material "materials/<name>.json" of the data folder, loaded once.
    [[nodiscard]] static Result<std::shared_ptr<Material>> Load(const std::string& name);
    /// A material from its data form; `where` names it in messages.
    [[nodiscard]] static Result<std::shared_ptr<Material>> FromJson(const nlohmann::json& json,
                                                                    const std::string& where);
    /// Forgets loaded materials (tests that change data folders).
    static void ClearCache();

    /// A copy to change without touching the original (a renderer's own material).
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    [[nodiscard]] const std::string& ShaderName() const { return _shader; }
    /// The shader's catalogue entry; never null (an unknown name falls back to Unlit on load).
    [[nodiscard]] const ShaderInfo& Info() const { return *_info; }
    void SetShader(const std::string& shader);

    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    void SetColour(std::string_view name, glm::vec4 value) { _values.SetColour(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        _values.SetTexture(name, std::move(value));
    }
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetColour(int id, glm::vec4 value) { _values.SetColour(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> value) { _values.SetTexture(id, std::move(value)); }
    /// The material's value, else the shader's default, else 0.
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] glm::vec4 GetColour(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// True when the material sets it or its shader declares it.
    [[nodiscard]] bool HasProperty(std::string_view name) const;
    /// Name of the shader's property at a declaration index ("" past the end).
    [[nodiscard]] std::string PropertyNameAt(int index) const;
    [[nodiscard]] const PropertySet& Values() const { return _values; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    [[nodiscard]] const std::vector<std::string>& Keywords() const { return _keywords; }

    std::string Name;
    int Queue = QUEUE_GEOMETRY;
    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    bool ZWrite = true;

private:
    std::string _shader;
    const ShaderInfo* _info = nullptr;
    PropertySet _values;
    std::vector<std::string> _keywords;
};

} // namespace Platform
