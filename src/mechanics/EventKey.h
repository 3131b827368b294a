#pragma once

/// Keys of the level event bus.
enum class EventKey {
    EventIsKic = 0,                 ///< The player's size at level start, for SizeTypeContrl.
    EventOpenbuttonBoxCollider = 1, ///< The player's size at level start, for OPenCollider.
    EventChangeBtnType = 2,         ///< Kept for stored data; nothing sends or hears it.
};
