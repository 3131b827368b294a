// Which language the game starts in: the desktop locale, ranked as the C library ranks it for
// messages, mapped to the game's languages, and the command line's choice over both.
#include "LocalisationFixture.h"

#include "app/CommandLine.h"
#include "localisation/DeviceLanguage.h"

#include <map>

using Norvo::Localisation::DeviceLanguage;
using Norvo::Localisation::LanguageType;
using Norvo::Localisation::LocalisationSingleton;

namespace {

// The map is moved into the returned lambda, which therefore owns its variables and stays usable
// after the argument is gone. A name that is not in the map reads as an empty string, so a test
// sees just the variables it lists and not the locale of the machine it runs on.
DeviceLanguage::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second : std::string();
    };
}

} // namespace

TEST(LanguageChoice, LocaleVariablesInTheirRankMapToTheGamesLanguages) {
    struct Case {
        std::map<std::string, std::string> environment;
        LanguageType expected;
    };
    // The rows with LANG alone check the mapping; the later ones check the rank. LC_MESSAGES beats
    // LANG (German, not English), LC_ALL beats LC_MESSAGES (French, not German), and LANGUAGE
    // beats LC_ALL. LANGUAGE may be a list, of which the first entry counts: "it:en" gives
    // Italian.
    const Case cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, LanguageType::ChineseSimplified},
        {{{"LANG", "zh_TW.UTF-8"}}, LanguageType::ChineseTraditional},
        {{{"LANG", "zh-Hans"}}, LanguageType::ChineseSimplified},
        {{{"LANG", "zh"}}, LanguageType::Unknown}, // Chinese without a script
        {{{"LANG", "ru_RU.UTF-8"}}, LanguageType::Russian},
        {{{"LANG", "ja_JP.UTF-8"}}, LanguageType::Japanese},
        {{{"LANG", "ko_KR"}}, LanguageType::Korean},
        {{{"LANG", "es_ES@euro"}}, LanguageType::Spanish},
        {{{"LANG", "pt_BR"}}, LanguageType::Portuguese},
        {{{"LANG", "uk_UA"}}, LanguageType::Ukrainian},
        {{{"LANG", "nl_NL.UTF-8"}}, LanguageType::Unknown},
        {{{"LANG", "C.UTF-8"}}, LanguageType::Unknown},
        {{}, LanguageType::Unknown},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, LanguageType::German},
        {{{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR"}}, LanguageType::French},
        {{{"LC_ALL", "fr_FR"}, {"LANGUAGE", "it:en"}}, LanguageType::Italian},
        {{{"LANGUAGE", ""}, {"LANG", "tr_TR"}}, LanguageType::Turkish},
    };
    for (const Case& c : cases) {
        const auto environment = EnvironmentOf(c.environment);
        EXPECT_EQ(LocalisationSingleton::GetSystemLanguage(environment), c.expected)
            << DeviceLanguage::Locale(environment);
    }
}

TEST(LanguageChoice, TheCommandLineChoiceWinsOverTheLocale) {
    const auto options = Skewer::ParseCommandLine({"--language", "ChineseSimplified"});
    ASSERT_TRUE(options.Options) << options.Message;
    // The override is static state of the singleton, so it applies to the calls below without
    // being passed to them.
    LocalisationSingleton::SetLanguageOverride(
        Norvo::Localisation::LanguageByName(options.Options->Language));
    EXPECT_EQ(LocalisationSingleton::GetSystemLanguage(EnvironmentOf({{"LANG", "ru_RU.UTF-8"}})),
              LanguageType::ChineseSimplified);
    // Reset drops the override, so the same LANG now decides and gives Russian. It also keeps the
    // choice from leaking into later tests of this process, since these tests have no fixture to
    // clean up after them.
    LocalisationSingleton::Reset();
    EXPECT_EQ(LocalisationSingleton::GetSystemLanguage(EnvironmentOf({{"LANG", "ru_RU.UTF-8"}})),
              LanguageType::Russian);
}

TEST(LanguageChoice, AnUnknownLanguageNameIsABadOption) {
    const auto parsed = Skewer::ParseCommandLine({"--language", "Klingon"});
    // A bad name leaves no options at all, so a caller must test Options before it reads the
    // language from it.
    EXPECT_FALSE(parsed.Options);
    EXPECT_EQ(parsed.ExitCode, 2);
}
