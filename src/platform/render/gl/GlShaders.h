#pragma once

#include <string>
#include <string_view>

namespace Platform::GlShaders {

/// Vertex and fragment source of a shader pass, without the #version line or keyword defines.
struct Source {
    std::string_view Vertex;
    std::string_view Fragment;
};

/// The sources of a catalogue shader ("Lit", "Blur"...) or an internal one ("Skybox", "ShadowCaster").
[[nodiscard]] Source Find(std::string_view shader);

/// The first lines of every stage: desktop GL 3.3 core or GLES 3.0, then the defines.
[[nodiscard]] std::string Header(bool gles, std::string_view defines);

} // namespace Platform::GlShaders
