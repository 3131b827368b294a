/*
 * Feeds made-up frame times to the meter and checks the text it reports. Add collects frames and
 * returns nothing until their total time fills the period given to the constructor, then returns
 * one summary line. No engine or real clock is involved, so the frame counts are exact.
 */
#include "platform/render/FrameRateMeter.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(FrameRateMeter, OneLinePerPeriodWithTheRateAndTheAverageCosts) {
    FrameRateMeter meter(1.0);
    RenderStats stats;
    stats.Cameras = 2;
    stats.DrawCalls = 40;
    stats.Triangles = 900;
    stats.SubmitSeconds = 0.003;
    stats.GpuSeconds = 0.010;
    std::optional<std::string> line;
    int frames = 0;
    // The cap of 100 ends the loop if no line ever comes. The counter still rises after the
    // reporting frame, giving 40 frames of 0.025 s for one second.
    for (; frames < 100 && !line; ++frames) {
        line = meter.Add(0.025, 0.050, stats); // 40 frames a second, two threads busy
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(frames, 40);
    EXPECT_NE(line->find("40.0 fps over 1.0 s"), std::string::npos) << *line;
    EXPECT_NE(line->find("frame 25.0 ms (slowest 25.0), processor 50.0 ms"), std::string::npos) << *line;
    EXPECT_NE(line->find("submit 3.00 ms, gpu 10.0 ms; 40 draws, 900 triangles, 2 cameras"),
              std::string::npos)
        << *line;
    // The next period starts afresh.
    EXPECT_FALSE(meter.Add(0.5, 0.5, stats).has_value());
}

TEST(FrameRateMeter, SlowestFrameAndMissingGpuTimesShow) {
    FrameRateMeter meter(0.1);
    RenderStats untimed;
    EXPECT_FALSE(meter.Add(0.02, 0.0, untimed).has_value());
    // The sum of 0.02 and 0.09 passes the 0.1 s period, and the longer frame is the slowest at 90
    // ms. The GPU time was left at its default, which is reported as none.
    auto line = meter.Add(0.09, 0.0, untimed, 2, true);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("slowest 90.0"), std::string::npos) << *line;
    EXPECT_NE(line->find("gpu none"), std::string::npos) << *line;
    EXPECT_NE(line->find("; quality 2 (adaptive)"), std::string::npos) << *line;
}

} // namespace
