/*
 * Paints a location's wall and floor pixel by pixel and remembers the result. Picture maps the
 * location to a scheme name, reads that scheme's JSON over the defaults of Painting, limits the
 * numbers to what Paint can draw, and stores the outcome per location.
 */
#include "visuals/LocationBackdrop.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Colour.h"
#include "platform/render/Texture.h"
#include "visuals/ColorSchemesController.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace Platform;

namespace {

struct Painting {
    // Stripe starts with alpha 0, so a file that gives a stripe count but no Stripe colour shows a
    // plain wall.
    glm::vec4 Top{1.0f}, Horizon{1.0f}, Stripe{1.0f, 1.0f, 1.0f, 0.0f}, Skirting{1.0f}, Floor{1.0f};
    int Stripes = 0;
    float FloorHeight = 0.35f; ///< Share of the picture's height under the skirting board.
};

// An absent key counts as success and keeps the default; only a present but unreadable colour
// yields false.
bool ReadColour(const nlohmann::json& json, const char* name, glm::vec4& out) {
    if (!json.contains(name)) {
        return true;
    }
    auto colour = ParseColour(json[name]);
    if (colour) {
        out = colour.Value();
    }
    return static_cast<bool>(colour);
}

std::shared_ptr<Texture> Paint(const Painting& p) {
    auto picture = std::make_shared<Texture>(LocationBackdrop::WIDTH, LocationBackdrop::HEIGHT);
    // Row 0 is the bottom: at 0.35 the floor fills rows 0 to 88 and the skirting board rows 89 to
    // 92.
    const int floorTop = static_cast<int>(p.FloorHeight * LocationBackdrop::HEIGHT);
    const int skirting = std::max(2, LocationBackdrop::HEIGHT / 64);
    for (int y = 0; y < LocationBackdrop::HEIGHT; ++y) {
        for (int x = 0; x < LocationBackdrop::WIDTH; ++x) {
            glm::vec4 c;
            if (y < floorTop) {
                // Darker towards the viewer, like a lit floor seen from above.
                c = glm::mix(p.Floor * 0.8f, p.Floor, static_cast<float>(y) / static_cast<float>(floorTop));
            } else if (y < floorTop + skirting) {
                c = p.Skirting;
            } else {
                const float up = static_cast<float>(y - floorTop) /
                                 static_cast<float>(LocationBackdrop::HEIGHT - floorTop);
                // The root brings Top in early: a quarter of the way up, the wall is already half
                // blended.
                c = glm::mix(p.Horizon, p.Top, std::sqrt(up));
                // Even bands are striped: 4 stripes on 128 pixels give bands of 16, so columns 0
                // to 15 are striped and 16 to 31 bare. The odd value 1 stands for no stripes.
                const int band = p.Stripes > 0 ? x * p.Stripes * 2 / LocationBackdrop::WIDTH : 1;
                if (band % 2 == 0) {
                    c = glm::mix(c, p.Stripe, p.Stripe.a);
                }
            }
            c.a = 1.0f;
            picture->SetPixel(x, y, c);
        }
    }
    picture->Name = "location backdrop";
    return picture;
}

} // namespace

std::shared_ptr<Texture> LocationBackdrop::Picture(LocationType location) {
    static std::map<LocationType, std::shared_ptr<Texture>> pictures;
    if (auto it = pictures.find(location); it != pictures.end()) {
        return it->second;
    }
    const std::string scheme = ColorSchemesController::SchemeFolder(location);
    if (scheme.empty()) {
        return nullptr;
    }
    const std::string file = "backgrounds/" + scheme + ".json";
    auto json = Resources::Current().LoadJson(file);
    if (!json) {
        Log::Warning(json.Error());
        // Null is stored too, so a file that fails to load is tried and warned about once per
        // location.
        return pictures[location] = nullptr;
    }
    const nlohmann::json& d = *json.Value();
    Painting painting;
    if (!ReadColour(d, "Top", painting.Top) || !ReadColour(d, "Horizon", painting.Horizon) ||
        !ReadColour(d, "Stripe", painting.Stripe) || !ReadColour(d, "Skirting", painting.Skirting) ||
        !ReadColour(d, "Floor", painting.Floor)) {
        Log::Warning(file + ": a colour cannot be read; no backdrop");
        return pictures[location] = nullptr;
    }
    painting.Stripes = std::clamp(d.value("Stripes", 0), 0, WIDTH / 2);
    // The upper limit puts floorTop at 230 of 256 rows, which leaves room for the wall and keeps
    // its divisor in Paint above 0.
    painting.FloorHeight = std::clamp(d.value("FloorHeight", painting.FloorHeight), 0.0f, 0.9f);
    return pictures[location] = Paint(painting);
}
