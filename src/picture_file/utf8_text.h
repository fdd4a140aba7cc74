// UTF-8, one character at a time: the one reading of it that titles, names
// and the letters on a card or a printed page all share, so a character
// one of them takes is taken by all.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Utf8_character {
    char32_t code = 0xFFFD;   // U+FFFD where the bytes are no character
    std::size_t next = 0;     // where the next character starts
    bool good = false;        // false for bytes that are no character
};

// The character that starts at byte `at` (before the text's end). A
// sequence whose bytes have the shape of one is taken whole, even when it
// is no character (an overlong form, a surrogate, past U+10FFFF), so a cut
// between characters never falls inside it; a byte that starts no sequence,
// or a sequence broken or cut short, is one byte on its own.
Utf8_character Utf8_read(std::string_view text, std::size_t at);
// The code points of a UTF-8 text, each broken byte or sequence as U+FFFD.
std::vector<char32_t> Utf8_decode(std::string_view text);
// One code point as UTF-8.
std::string Utf8_encode(char32_t c);
