/*
 * Checks what ParseCommandLine makes of a list of arguments. A good list fills Options; a bad one,
 * or a request for help, leaves Options empty and gives an exit code and a message instead.
 * Several tests also fix what holds when an option is absent, and how some settings follow from
 * others.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>

using Skewer::ParseCommandLine;

TEST(CommandLine, ReadsTheRunOptions) {
    const auto parsed =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/save", "--frames", "120", "--seed", "7"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_TRUE(parsed.Options->Headless);
    EXPECT_EQ(parsed.Options->DataDir, "/tmp/save");
    EXPECT_EQ(parsed.Options->Frames, 120);
    // An option that was not given stays unset.
    EXPECT_FALSE(parsed.Options->Seconds);
    EXPECT_EQ(parsed.Options->Seed, 7u);
}

TEST(CommandLine, BadOptionsExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // The cases cover an unknown option, a value that is no number, values that are refused, a
    // window without a height and one with letters after the numbers. Each message must mention
    // the option at fault.
    for (const Case& c : {Case{{"--frobnicate"}, "frobnicate"}, Case{{"--frames", "many"}, "frames"},
                          Case{{"--seconds", "-1"}, "seconds"}, Case{{"--frame-time", "5"}, "frame-time"},
                          Case{{"--window", "1080"}, "window"}, Case{{"--window", "1080x20"}, "window"},
                          Case{{"--window", "1080x2400px"}, "window"}}) {
        const auto parsed = ParseCommandLine(c.arguments);
        EXPECT_FALSE(parsed.Options);
        EXPECT_EQ(parsed.ExitCode, 2);
        EXPECT_NE(parsed.Message.find(c.mentions), std::string::npos) << parsed.Message;
    }
}

TEST(CommandLine, HelpExitsCleanly) {
    const auto parsed = ParseCommandLine({"--help"});
    // Help leaves Options empty just as an error does; only the exit code, 0 against 2, tells them
    // apart.
    EXPECT_FALSE(parsed.Options);
    EXPECT_EQ(parsed.ExitCode, 0);
    EXPECT_NE(parsed.Message.find("--headless"), std::string::npos);
}

TEST(CommandLine, LevelAndAutoplay) {
    const auto parsed = ParseCommandLine({"--headless", "--autoplay", "--level", "5"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_TRUE(parsed.Options->Autoplay);
    EXPECT_EQ(parsed.Options->Level, 5);

    const auto plain = ParseCommandLine({"--headless"});
    ASSERT_TRUE(plain.Options);
    EXPECT_FALSE(plain.Options->Autoplay);
    EXPECT_FALSE(plain.Options->Level) << "without --level the stored level is kept";

    // Levels count from 1, so 0 is refused.
    EXPECT_EQ(ParseCommandLine({"--level", "0"}).ExitCode, 2);
}

TEST(CommandLine, StartingCoinsAndAnItemToBuy) {
    const auto parsed = ParseCommandLine({"--autoplay", "--coins", "0", "--buy", "Hot Dog"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    // Zero is a real amount and must arrive as a set value, distinct from leaving the option out.
    EXPECT_EQ(parsed.Options->Coins, 0);
    EXPECT_EQ(parsed.Options->Buy, "Hot Dog");
    EXPECT_FALSE(ParseCommandLine({"--headless"}).Options->Coins)
        << "without --coins the stored coins are kept";
    EXPECT_EQ(ParseCommandLine({"--coins", "-5"}).ExitCode, 2);
}

TEST(CommandLine, AutoplayGoesWithoutAdvertsUnlessAsked) {
    struct Case {
        std::vector<std::string> arguments;
        const char* ads;
    };
    // An explicit --ads wins over the default that --autoplay brings, and --headless alone keeps
    // "watch".
    for (const Case& c : {Case{{"--autoplay"}, "none"}, Case{{"--autoplay", "--ads", "watch"}, "watch"},
                          Case{{"--headless"}, "watch"}}) {
        const auto parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.Options) << parsed.Message;
        EXPECT_EQ(parsed.Options->Ads, c.ads) << c.arguments.back();
    }
}

TEST(CommandLine, OnlyAHeadlessRunOnATemporaryFolderSkipsTheSaveFlush) {
    // Built from the system's own temporary folder, so the test does not depend on where that is.
    const std::string temporary = (std::filesystem::temp_directory_path() / "skewer-run").string();
    struct Case {
        std::vector<std::string> arguments;
        bool flush;
    };
    // Skipping the flush takes both conditions: --headless or --autoplay, and a data folder under
    // the temporary one. Either condition alone still flushes.
    for (const Case& c :
         {Case{{"--headless", "--data-dir", temporary}, false},
          Case{{"--autoplay", "--data-dir", temporary}, false}, Case{{"--data-dir", temporary}, true},
          Case{{"--headless", "--data-dir", "/home/player/skewer"}, true}, Case{{"--headless"}, true}}) {
        const auto parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.Options) << parsed.Message;
        EXPECT_EQ(parsed.Options->FlushSaves, c.flush) << c.arguments.back();
    }
}

TEST(CommandLine, WindowSizeIsWidthByHeight) {
    const auto parsed = ParseCommandLine({"--window", "1536x2048"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_EQ(parsed.Options->WindowSize, std::pair(1536, 2048));
    // An empty argument list is valid and yields plain defaults.
    EXPECT_FALSE(ParseCommandLine({}).Options->WindowSize) << "without --window the size fits the display";
}
