#pragma once

#include "integration/ChannelType.h"
#include "platform/engine/Component.h"

/// A UI item that belongs to certain channels: shown only in their builds, and as the support line
/// of the build when it carries text.
class ADAndEvendCtrl : public Platform::Component {
public:
    channelType type = channelType::none;
    bool isText = false; ///< The item's text becomes the channel's support line.

    void OnEnable() override;
    /// Opens the channel's more-games page.
    void onMoreBtn();
};
