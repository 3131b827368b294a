/*
 * Shows the current episode as a row of stage markers joined by a line, plus a bar for progress
 * towards the next location. Enabling the screen sets the starting picture at once, then starts
 * routines that check the stage just won, fill the bar, draw the line and, after the last stage,
 * swap the map for the finish panel. Episode data is read afresh from the game service by each
 * step. The routines overlap and are paced by their own delays; the line's points are shared
 * between OnEnable, UpdateLine and Finish.
 */
#include "ui/screens/RoadmapUI.h"

#include "frame/Configs.h"
#include "frame/IFeedbackService.h"
#include "frame/IGameService.h"
#include "frame/ILevelsService.h"
#include "frame/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "play/EpisodeInfo.h"
#include "play/LevelEvent.h"
#include "ui/screens/ScreenHelpers.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

// Without a game service both values are -1, so no marker is shown, no stage gets checked and the
// finish panel stays away.
EpisodeInfo CurrentEpisode() {
    const IGameService* game = Services::Game();
    return game != nullptr ? game->GetEpisodeInfo() : EpisodeInfo{.StageIndex = -1, .StageCount = -1};
}

/// The icon announcing a mechanic; none when the settings have no picture for it.
std::shared_ptr<Platform::UI::Sprite> MechanicIcon(MechanicType mechanic) {
    // Entries without a picture are passed over, but the first one with a picture decides: if its
    // sprite fails to load the result is null and later entries are not tried.
    for (const UnlockMechanicData& entry : Configs::Game.Get().UnlockMechanics) {
        if (entry.Type != mechanic || entry.Icon.Empty()) {
            continue;
        }
        auto sprite = Platform::UI::Sprite::Load(entry.Icon.Path);
        return sprite ? sprite.Value() : nullptr;
    }
    return nullptr;
}

} // namespace

void RoadmapUI::OnEnable() {
    ScreenHelpers::SetShown(_container.Get(), true);
    ScreenHelpers::SetShown(_finish.Get(), false);
    // Clearing here is what keeps points from piling up, since UpdateLine only appends.
    _points.clear();
    if (UILineRenderer* line = _uiLineRenderer.Get()) {
        line->SetPoints(_points);
    }
    ShowMarkers();
    ShowLocationBar();
    StartRoutine(UpdateLine());
}

// The search runs once, and only after a container is set. Markers added to the container later
// are not picked up.
const std::vector<RoadmapItemUI*>& RoadmapUI::Items() {
    if (!_itemsFound && _container) {
        _items = _container->GetGameObject().GetComponentsInChildren<RoadmapItemUI>(true);
        _itemsFound = true;
    }
    return _items;
}

void RoadmapUI::ShowMarkers() {
    const EpisodeInfo episode = CurrentEpisode();
    const ILevelsService* levels = Services::Levels();
    const std::vector<RoadmapItemUI*>& items = Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        RoadmapItemUI* item = items[static_cast<std::size_t>(i)];
        const bool shown = i < episode.StageCount;
        // The parent slot is switched, not the marker itself, so unused stages give up their whole
        // slot.
        if (Platform::Transform* slot = item->GetTransform().Parent()) {
            slot->GetGameObject().SetActive(shown);
        }
        if (!shown) {
            continue;
        }
        // EpisodeLevel is the level of the first stage: with 11 and i = 2 the marker stands for
        // level 13.
        const int level = episode.EpisodeLevel + i;
        // The stage at StageIndex is the one just won. It starts unchecked here so that Checked
        // can tick it with the animation.
        const bool passed = i < episode.StageIndex;
        const std::optional<LevelEvent> event =
            levels != nullptr ? levels->GetEventByLevel(level) : std::nullopt;
        std::shared_ptr<Platform::UI::Sprite> icon;
        if (event && event->Type == LevelEventType::Boss) {
            // The sprite is assigned inside the condition: a mechanic without a usable icon falls
            // through to the plain numbered marker.
            item->Init(_boosIcon, passed, false);
        } else if (event && event->Type == LevelEventType::Mechanic &&
                   (icon = MechanicIcon(event->Mechanic()))) {
            item->Init(icon, passed, true);
        } else {
            item->Init(level, passed);
        }
        if (i == episode.StageIndex) {
            StartRoutine(Checked(Platform::Ref<RoadmapItemUI>(item)));
        }
    }
    // StageIndex counts from 0, so with five stages the finish follows index 4.
    if (episode.StageCount >= 0 && episode.StageCount == episode.StageIndex + 1) {
        StartRoutine(Finish());
    }
}

void RoadmapUI::ShowLocationBar() {
    const ILevelsService* levels = Services::Levels();
    const auto locations =
        levels != nullptr ? levels->GetEventsByType(LevelEventType::Location) : std::nullopt;
    const EpisodeInfo episode = CurrentEpisode();
    // The level just won is the first level plus the stage index, for example 11 + 2 = 13. No
    // range means no further location, and the bar stays hidden.
    const std::optional<glm::vec2> range =
        locations ? BarRange(*locations, episode.EpisodeLevel + episode.StageIndex) : std::nullopt;
    ScreenHelpers::SetShown(_bar.Get(), range.has_value());
    if (!range) {
        return;
    }
    // Position and fill are set before the routine starts, so the bar does not sit at its final
    // place during the delay.
    SetY(_bar.Get(), BAR_HIDDEN_Y);
    SetBarProgress(range->x);
    StartRoutine(ShowBar(range->x, range->y));
}

// Gives the fill before and after the win, as shares of the way between two locations. With
// locations at 10 and 20 and level 12 won, the bar goes from 0.2 to 0.3. Winning level 20 with the
// next location at 30 starts a new span, 0 to 0.1.
std::optional<glm::vec2> RoadmapUI::BarRange(const std::vector<LevelEvent>& locations, int wonLevel) {
    LevelEvent next;
    if (locations.empty() || !GetNext(locations, wonLevel + 1, next)) {
        return std::nullopt;
    }
    const int prev = GetPrev(locations, wonLevel + 1);
    // Guards the division: the two can only meet at 0, when GetPrev falls back to 0 and the next
    // event is at level 0.
    if (next.Level == prev) {
        return glm::vec2(0.0f);
    }
    const auto span = static_cast<float>(next.Level - prev);
    return glm::vec2(static_cast<float>(wonLevel - prev) / span,
                     static_cast<float>(wonLevel + 1 - prev) / span);
}

void RoadmapUI::SetBarProgress(float progress) {
    if (Platform::UI::Image* fill = _barFillImage.Get()) {
        fill->FillAmount = progress;
    }
    if (Platform::UI::Text* text = _barProgressTextMesh.Get()) {
        // Truncation means 99.9 still reads 99%, so 100% appears only when the bar is full.
        text->SetText(fmt::format("{0}%", static_cast<int>(std::trunc(progress * 100.0f))));
    }
}

// Takes the first match in list order, so it is the nearest event only if the list ascends by
// level. When nothing is found, result is left untouched.
bool RoadmapUI::GetNext(const std::vector<LevelEvent>& events, int level, LevelEvent& result) {
    const auto found =
        std::ranges::find_if(events, [level](const LevelEvent& event) { return event.Level >= level; });
    if (found == events.end()) {
        return false;
    }
    result = *found;
    return true;
}

int RoadmapUI::GetPrev(const std::vector<LevelEvent>& events, int level) {
    // Walks from the back, which in an ascending list finds the closest earlier event; 0 stands
    // for the start of the game when there is none.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->Level < level) {
            return it->Level;
        }
    }
    return 0;
}

void RoadmapUI::SetY(Platform::UI::RectTransform* rectangle, float y) {
    if (rectangle != nullptr) {
        rectangle->AnchoredPosition.y = y;
    }
}

Platform::Routine RoadmapUI::Checked(Platform::Ref<RoadmapItemUI> item) {
    co_await Platform::WaitForSeconds(CHECK_DELAY);
    // The marker is held by reference and resolved after the wait, because it may have been
    // destroyed meanwhile.
    if (RoadmapItemUI* marker = item.Get()) {
        marker->SetCheck(true, true);
    }
}

Platform::Routine RoadmapUI::Finish() {
    co_await Platform::WaitForSeconds(FINISH_DELAY);
    ScreenHelpers::SetShown(_container.Get(), false);
    _points.clear();
    if (UILineRenderer* line = _uiLineRenderer.Get()) {
        line->SetPoints(_points);
    }
    // Shown first: the caption finds its text element only once its panel is active.
    ScreenHelpers::SetShown(_finish.Get(), true);
    if (Norvo::Localisation::LocalizationObject* caption = _finishEpisodeTextMesh.Get()) {
        // EpisodeIndex counts from 0, so the first episode is announced as 1.
        caption->SetValue({std::to_string(CurrentEpisode().EpisodeIndex + 1)});
    }
}

Platform::Routine RoadmapUI::ShowBar(float from, float to) {
    co_await Platform::WaitForSeconds(BAR_DELAY);
    Platform::UI::RectTransform* bar = _bar.Get();
    const float startY = bar != nullptr ? bar->AnchoredPosition.y : 0.0f;
    // Slides the bar to y = 0 over about one second; t is elapsed seconds. The clamp makes the
    // last step land exactly on the target however long that frame was.
    for (float t = 0.0f; t < 1.0f;) {
        co_await Platform::NextFrame();
        t += Platform::Time::DeltaTime();
        SetY(_bar.Get(), std::lerp(startY, 0.0f, std::clamp(t, 0.0f, 1.0f)));
    }
    // Starts only once the slide is done and also takes about a second: from 0.2 to 0.3, the fill
    // is 0.25 halfway through. Haptic feedback is requested on each frame of it.
    for (float t = 0.0f; t < 1.0f;) {
        co_await Platform::NextFrame();
        t += Platform::Time::DeltaTime();
        SetBarProgress(std::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
        if (IFeedbackService* feedback = Services::Feedback()) {
            feedback->HapticLimited(FeedbackHapticTypes::LightImpact);
        }
    }
}

Platform::Routine RoadmapUI::UpdateLine() {
    // Marker positions are read from the layout, so the line waits for two frame ends before
    // measuring.
    co_await Platform::WaitForEndOfFrame();
    co_await Platform::WaitForEndOfFrame();
    Platform::UI::RectTransform* container = _container.Get();
    UILineRenderer* line = _uiLineRenderer.Get();
    if (container == nullptr || line == nullptr) {
        co_return;
    }
    if (Platform::UI::RectTransform* map = _map.Get()) {
        // Axis 0 is the width, which does not drop below _minWidth; axis 1 is the height, taken
        // from the container.
        map->SetSizeWithCurrentAnchors(0, std::max(_minWidth, container->Size().x));
        map->SetSizeWithCurrentAnchors(1, container->Size().y);
    }
    const glm::vec2 half = line->GetRectTransform().Size() / 2.0f;
    const int stages = CurrentEpisode().StageCount;
    const std::vector<RoadmapItemUI*>& items = Items();
    for (int i = 0; i < stages && i < static_cast<int>(items.size()); ++i) {
        const auto* marker = items[static_cast<std::size_t>(i)]->GetComponent<Platform::UI::RectTransform>();
        glm::vec2 local{0.0f};
        // Going through screen space puts markers from different slots into the container's one
        // coordinate system. A marker that cannot be converted is skipped, and the line joins its
        // neighbours directly.
        if (marker == nullptr || !container->ScreenPointToLocalPoint(marker->ScreenRect().Center(), local)) {
            continue;
        }
        // Points are given as shares of the line's half size: x = 150 with a half width of 300
        // becomes 0.5. A zero size yields 0 instead of a division by zero.
        _points.push_back(
            glm::vec2(half.x != 0.0f ? local.x / half.x : 0.0f, half.y != 0.0f ? local.y / half.y : 0.0f));
    }
    line->SetPoints(_points);
}

REFLECT_COMPONENT(RoadmapUI) {
    type.Field("_locationTextMesh", &RoadmapUI::_locationTextMesh)
        .Field("_bar", &RoadmapUI::_bar)
        .Field("_barFillImage", &RoadmapUI::_barFillImage)
        .Field("_barProgressTextMesh", &RoadmapUI::_barProgressTextMesh)
        .Field("_uiLineRenderer", &RoadmapUI::_uiLineRenderer)
        .Field("_map", &RoadmapUI::_map)
        .Field("_container", &RoadmapUI::_container)
        .Field("_finish", &RoadmapUI::_finish)
        .Field("_finishEpisodeTextMesh", &RoadmapUI::_finishEpisodeTextMesh)
        .Field("_boosIcon", &RoadmapUI::_boosIcon)
        .Field("_minWidth", &RoadmapUI::_minWidth);
}
