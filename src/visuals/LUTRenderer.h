#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/PropertySet.h"
#include "visuals/LUTAsset.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class Renderer;
}

namespace Norvo::LUT {

/// Feeds a grade's look-up table to one renderer's texture property, every frame, through its block.
class LUTRenderer final : public Platform::Component {
public:
    Platform::Ref<Platform::Renderer> _renderer;
    std::string _property = "_LutTex"; ///< Texture property the renderer's shader reads the table from.
    std::shared_ptr<LUTAsset> Asset;

    void Update() override;

private:
    std::optional<Platform::MaterialPropertyBlock> _block;
};

} // namespace Norvo::LUT
