#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Platform {
class ParticleSystem;
}

/// A trail effect known by its identifier text, so a zone can name a template and the sausage
/// play its own copy.
class TrailGUID final : public Platform::Component {
public:
    std::string _guid;

    [[nodiscard]] const std::string& GUID() const { return _guid; }
    /// Starts the effect and its child effects.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    void Awake() override;

private:
    Platform::Ref<Platform::ParticleSystem> _particleSystem;
};
