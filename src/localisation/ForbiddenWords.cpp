/*
 * Checks names against a word list held in one static set. isForbidden loads the set when it is
 * empty, strips whitespace from the name and looks for each entry inside it; CheckedName swaps in
 * the substitute on a hit. Parse strips entries with the same RemoveWhitespace, so both sides have
 * the same form. Comparison works on upper-cased code points rather than bytes.
 */
#include "localisation/ForbiddenWords.h"

#include "frame/Debug.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view IDEOGRAPHIC_COMMA = "\u3001";

/// Code points of UTF-8 text; a broken byte stands for itself so nothing is lost.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Zero marks a byte that cannot start a sequence. It is kept as its own value, as is a
        // lead byte whose sequence runs past the end, and decoding resumes at the next byte.
        if (length <= 1 || i + length > text.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, and each further byte adds six. For E3 80 81 the
        // mask is 0x0F, leaving 3, and the result is 0x3001.
        char32_t point = lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

bool IsWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

/// Upper case of the scripts names are written in here: Latin, Greek, Cyrillic.
char32_t Upper(char32_t c) {
    // In these ranges the capital lies 0x20 lower: 0xE9 becomes 0xC9. The division sign 0xF7 and
    // final sigma 0x3C2 are left out because no capital of theirs lies there.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    // This Cyrillic block sits 0x50 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

std::vector<char32_t> Folded(std::string_view text) {
    std::vector<char32_t> points = Decode(text);
    std::ranges::transform(points, points.begin(), Upper);
    return points;
}

} // namespace

void ForbiddenWords::Load() {
    // A failed load leaves the set empty, so the next check tries again.
    if (!words.empty()) {
        return;
    }
    auto text = Platform::Resources::Current().LoadText(RESOURCE);
    if (!text) {
        Debug::LogError(std::string("forbidden words: ") + text.Error() + "; no name is refused");
        return;
    }
    Parse(text.Value(), words);
}

void ForbiddenWords::Parse(std::string_view text, std::set<std::string>& into) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.starts_with("--")) {
            continue;
        }
        while (true) {
            const std::size_t comma = line.find(IDEOGRAPHIC_COMMA);
            // Empty entries, as from a doubled or trailing comma, must be dropped: an empty needle
            // counts as contained in every text and would forbid every name.
            if (std::string entry = RemoveWhitespace(line.substr(0, comma)); !entry.empty()) {
                into.insert(std::move(entry));
            }
            if (comma == std::string_view::npos) {
                break;
            }
            line = line.substr(comma + IDEOGRAPHIC_COMMA.size());
        }
    }
}

std::string ForbiddenWords::RemoveWhitespace(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view piece = text.substr(i, length);
        const std::vector<char32_t> point = Decode(piece);
        // A piece cut off by the end of the text decodes to several points or to its bare lead
        // byte. Several points are kept as they are.
        if (point.size() != 1 || !IsWhitespace(point.front())) {
            kept += piece;
        }
        // The piece may be shorter than length at the end of the text, so its real size is what
        // advances.
        i += piece.size();
    }
    return kept;
}

bool ForbiddenWords::ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
    const std::vector<char32_t> text = Folded(haystack);
    const std::vector<char32_t> word = Folded(needle);
    // Searching for an empty word yields an empty range, the same as no match, hence the separate
    // test.
    return !std::ranges::search(text, word).empty() || word.empty();
}

bool ForbiddenWords::isForbidden(const std::string& word) {
    Load();
    if (word.empty()) {
        return false;
    }
    // "b a d" becomes "bad" and so matches an entry "Bad". A name of whitespace alone becomes
    // empty and matches nothing.
    const std::string compact = RemoveWhitespace(word);
    return std::ranges::any_of(
        words, [&compact](const std::string& entry) { return ContainsIgnoringCase(compact, entry); });
}

std::string ForbiddenWords::CheckedName(const std::string& name, const std::string& nameWhileForbiden) {
    if (!isForbidden(name)) {
        return name;
    }
    // Calling an unset std::function would throw. The substitute is returned without being checked
    // itself.
    if (ShowTip) {
        ShowTip(FORBIDDEN_NAME_TIP);
    }
    return nameWhileForbiden;
}
