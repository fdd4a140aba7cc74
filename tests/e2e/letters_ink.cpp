/*
 * Counts ink, meaning pixels whose colour strays far from a background, and measures how far apart
 * two images' ink lies. Unmatched checks one direction and Ink_apart adds both, all through
 * Ink_at.
 */
#include "letters_ink.h"
#include <cstdlib>

namespace {

// Inked pixels of `a` with no inked pixel of `b` at most a pixel away.
int Unmatched(const Image& a, const Image& b, Rgb8 background)
{
    int unmatched = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!Ink_at(a, x, y, background))
                continue;
            bool near = false;
            // Out-of-range neighbours read as no ink, so edge pixels need no special case.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = Ink_at(b, x + dx, y + dy, background);
            unmatched += !near;
        }
    return unmatched;
}

}  // namespace

bool Ink_at(const Image& image, int x, int y, Rgb8 background)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return false;
    const Rgb8 p = Image_at(image, x, y);
    // For example, background 48,48,48 against pixel 240,240,240 gives 192×3 = 576, which is ink.
    return std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 150;
}

int Ink(const Image& image, Rgb8 background)
{
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ink += Ink_at(image, x, y, background);
    return ink;
}

int Ink_apart(const Image& a, const Image& b, Rgb8 background)
{
    // Counting both ways catches ink present in only one image; identical images give 0.
    return Unmatched(a, b, background) + Unmatched(b, a, background);
}
