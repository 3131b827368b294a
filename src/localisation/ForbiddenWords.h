#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

/// Tells whether a name a player chose holds a forbidden word, from the shipped "ForbiddenWords" list.
class ForbiddenWords {
public:
    static constexpr const char* RESOURCE = "ForbiddenWords";
    static constexpr const char* FORBIDDEN_NAME_TIP = "改名字不可用";

    /// Shows a tip to the player; the channel shell sets it.
    static inline std::function<void(const std::string& tip)> ShowTip;

    /// Fills the list from the resource, unless it holds words already.
    static void Load();
    /// Whether the text, without its whitespace, contains any listed word, ignoring letter case.
    [[nodiscard]] static bool isForbidden(const std::string& word);
    /// The name, or the substitute (with the tip shown) when the name is forbidden.
    [[nodiscard]] static std::string CheckedName(const std::string& name,
                                                 const std::string& nameWhileForbiden);

    /// Reads list text into words: entries split at 、, whitespace removed, "--" lines are comments.
    static void Parse(std::string_view text, std::set<std::string>& words);
    /// The text without any whitespace character.
    [[nodiscard]] static std::string RemoveWhitespace(std::string_view text);
    /// Whether needle occurs in haystack, letter case ignored.
    [[nodiscard]] static bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

    /// The loaded words (tests).
    [[nodiscard]] static const std::set<std::string>& Words() { return words; }
    /// Forgets the loaded words (tests, another data folder).
    static void Reset() { words.clear(); }

private:
    static inline std::set<std::string> words;
};
