#include "visuals/LocationGrade.h"

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostEffect.h"
#include "visuals/ColorSchemesController.h"
#include "visuals/LUTAsset.h"

using namespace Platform;

void LocationGrade::Apply(Camera* camera, LocationType location) {
    if (camera == nullptr) {
        return;
    }
    const std::string scheme = ColorSchemesController::SchemeFolder(location);
    std::shared_ptr<Texture> table;
    if (!scheme.empty()) {
        if (auto grade = Norvo::LUT::LUTAsset::Load(scheme)) {
            table = grade.Value()->LUT;
        } else {
            Log::Warning(grade.Error());
        }
    }
    GameObject& object = camera->GetGameObject();
    auto* grading = object.GetComponent<ColourGrading>();
    if (grading == nullptr) {
        if (!table) {
            return;
        }
        grading = object.AddComponent<ColourGrading>();
    }
    grading->Lut = table;
    // Without a table the pass would only copy the picture.
    grading->SetEnabled(table != nullptr);
}
