// Typed text. SDL 1.2 hands over one UTF-16 unit per key press; a character
// beyond the Basic Multilingual Plane would come as two presses' worth of
// surrogates, which no keyboard layout types, so a lone surrogate is dropped.
#include "draw/text_input.h"
#include "picture_file/utf8_text.h"

bool Text_type(std::string& text, std::uint16_t unicode)
{
    if (unicode < 0x20 || unicode == 0x7F || (unicode >= 0x80 && unicode < 0xA0) ||
        (unicode >= 0xD800 && unicode < 0xE000))
        return false;
    text += Utf8_encode(unicode);
    return true;
}

void Text_erase_last(std::string& text)
{
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80)
            return;
    }
}
