// One font opened at one pixel size, from whichever library the platform
// draws letters with: SDL_ttf on Linux (lettering_sdl_ttf.cpp), FreeType
// itself on Windows (lettering_freetype.cpp), where SDL_ttf's source is not
// to be had. The lettering above it never knows which one runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Letters_face;

// How dark each pixel of a drawn run is, 0 (none) to 255, in rows of
// `width`; its top row lies `ascent` pixels above the baseline.
struct Letters_coverage {
    int width = 0, height = 0, ascent = 0;
    std::vector<std::uint8_t> alpha;
};

// Starts the font library once; "" when it runs, else what went wrong.
std::string Letters_library_start();
// The font in `bytes`, which must outlive it, at `pixels` per em; null with
// `why` set when it cannot be used.
Letters_face* Letters_face_open(const std::string& bytes, int pixels, std::string& why);
void Letters_face_close(Letters_face* face);
// Whether the font has its own glyph for `c` (of the Basic Multilingual Plane).
bool Letters_face_has(Letters_face* face, char32_t c);
// From the top of the line to the baseline.
int Letters_face_ascent(Letters_face* face);
// How far the pen moves over a run of UTF-8 text.
int Letters_face_width(Letters_face* face, const std::string& run);
// A run of UTF-8 text drawn anti-aliased.
Letters_coverage Letters_face_draw(Letters_face* face, const std::string& run);
