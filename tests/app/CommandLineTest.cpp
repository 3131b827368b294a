#include "app/CommandLine.h"

#include <gtest/gtest.h>

using Skewer::ParseCommandLine;

TEST(CommandLine, ReadsTheRunOptions) {
    const auto parsed =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/save", "--frames", "120", "--seed", "7"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_TRUE(parsed.Options->Headless);
    EXPECT_EQ(parsed.Options->DataDir, "/tmp/save");
    EXPECT_EQ(parsed.Options->Frames, 120);
    EXPECT_FALSE(parsed.Options->Seconds);
    EXPECT_EQ(parsed.Options->Seed, 7u);
}

TEST(CommandLine, BadOptionsExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    for (const Case& c : {Case{{"--frobnicate"}, "frobnicate"}, Case{{"--frames", "many"}, "frames"},
                          Case{{"--seconds", "-1"}, "seconds"}, Case{{"--frame-time", "5"}, "frame-time"}}) {
        const auto parsed = ParseCommandLine(c.arguments);
        EXPECT_FALSE(parsed.Options);
        EXPECT_EQ(parsed.ExitCode, 2);
        EXPECT_NE(parsed.Message.find(c.mentions), std::string::npos) << parsed.Message;
    }
}

TEST(CommandLine, HelpExitsCleanly) {
    const auto parsed = ParseCommandLine({"--help"});
    EXPECT_FALSE(parsed.Options);
    EXPECT_EQ(parsed.ExitCode, 0);
    EXPECT_NE(parsed.Message.find("--headless"), std::string::npos);
}
