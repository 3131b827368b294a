#pragma once

#include "platform/physics/PhysicsFixture.h"

namespace Testing {

/// The physics fixture with an 8 × 3 m table whose top is at y = 0, run in frames of 1/60 s.
class MotionTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Table", {0, -0.2f, 0}, {8, 0.4f, 3});
    }

    /// Frames of 1/60 s.
    void Frames(int count) { engine->RunFrames(count, 1.0 / 60.0); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

} // namespace Testing
