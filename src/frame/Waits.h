#pragma once

#include "platform/engine/Routine.h"

/// Waits while game time is below now + frames × the current frame time.
Platform::WaitAwaiter WaitForUpdates(int frames);
/// Waits while physics time is below now + frames × the physics step.
Platform::WaitAwaiter WaitForFixedUpdates(int frames);
