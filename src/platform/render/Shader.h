#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

class Texture;

/// A value a material or property block gives a shader property.
using MaterialValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

enum class PropertyType { Float, Colour, Texture };
enum class BlendMode { Opaque, Alpha, Additive, Multiply };
enum class CullMode { Back, Front, Off };

/// Draw order bands: lower queues draw first; transparent queues draw back to front.
enum RenderQueue : int {
    QUEUE_BACKGROUND = 1000,
    QUEUE_GEOMETRY = 2000,
    QUEUE_TRANSPARENT = 3000,
    QUEUE_OVERLAY = 4000
};

/// One property a shader reads, with the value used when nothing sets it.
struct ShaderProperty {
    std::string Name;
    int Id = 0;
    PropertyType Type = PropertyType::Float;
    MaterialValue Default;
};

/// What the game knows of a shader: its properties in declaration order, keywords and passes.
struct ShaderInfo {
    std::string Name;
    std::vector<ShaderProperty> Properties;
    std::vector<std::string> Keywords; ///< Keywords that select a variant of this shader.
    int PassCount = 1;
    BlendMode Blend = BlendMode::Opaque;
    int Queue = QUEUE_GEOMETRY;
    bool Lit = false;

    [[nodiscard]] const ShaderProperty* Find(int id) const;
};

/// The shader catalogue, property ids and global keywords.
class Shader {
public:
    /// A stable small number for a property name; cheaper than the name in per-frame code.
    static int PropertyToID(std::string_view name);
    static const std::string& IdToName(int id);

    /// The built-in shader of that name ("Lit", "Unlit", "Sprite", "Particle", "Water", "UI", "Blit",
    /// "ColourGrading", "Blur"), or null.
    static const ShaderInfo* Find(std::string_view name);
    static const std::vector<ShaderInfo>& All();

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);
    [[nodiscard]] static const std::vector<std::string>& GlobalKeywords();
    /// Grows whenever a global keyword changes (renderers cache their variant choice on it).
    [[nodiscard]] static std::uint64_t KeywordVersion();
};

} // namespace Platform
