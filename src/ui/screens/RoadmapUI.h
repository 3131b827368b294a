#pragma once

#include "localisation/LocalizationObject.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/screens/RoadmapItemUI.h"
#include "ui/screens/UILineRenderer.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

struct LevelEvent;

/// The episode map inside the victory screen: a marker per stage joined by a line, checks on the
/// stages passed (the one just won a second later), icons on mechanic and boss stages, the bar
/// towards the next location, and the episode-finished panel after the last stage.
class RoadmapUI : public Platform::Component {
public:
    static constexpr float CHECK_DELAY = 1.0f;     ///< Seconds of game time before the new check.
    static constexpr float FINISH_DELAY = 4.0f;    ///< Seconds of game time before the finished panel.
    static constexpr float BAR_DELAY = 1.5f;       ///< Seconds of game time before the bar slides in.
    static constexpr float BAR_HIDDEN_Y = -110.0f; ///< Bar offset below its resting place, UI units.

    Platform::Ref<Platform::UI::Text> _locationTextMesh;    ///< The bar's caption; authored only.
    Platform::Ref<Platform::UI::RectTransform> _bar;        ///< The location progress bar.
    Platform::Ref<Platform::UI::Image> _barFillImage;       ///< Its fill, 0..1.
    Platform::Ref<Platform::UI::Text> _barProgressTextMesh; ///< Its percentage.
    Platform::Ref<UILineRenderer> _uiLineRenderer;          ///< The line through the markers.
    Platform::Ref<Platform::UI::RectTransform> _map;        ///< The map area.
    Platform::Ref<Platform::UI::RectTransform> _container;  ///< Holds the marker slots.
    Platform::Ref<Platform::GameObject> _finish;            ///< The episode-finished panel.
    Platform::Ref<Norvo::Localisation::LocalizationObject>
        _finishEpisodeTextMesh;                      ///< Shows the episode number.
    std::shared_ptr<Platform::UI::Sprite> _boosIcon; ///< Icon of a boss stage.
    float _minWidth = 250.0f;                        ///< UI units.

    /// Everything restarts each time the map is shown.
    void OnEnable() override;

    /// Fill and percentage of the location bar; the percentage is truncated.
    void SetBarProgress(float progress);
    /// The first event, in list order, at or above the level.
    [[nodiscard]] static bool GetNext(const std::vector<LevelEvent>& events, int level, LevelEvent& result);
    /// Scanning from the end, the first event level below the level; 0 when there is none.
    [[nodiscard]] static int GetPrev(const std::vector<LevelEvent>& events, int level);
    /// Moves a rectangle to a height, UI units.
    static void SetY(Platform::UI::RectTransform* rectangle, float y);
    /// Where the bar starts and ends for the level just won; none when there is no next location.
    [[nodiscard]] static std::optional<glm::vec2> BarRange(const std::vector<LevelEvent>& locations,
                                                           int wonLevel);

    /// The markers in child order, found on first use.
    const std::vector<RoadmapItemUI*>& Items();
    [[nodiscard]] const std::vector<glm::vec2>& LinePoints() const { return _points; }

private:
    void ShowMarkers();
    void ShowLocationBar();
    Platform::Routine Checked(Platform::Ref<RoadmapItemUI> item);
    Platform::Routine Finish();
    Platform::Routine ShowBar(float from, float to);
    Platform::Routine UpdateLine();

    std::vector<RoadmapItemUI*> _items;
    bool _itemsFound = false;
    std::vector<glm::vec2> _points;
};
