/*
 * Turns the program's arguments into launch options, or into an exit code with a text to print.
 * The options are declared first, many with a check, and a single parse then fills the bound
 * variables. Some values land in the options directly, while paths and values that may be absent
 * pass through locals and are copied over only after the parse succeeds. Last come the settings
 * that depend on several options, such as save flushing and the adverts of an autoplay run.
 * Nothing is applied here: the host and the app act on the result.
 */
#include "app/CommandLine.h"

#include "localisation/LanguageType.h"
#include "platform/engine/PersistentData.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace Skewer {

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char tail = 0;
    // The trailing %c catches anything after the height, so exactly two conversions mean a clean
    // size. "1080x2400" gives 2 and passes, "1080x2400px" gives 3 and "1080" gives 1, and both are
    // refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) {
        return std::nullopt;
    }
    // Both ends are allowed: 64 and 8192 pass, 63 and 8193 do not.
    const auto fits = [](int points) { return points >= 64 && points <= 8192; };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    CLI::App app{"Skewer: flick the sausage onto the fork.", "skewer"};
    std::string dataDir;
    std::string assetsDir;
    std::int64_t frames = 0;
    double seconds = 0.0;
    app.add_flag("--headless", options.Headless, "Run without a window or audio device");
    app.add_option("--data-dir", dataDir, "Folder for the player's save and preferences");
    app.add_option("--assets", assetsDir, "Folder of the shipped game data")->check(CLI::ExistingDirectory);
    // The option's handle is kept because its count, not the value, later tells whether it was
    // given.
    auto* framesOption =
        app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::PositiveNumber);
    app.add_option("--frame-time", options.FrameTime, "Seconds per frame of a headless or scripted run")
        ->check(CLI::Range(0.001, 1.0));
    app.add_option("--seed", options.Seed, "Seed of the random generator");
    app.add_flag("--verbose", options.Verbose, "Print informational log lines");
    std::string remoteDir;
    std::string script;
    std::string screenshot;
    app.add_option("--remote-config", remoteDir, "Folder of the remote configuration texts")
        ->check(CLI::ExistingDirectory);
    auto* adsOption = app.add_option("--ads", options.Ads, "How adverts end: watch, fail or none")
                          ->check(CLI::IsMember({"watch", "fail", "none"}));
    std::vector<std::string> languages;
    // The accepted names come from the language list itself, so the check follows that list when
    // it changes.
    for (const Norvo::Localisation::LanguageType language : Norvo::Localisation::ALL_LANGUAGES) {
        languages.emplace_back(Norvo::Localisation::LanguageName(language));
    }
    app.add_option("--language", options.Language, "Texts in this language instead of the locale's")
        ->check(CLI::IsMember(languages));
    app.add_option("--channel", options.Channel,
                   "Channel name of the build to try (local, sucai, common, oppo, vivo)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return text.empty() ? std::string("expected a name") : std::string();
            },
            "NAME"));
    app.add_option("--script", script, "Timed touches to play (JSON)")->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG and stop");
    int level = 1;
    auto* levelOption = app.add_option("--level", level, "Start at level N (stored before launch)")
                            ->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", options.Autoplay, "Play levels from the stored one on with their solutions");
    app.add_option("--bonus", options.Bonus, "Open the chest room or the wheel after the first level starts")
        ->check(CLI::IsMember({"chest", "wheel"}));
    int coins = 0;
    // Zero is a valid balance to store, whereas a level has to be at least 1.
    auto* coinsOption = app.add_option("--coins", coins, "Start with N coins (stored before launch)")
                            ->check(CLI::NonNegativeNumber);
    app.add_option("--buy", options.Buy,
                   "Autoplay: buy the shop item of this name as soon as it can be paid");
    std::string window;
    auto* windowOption =
        app.add_option("--window", window, "Open the window at WxH points (e.g. 1080x2400)")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return ParseWindowSize(text) ? std::string() : "expected WxH, each 64..8192";
                },
                "WxH"));

    // CLI11 wants argv order with the program name first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // This overload takes its arguments from the back of the vector, hence the reversal:
        // "--seed 5" is handed over as "5", "--seed". In the original order, values would be read
        // before their options.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so it has to be caught first; otherwise
        // --help would end with code 2.
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, 2,
                std::string("skewer: ") + error.what() + "\nRun with --help for the options."};
    }
    options.DataDir = dataDir;
    // A headless run on a folder in the temporary folder is a tool's: its saves need not survive a crash.
    options.FlushSaves =
        !(options.Headless || options.Autoplay) || !Platform::PersistentData::IsTemporary(dataDir);
    options.AssetsDir = assetsDir;
    options.RemoteConfigDir = remoteDir;
    options.Script = script;
    options.Screenshot = screenshot;
    if (framesOption->count() > 0) {
        options.Frames = frames;
    }
    if (secondsOption->count() > 0) {
        options.Seconds = seconds;
    }
    // Without this test the local's 1 would count as a request, and booting would overwrite the
    // stored level with it.
    if (levelOption->count() > 0) {
        options.Level = level;
    }
    if (coinsOption->count() > 0) {
        options.Coins = coins;
    }
    // An explicit --ads still wins, even when it names the default "watch".
    if (options.Autoplay && adsOption->count() == 0) {
        // The advert between two levels covers the start of the next one and would eat its swipes.
        options.Ads = "none";
    }
    if (windowOption->count() > 0) {
        // The option's validator has already run the same parse, so a size is present here.
        options.WindowSize = ParseWindowSize(window);
    }
    return {options, 0, ""};
}

} // namespace Skewer
