#pragma once

#include "platform/engine/Component.h"

#include <string>

/// The rewarded placement an advert button stands for.
enum class btnType {
    None = 0,
    转盘 = 1,     ///< Turntable: "rotary_mfzs".
    跳关 = 2,     ///< Skip level: "pass_mfzs".
    商店金币 = 3, ///< Shop coins: "coin_mfzs".
    商店道具 = 4, ///< Shop items: "skin_mfzs".
    钥匙 = 5      ///< Keys: "dj_mfzs".
};

/// On a button that shows a rewarded advert: keeps the button visible only while it can keep its
/// promise, that is while the advert is ready or the build grants rewards without one.
class adReadyvis final : public Platform::Component {
public:
    btnType btntype = btnType::None;
    bool isVip = false; ///< Authored; nothing reads it.

    /// The advert place of a button type; "" for None, "dj_mfzs" for any value not listed.
    [[nodiscard]] static std::string PlaceOf(btnType type);

    void OnEnable() override;

    /// Follows shop items (true) or nothing (false), then refreshes.
    void changeBtnType(bool isvis);
    /// Shows or hides the button for its place's readiness and the kind of build.
    void Refresh();
};
