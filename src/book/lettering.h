// The letters of the book and the maker: Andika, a typeface drawn for
// children learning to read (Latin, Cyrillic, Greek), and, for each
// character Andika lacks, GNU Unifont, which has one for every character of
// the Basic Multilingual Plane. Scripts that join their letters show them
// unjoined. The fonts are opened on first use and kept; when a file is
// missing the text is still drawn (in Unifont alone, or in SDL_gfx's 8 x 8
// letters when both are), after one message on stderr naming the file.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <SDL.h>
#include "book/font_places.h"

enum class Letters {
    text,    // messages, questions, labels
    title,   // a card's title, larger
};

// Opens the fonts where Font_places_find says, unless they are open: once,
// at the start, so that no key press waits for it. A font that is missing
// is named on stderr.
void Lettering_start();
// Opens the fonts at `places`, closing any opened before. Returns what went
// wrong ("" when both opened); the drawing goes on either way.
std::string Lettering_open(const Font_places& places);
// How the text is drawn now: "Andika", "Unifont" or "8 x 8".
std::string Lettering_kind();
// The width in pixels of one line of UTF-8 text.
int Letters_width(Letters size, std::string_view text);
// From the top of one line to the top of the next.
int Letters_line_height(Letters size);
// One line of UTF-8 text, its line's top left corner at (x, y), in `colour`
// blended over what is there, cut by the surface's clipping rectangle.
void Letters_draw(SDL_Surface* screen, Letters size, int x, int y, std::string_view text, SDL_Color colour);
// The text broken into lines of at most `width` pixels, at most `max_lines`
// of them (0: no limit), the last cut with "…" when more is left.
std::vector<std::string> Letters_lines(Letters size, std::string_view text, int width, int max_lines);
// The characters of `text` that neither font has (none when the fonts are
// there: Unifont has every one it can be asked for).
int Letters_missing(std::string_view text);
