#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ElasticArrow.h"
#include "ui/screens/MultiplierImageUI.h"

#include <cstdint>
#include <vector>

class VictoryUI;

/// The coin multiplier: a selector sweeps to and fro along a bar of cells until it is frozen on
/// one; while it sweeps, the victory screen's multiplied line shows the coins at the cell under it.
class MultiplierBoxUI : public Platform::Component {
public:
    int Coins = 0;                      ///< Base coins of the level; the game service sets them at victory.
    Platform::Ref<ElasticArrow> _arrow; ///< The needle on the selector.
    Platform::Ref<Platform::UI::RectTransform> _lineAreaRect; ///< The bar the selector runs along.
    Platform::Ref<Platform::UI::RectTransform> _arrowRect; ///< The selector; anchored at the bar's left end.
    /// Share 0..1 of the speed range by selector position 0..1.
    Platform::AnimationCurve _moveCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    float _minSpeed = 1.0f;                                    ///< Bar lengths per second.
    float _maxSpeed = 5.0f;                                    ///< Bar lengths per second.
    Platform::Ref<Platform::UI::RectTransform> _rectTransform; ///< Null: the one on this object.
    float _leftLineBorder = 0.0f;                              ///< Where the bar starts in the box, UI units.
    float _rightLineBorder = 0.0f;                             ///< Where the bar ends in the box, UI units.
    std::vector<float> _multipliersBorders;                    ///< Normalised right edge of each cell.
    std::vector<Platform::Ref<MultiplierImageUI>> _multipliers; ///< The cells, in child order.
    float _timeDelta = 0.0f;                                    ///< Selector position, 0 left .. 1 right.
    float _sing = 1.0f;                                         ///< +1 rightwards, -1 back.
    bool Stoped = false;                                        ///< The selector is frozen.
    bool _stoped = false;                                       ///< Copy of Stoped taken each frame.

    /// Collects the cells and where the bar lies in the box.
    void Awake() override;
    /// Back to sweeping from the left end, every cell in its default look.
    void OnEnable() override;
    /// The cell borders follow a frame later, once the layout has placed the cells.
    void Start() override;
    /// Drives the needle and, while sweeping, moves the selector and rewrites the multiplied line.
    void Update() override;

    /// The factor of the cell under the selector; stop freezes the selector there first.
    int GetCurrentMultiplier(bool stop);
    /// Index of the cell under the selector: on a border the later cell wins; left of the first
    /// border, or right of a last border below 1, reads as cell 0.
    [[nodiscard]] int GetCurrentMultiplierID() const;
    /// Normalised position along the bar (0..1) of a cell's right edge, from its current layout.
    [[nodiscard]] float GetBorderValue(const MultiplierImageUI& cell) const;
    /// Lays the box out now and measures every cell's border.
    void UpdateBorders();
    /// Whether the borders have been measured.
    [[nodiscard]] bool BordersReady() const { return _bordersReady; }

private:
    void CollectCells();
    void Sweep(float deltaTime);

    bool _bordersReady = false;
    std::int64_t _startFrame = -1;
    Platform::Ref<VictoryUI> _victory;
};
