// The rule for new picture names. "Letters and digits of any script" is
// taken as: ASCII letters and digits, and every character beyond ASCII
// except the blanks, punctuation and symbols of Latin-1 and of the general,
// CJK and full-width punctuation blocks, the private use area and the
// characters that are no characters (surrogates, U+FFFE, U+FFFF).
#include "picture_file/picture_name.h"
#include "picture_file/utf8_text.h"
#include <algorithm>
#include <array>
#include <cctype>

namespace {


bool Letter_or_digit(long c)
{
    if (c < 0x80)
        return std::isalnum(static_cast<int>(c)) != 0;
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;   // ª µ º
    if (c == 0xD7 || c == 0xF7)                        // × ÷
        return false;
    const std::array<std::pair<long, long>, 7> not_letters{{
        {0x2000, 0x2BFF},   // blanks, punctuation, arrows, symbols
        {0x3000, 0x303F},   // CJK blanks and punctuation
        {0xD800, 0xDFFF},   // surrogates
        {0xE000, 0xF8FF},   // private use
        {0xFE10, 0xFE6F},   // vertical and small forms
        {0xFF00, 0xFF0F},   // full-width punctuation
        {0xFFF0, 0xFFFF},   // specials
    }};
    return std::none_of(not_letters.begin(), not_letters.end(),
                        [&](const auto& range) { return c >= range.first && c <= range.second; });
}

std::string Upper_ascii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

bool Name_device_is(std::string_view stem)
{
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.'))
        stem.remove_suffix(1);
    const std::string upper = Upper_ascii(stem);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL")
        return true;
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    const std::string_view number = std::string_view(upper).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

Name_problem Picture_name_check(std::string_view name)
{
    if (name.empty())
        return {Name_refusal::empty, ""};
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const char ascii = name[at];
        const Utf8_character read = Utf8_read(name, at);
        at = read.next;
        if (!read.good)
            return {Name_refusal::not_utf8, ""};
        const long c = read.code;
        if (c == '.')
            return {Name_refusal::dot, ""};
        if (c != '-' && !Letter_or_digit(c))
            return {Name_refusal::sign, c < 0x80 ? std::string(1, ascii) : ""};
    }
    if (characters > picture_name_limit)
        return {Name_refusal::too_long, ""};
    if (Name_device_is(name))
        return {Name_refusal::device, ""};
    return {};
}

namespace {

// What separates words in a title: blanks of every width, and '-' and '_'.
bool Word_gap(long c)
{
    return c == ' ' || c == '\t' || c == '-' || c == '_' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Lower case for the scripts whose letters have a simple one: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic. Any other letter stays as
// it is (most scripts have no case).
long Lower(long c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C || c == 0x38E || c == 0x38F)
        return c + (c == 0x38C ? 0x40 : 0x3F);
    if (c == 0x130)
        return 'i';
    // Latin Extended-A pairs its letters upper then lower, but for two runs
    // that start one later.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    return c;
}

}  // namespace

std::string Picture_name_offer(std::string_view title, std::string_view otherwise)
{
    std::string name;
    std::size_t characters = 0;
    bool gap = false;
    for (std::size_t at = 0; at < title.size();) {
        const Utf8_character read = Utf8_read(title, at);
        at = read.next;
        const long c = read.good ? static_cast<long>(read.code) : -1;
        if (Word_gap(c)) {
            gap = !name.empty();
            continue;
        }
        if (c < 0 || !Letter_or_digit(c))
            continue;
        if (characters + (gap ? 2 : 1) > picture_name_limit)
            break;
        if (gap) {
            name += '-';
            ++characters;
            gap = false;
        }
        name += Utf8_encode(static_cast<char32_t>(Lower(c)));
        ++characters;
    }
    if (Picture_name_check(name).refusal != Name_refusal::none)
        return std::string(otherwise);
    return name;
}
