#pragma once

#include "platform/render/Models.h"
#include "platform/render/Renderer.h"

namespace Platform {

/// A textured quad in the object's XY plane, facing -Z; sized by the picture and PixelsPerUnit.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Texture> Sprite;
    float PixelsPerUnit = 100.0f;
    bool FlipX = false;
    bool FlipY = false;

    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;
    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const override { return Sprite; }
    [[nodiscard]] std::shared_ptr<Material> DefaultMaterial() const override;

private:
    mutable std::shared_ptr<Mesh> _quad;
    mutable glm::vec4 _built{-1.0f}; ///< Width, height, flips the quad was built for.
};

/// Text in the world (coin counts on wheel slots). Drawn once a rasterizer is installed
/// (the UI toolkit's font renderer); without one it keeps its text and draws nothing.
class WorldText final : public Renderer {
public:
    /// Turns text into a picture; installed by whoever owns fonts.
    using RasterizerFunction = std::function<std::shared_ptr<Texture>(const WorldText&)>;
    static inline RasterizerFunction Rasterizer;

    std::string Text;
    std::string Font;            ///< Font name for the rasterizer ("" its default).
    int FontSize = 48;           ///< Pixels per line in the rasterized picture.
    float CharacterSize = 0.25f; ///< World height of one line.

    void SetText(std::string text) { Text = std::move(text); }

    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;
    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const override;
    [[nodiscard]] std::shared_ptr<Material> DefaultMaterial() const override;

private:
    void Refresh() const;
    mutable std::string _rasterized;
    mutable bool _hasPicture = false;
    mutable std::shared_ptr<Texture> _picture;
    mutable std::shared_ptr<Mesh> _quad;
};

} // namespace Platform
