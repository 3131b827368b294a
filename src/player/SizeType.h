#pragma once

/// Body size of the player, and the size a fork or size-dependent object expects.
enum class SizeType { Default = 0, Reduce = 1 };
