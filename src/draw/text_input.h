// Text typed in the window (a title, a picture's name), kept as UTF-8: SDL
// 1.2 gives each key press its character as UTF-16 when unicode key events
// are on.
#pragma once
#include <cstdint>
#include <string>

// Adds the character of one key press; control characters are not text
// and add nothing. Returns whether anything was added.
bool Text_type(std::string& text, std::uint16_t unicode);
// Takes off the last character (a whole UTF-8 sequence).
void Text_erase_last(std::string& text);
