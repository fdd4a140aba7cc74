/*
 * Decodes and encodes UTF-8 one code point at a time. Utf8_decode walks the text through
 * Utf8_read, taking each result's next as the following start, so the loop always advances and
 * every byte ends up in some code point. Utf8_encode builds the bytes of a single code point.
 */
#include "picture_file/utf8_text.h"

Utf8_character Utf8_read(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, at + 1, true};
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {0xFFFD, at + 1, false};
    // The lead byte keeps 7 - length payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x07 for four.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = at + 1; k < at + length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {0xFFFD, at + 1, false};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // The smallest code point each length is needed for; anything below it could have used fewer
    // bytes.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return {0xFFFD, at + length, false};
    return {code, at + length, true};
}

std::vector<char32_t> Utf8_decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8_character c = Utf8_read(text, at);
        out.push_back(c.code);
        at = c.next;
    }
    return out;
}

std::string Utf8_encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return out;
    }
    // For U+00E9, extra is 1, so the lead is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    const unsigned lead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[extra] | (c >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k)
        out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
    return out;
}
