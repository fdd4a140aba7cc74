// Letters on the screen against the same words drawn here by the program's
// own letters, compared loosely: ink against ink with a pixel's leeway, as
// the Windows programs draw over FreeType itself rather than SDL_ttf and
// may differ by a pixel here and there. Words of another language, or
// '?' in the place of letters, are far apart; the same words are close.
#pragma once
#include "x_session.h"

// Whether the pixel at (x, y) is ink on `background` (false outside).
bool Ink_at(const Image& image, int x, int y, Rgb8 background);
// How many pixels of the image are ink.
int Ink(const Image& image, Rgb8 background);
// How far apart two images' letters are: the ink of each with no ink of
// the other at most a pixel away.
int Ink_apart(const Image& a, const Image& b, Rgb8 background);
