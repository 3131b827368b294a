#pragma once

#include "frame/LocationType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AsyncOperation;
class Camera;
class Material;
class SpriteRenderer;
} // namespace Platform

/// Dresses the level as the current location: recolours the standard materials with the location's
/// scheme and swaps the background (flat dressing), or hands the level's cameras to a 3D location
/// scene loaded before it; adds the boss effect on boss levels and grades the picture per location.
class ColorSchemesController final : public Platform::Component {
public:
    /// The first live controller; a level loaded over a 3D location hands its cameras to it.
    static inline Platform::Ref<ColorSchemesController> instance;

    Platform::Ref<Platform::GameObject> _location2DObjects;             ///< The flat dressing of the level.
    Platform::Ref<Platform::GameObject> _location3DObjects;             ///< The 3D dressing.
    Platform::Ref<Platform::GameObject> Cameras3D;                      ///< The camera setup of this scene.
    std::vector<std::shared_ptr<Platform::Material>> standartMaterials; ///< From the "Standart" folder.
    std::vector<std::shared_ptr<Platform::Material>> schemeMaterials;   ///< From the location's folder.
    Platform::Ref<Platform::SpriteRenderer> BackGround;                 ///< The background picture.
    bool IsLoadedByColorScheme = false; ///< This controller belongs to a 3D location scene.

    /// The game service's location; while that is None, the remote start location (which is then stored).
    static LocationType GetLocation();
    /// Build index of the 3D backdrop scene of a location, or -1 when it has none.
    static int Location3DSceneIndex(LocationType location);
    /// Material folder of a location's colour scheme ("" for None).
    static std::string SchemeFolder(LocationType location);
    /// Starts loading the current location's 3D backdrop when 3D locations are on; loadedId is its build
    /// index then, else -1 and no operation is returned.
    static std::shared_ptr<Platform::AsyncOperation> TryLoad3DSheme(int& loadedId);
    /// Every material of a folder under materials/, in file-name order.
    static std::vector<std::shared_ptr<Platform::Material>> LoadFolder(const std::string& folder);

    [[nodiscard]] Platform::GameObject* Location3DObjects() const { return _location3DObjects.Get(); }

    /// Copies the scheme's colours over each standard material, per renderer slot, with property blocks.
    void ApplyMaterials();
    /// First frame: the flat dressing and its colours, the grade, then the boss check.
    void OnGameStart();

    void Awake() override;
    void Start() override { OnGameStart(); }
    void OnDestroy() override;

private:
    Platform::Routine BossCheck();
    /// The main camera's sky takes the location's colours ("backgrounds/<scheme>.json"), for levels seen
    /// past their backdrop.
    static void ApplySky(LocationType location);
};
