#pragma once

#include "frame/IRenderBoxes.h"
#include "platform/engine/Component.h"
#include "visuals/RenderBoxStage.h"

namespace Platform {
class Animator;
class Camera;
} // namespace Platform

/// The gift box's off-screen stage: the won prize stands in an opening present and is rendered into
/// a square texture for the gift screen.
class GiftRenderBox final : public Platform::Component, public IGiftRenderBox {
public:
    static constexpr const char* SHOW_GIFT_ANIMATION = "Show";
    static inline GiftRenderBox* Instance = nullptr;

    Platform::Ref<Platform::Camera> _camera;            ///< Renders the stage; never by itself.
    int _textureSize = 256;                             ///< Width and height of the texture, pixels.
    Platform::Ref<Platform::GameObject> _spawnPoint;    ///< Where the prize is mounted.
    Platform::Ref<Platform::Animator> _giftBoxAnimator; ///< The present around the prize.
    bool _active = false;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] Platform::RenderTexture* Texture() const override { return _stage.Texture(); }
    [[nodiscard]] bool Active() const override { return _active; }
    /// Switching on plays the present's appearance.
    void SetActive(bool active) override;
    void Setup(Platform::GameObject* object) override;
    void Clear() override;

private:
    RenderBoxStage _stage;
};
