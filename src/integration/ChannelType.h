#pragma once

/// Channels with items of their own: both of the two stores, or one of them.
enum class channelType { none = 0, ov = 1, oppo = 2, vivo = 3 };
