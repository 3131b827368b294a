/*
 * Turns a frame count into a deadline on the game or physics clock, fixed at the call, then waits
 * for that clock to reach it.
 */
#include "frame/Waits.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TimeState.h"

Platform::WaitAwaiter WaitForUpdates(int frames) {
    // For 3 frames of 0.02 s the deadline is 0.06 s ahead, even if later frames are longer.
    const double target =
        Platform::Time::GameTime() + frames * static_cast<double>(Platform::Time::DeltaTime());
    return Platform::WaitWhile([target] { return Platform::Time::GameTime() < target; });
}

Platform::WaitAwaiter WaitForFixedUpdates(int frames) {
    const auto fixedTime = [] { return Platform::Engine::Current()->Clocks().FixedTime; };
    const double target = fixedTime() + frames * static_cast<double>(Platform::Time::FixedDeltaTime());
    return Platform::WaitWhile([target, fixedTime] { return fixedTime() < target; });
}
