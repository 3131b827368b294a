/*
 * Turns a sprite or plain colour into the quad or triangle fan that the base class caches. GetMesh
 * first asks ContentChanged, then Populate picks the shape: one quad for a simple image, a cropped
 * quad for a linear fill, a fan for a radial one. All of them start from DrawArea, which hit
 * testing also uses when the aspect is preserved, so touches match what is drawn.
 */
#include "platform/ui/Image.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {
namespace {

const bool registeredEnums = [] {
    RegisterEnumNames<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnumNames<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}});
    return true;
}();

} // namespace

REFLECT_COMPONENT(Image) {
    type.Base<Graphic>()
        .Field("SourceImage", &Image::SourceImage)
        .Field("Type", &Image::Type)
        .Field("Method", &Image::Method)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillAmount", &Image::FillAmount)
        .Field("PreserveAspect", &Image::PreserveAspect);
}

void Image::SetNativeSize() {
    if (SourceImage == nullptr) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(0, static_cast<float>(SourceImage->Width()));
    rect.SetSizeWithCurrentAnchors(1, static_cast<float>(SourceImage->Height()));
    rect.Recalculate();
}

// Compares with the values of the previous call and then overwrites them, so a change is reported
// once. A caller that drops a true result loses that rebuild.
bool Image::ContentChanged() {
    const bool changed = _builtSprite != SourceImage.get() || _builtType != Type || _builtMethod != Method ||
                         _builtOrigin != FillOrigin || _builtFill != FillAmount ||
                         _builtAspect != PreserveAspect;
    _builtSprite = SourceImage.get();
    _builtType = Type;
    _builtMethod = Method;
    _builtOrigin = FillOrigin;
    _builtFill = FillAmount;
    _builtAspect = PreserveAspect;
    return changed;
}

TextureHandle Image::Texture() const {
    if (SourceImage == nullptr) {
        return {};
    }
    return {TextureHandle::Kind::Sprite, SourceImage.get()};
}

Rect Image::DrawArea() const {
    Rect area = GetRectTransform().GetRect();
    if (!PreserveAspect || SourceImage == nullptr || SourceImage->Height() == 0 || area.Size.y <= 0.0f) {
        return area;
    }
    const float spriteAspect =
        static_cast<float>(SourceImage->Width()) / static_cast<float>(SourceImage->Height());
    const float areaAspect = area.Size.x / area.Size.y;
    glm::vec2 size = area.Size;
    // The tighter axis keeps its full length and the other shrinks. A 200x100 sprite in a 100x100
    // area has aspect 2 against 1, so it becomes 100x50, centred with 25 units free above and
    // below.
    if (spriteAspect > areaAspect) {
        size.y = size.x / spriteAspect;
    } else {
        size.x = size.y * spriteAspect;
    }
    return {area.Center() - size * 0.5f, size};
}

void Image::Populate(UIMesh& mesh) {
    const Rect area = DrawArea();
    if (Type == ImageType::Simple) {
        mesh.AddQuad(Texture(), area, {{0, 0}, {1, 1}}, Color);
        return;
    }
    const float fill = Mathf::Clamp01(FillAmount);
    // Nothing is added for an empty fill, and the mesh stays empty because GetMesh cleared it
    // beforehand.
    if (fill <= 0.0f) {
        return;
    }
    if (Method == FillMethod::Radial360) {
        PopulateRadial(mesh, area);
        return;
    }
    const int axis = Method == FillMethod::Horizontal ? 0 : 1;
    Rect shown = area;
    Rect uv{{0, 0}, {1, 1}};
    shown.Size[axis] *= fill;
    uv.Size[axis] = fill;
    // The far end stays fixed and the texture is cropped by the same fraction, not squeezed. With
    // fill 0.25 on a width of 100, the quad covers the last 25 units and u runs from 0.75 to 1.
    if (FillOrigin == 1) {
        shown.Min[axis] = area.Max()[axis] - shown.Size[axis];
        uv.Min[axis] = 1.0f - fill;
    }
    mesh.AddQuad(Texture(), shown, uv, Color);
}

void Image::PopulateRadial(UIMesh& mesh, const Rect& area) {
    // A fan from the centre, swept clockwise from the top; every rectangle corner inside the sweep
    // is a fan point, so the outline stays the rectangle's.
    const float sweep = Mathf::Clamp01(FillAmount) * 2.0f * Mathf::PI;
    const glm::vec2 centre = area.Center();
    const glm::vec2 half = area.Size * 0.5f;
    const auto pointAt = [&](float angle) {
        const glm::vec2 dir{std::sin(angle), std::cos(angle)};
        // Distance along the ray to the vertical edges. A nearly vertical ray never meets them, so
        // infinity lets the other edge win in the minimum below.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : INFINITY;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : INFINITY;
        return centre + dir * std::min(tx, ty);
    };
    std::vector<float> angles{0.0f};
    const float cornerAngle = std::atan2(half.x, half.y);
    for (float corner :
         {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle, 2 * Mathf::PI - cornerAngle}) {
        // Corners are listed in rising angle, which keeps the fan points in sweep order. For a
        // square at fill 0.25 the sweep is 90 degrees, so the angles are 0, 45 and 90 and the fan
        // has two triangles.
        if (corner < sweep) {
            angles.push_back(corner);
        }
    }
    angles.push_back(sweep);
    const auto toUv = [&](glm::vec2 p) {
        return glm::vec2(area.Size.x > 0 ? (p.x - area.Min.x) / area.Size.x : 0.0f,
                         area.Size.y > 0 ? (p.y - area.Min.y) / area.Size.y : 0.0f);
    };
    const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
    mesh.Vertices.push_back({centre, toUv(centre), Color});
    for (float angle : angles) {
        const glm::vec2 p = pointAt(angle);
        mesh.Vertices.push_back({p, toUv(p), Color});
    }
    // Indices are relative to the centre vertex at first, so the fan stays right even if the mesh
    // already held vertices.
    for (std::uint32_t i = 1; i + 1 < mesh.Vertices.size() - first; ++i) {
        mesh.AddTriangle(Texture(), first, first + i, first + i + 1);
    }
}

bool Image::HitsLocalPoint(glm::vec2 local) const {
    return !PreserveAspect || DrawArea().Contains(local);
}

} // namespace Platform::UI
