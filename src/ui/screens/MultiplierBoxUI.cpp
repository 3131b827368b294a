/*
 * Sweeps a selector to and fro along a bar of cells and turns its position into a coin multiplier.
 * Update first sees to it that the cell borders are measured, then feeds the needle, then moves
 * the selector unless it is frozen. Sweep and GetCurrentMultiplier share one normalised position,
 * which is compared with borders normalised to the same bar. Borders depend on finished layout, so
 * they are measured once, a frame after Start or earlier if the multiplier is asked for. A
 * freezing call to GetCurrentMultiplier ends the sweep until the component is enabled again.
 */
#include "ui/screens/MultiplierBoxUI.h"

#include "frame/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/screens/VictoryUI.h"

#include <algorithm>

void MultiplierBoxUI::Awake() {
    if (!_rectTransform) {
        _rectTransform = GetComponent<Platform::UI::RectTransform>();
    }
    _victory = GetComponentInParent<VictoryUI>(true);
    CollectCells();
}

void MultiplierBoxUI::CollectCells() {
    _multipliers.clear();
    for (MultiplierImageUI* cell : GetGameObject().GetComponentsInChildren<MultiplierImageUI>(true)) {
        _multipliers.emplace_back(cell);
    }
    // Borders stay parallel to the cells by index; zeros hold the places until UpdateBorders fills
    // them.
    _multipliersBorders.assign(_multipliers.size(), 0.0f);
    if (_multipliers.empty()) {
        Debug::LogWarning("multiplier bar " + GetGameObject().Path() + " has no cells; it reads x1");
    }
}

// The measured borders are kept, so a bar that is enabled again does not wait for another layout
// pass.
void MultiplierBoxUI::OnEnable() {
    Stoped = false;
    _timeDelta = 0.0f;
    _sing = 1.0f;
    for (const auto& cell : _multipliers) {
        if (MultiplierImageUI* alive = cell.Get()) {
            alive->Default();
        }
    }
}

void MultiplierBoxUI::Start() {
    _startFrame = Platform::Time::FrameCount();
}

void MultiplierBoxUI::Update() {
    // A failed measurement leaves _bordersReady false, so it is tried again on the next frame.
    if (!_bordersReady && Platform::Time::FrameCount() > _startFrame) {
        UpdateBorders();
    }
    const float deltaTime = Platform::Time::DeltaTime();
    if (ElasticArrow* arrow = _arrow.Get()) {
        // One full round trip maps to 0..1: at position 0.5 the phase is 0.25 going right and 0.75
        // coming back. Both formulas give 0.5 at the right end, so the phase does not jump at the
        // turn.
        const float phase = _sing > 0.0f ? _timeDelta / 2.0f : 0.5f + (1.0f - _timeDelta) / 2.0f;
        // Called before the early return, so the needle still gets its updates, with the stop
        // flag, after the selector has frozen.
        arrow->UpdateArrow(deltaTime, phase, Stoped);
    }
    _stoped = Stoped;
    if (_stoped) {
        return;
    }
    Sweep(deltaTime);
}

void MultiplierBoxUI::Sweep(float deltaTime) {
    // The curve picks a share of the speed range: with speeds 1 and 5 and a curve value of 0.5 the
    // speed is 3, which moves the selector 0.06 in a 0.02 s frame.
    const float speed = _minSpeed + (_maxSpeed - _minSpeed) * _moveCurve.Evaluate(_timeDelta);
    // Clamping drops the overshoot of a long frame, so the position lands exactly on an end and
    // the turn below is caught.
    _timeDelta = std::clamp(_timeDelta + deltaTime * speed * _sing, 0.0f, 1.0f);
    if (_timeDelta >= 1.0f && _sing > 0.0f) {
        _sing = -1.0f;
    } else if (_timeDelta <= 0.0f && _sing < 0.0f) {
        _sing = 1.0f;
    }
    if (Platform::UI::RectTransform* selector = _arrowRect.Get()) {
        const float barWidth = _lineAreaRect ? _lineAreaRect->Size().x : 0.0f;
        selector->AnchoredPosition.x = _timeDelta * barWidth;
    }
    // Until the cells have been measured the cell under the selector is unknown.
    if (_bordersReady) {
        if (VictoryUI* victory = _victory.Get()) {
            victory->SetupMultiplieCoinsButton(Coins, Coins * GetCurrentMultiplier(false));
        }
    }
}

// Needs both rectangles; without them it returns before touching any border.
void MultiplierBoxUI::UpdateBorders() {
    Platform::UI::RectTransform* box = _rectTransform.Get();
    Platform::UI::RectTransform* bar = _lineAreaRect.Get();
    if (box == nullptr || bar == nullptr) {
        Debug::LogWarning("multiplier bar " + GetGameObject().Path() + " lacks its box or bar rectangle");
        return;
    }
    Platform::UI::LayoutUtility::ForceRebuild(*box);
    const float boxWidth = box->Size().x;
    // Takes the bar as centred in the box: a box of 1000 and a bar of 800 give borders at 100 and
    // 900.
    _leftLineBorder = (boxWidth - bar->Size().x) / 2.0f;
    _rightLineBorder = boxWidth - _leftLineBorder;
    _multipliersBorders.assign(_multipliers.size(), 0.0f);
    for (size_t i = 0; i < _multipliers.size(); ++i) {
        if (MultiplierImageUI* cell = _multipliers[i].Get()) {
            if (cell->RectTransform) {
                Platform::UI::LayoutUtility::ForceRebuild(*cell->RectTransform);
            }
            _multipliersBorders[i] = GetBorderValue(*cell);
        }
    }
    _bordersReady = true;
}

// Treats the anchored position as the cell's middle, measured from the box's left edge. With the
// bar from 100 to 900, a cell at 200 that is 160 wide ends at 280, giving (280 - 100) / 800 =
// 0.225. A missing rectangle or a bar without width gives 0.
float MultiplierBoxUI::GetBorderValue(const MultiplierImageUI& cell) const {
    const Platform::UI::RectTransform* rect =
        cell.RectTransform ? cell.RectTransform.Get() : cell.GetComponent<Platform::UI::RectTransform>();
    const float span = _rightLineBorder - _leftLineBorder;
    if (rect == nullptr || span <= 0.0f) {
        return 0.0f;
    }
    const float rightEdge = rect->AnchoredPosition.x + rect->Size().x / 2.0f;
    return std::clamp((rightEdge - _leftLineBorder) / span, 0.0f, 1.0f);
}

int MultiplierBoxUI::GetCurrentMultiplierID() const {
    int result = 0;
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned size. With borders 0.2,
    // 0.4, 0.6 and position 0.5, the pair at i = 1 matches and the result is 2.
    for (size_t i = 0; i + 1 < _multipliersBorders.size(); ++i) {
        if (_multipliersBorders[i] <= _timeDelta && _timeDelta <= _multipliersBorders[i + 1]) {
            result = static_cast<int>(i) + 1;
        }
    }
    return result;
}

int MultiplierBoxUI::GetCurrentMultiplier(bool stop) {
    if (!_bordersReady) {
        UpdateBorders();
    }
    // Must come before the indexing below, because the ID is 0 even when there are no cells.
    if (_multipliers.empty()) {
        return 1;
    }
    const int id = GetCurrentMultiplierID();
    MultiplierImageUI* chosen = _multipliers[static_cast<size_t>(id)].Get();
    if (stop) {
        Stoped = true;
        // Every cell fades first and the chosen one is then switched to its selected look; the
        // reverse order would fade the winner too.
        for (const auto& cell : _multipliers) {
            if (MultiplierImageUI* alive = cell.Get()) {
                alive->Hide();
            }
        }
        if (chosen != nullptr) {
            chosen->Select();
        }
    }
    return chosen != nullptr ? chosen->Multiplier : 1;
}

REFLECT_COMPONENT(MultiplierBoxUI) {
    type.Field("Coins", &MultiplierBoxUI::Coins)
        .Field("_arrow", &MultiplierBoxUI::_arrow)
        .Field("_lineAreaRect", &MultiplierBoxUI::_lineAreaRect)
        .Field("_arrowRect", &MultiplierBoxUI::_arrowRect)
        .Field("_moveCurve", &MultiplierBoxUI::_moveCurve)
        .Field("_minSpeed", &MultiplierBoxUI::_minSpeed)
        .Field("_maxSpeed", &MultiplierBoxUI::_maxSpeed)
        .Field("_rectTransform", &MultiplierBoxUI::_rectTransform)
        .Operation("UpdateBorders", &MultiplierBoxUI::UpdateBorders);
}
