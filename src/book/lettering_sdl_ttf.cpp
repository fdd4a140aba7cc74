// Fonts through SDL_ttf: each run rendered blended, and its alpha channel
// taken as the run's coverage (the colour is laid on by the lettering).
#include "book/lettering_face.h"
#include <SDL_ttf.h>

// Owns the SDL_ttf font; Letters_face_close closes it and frees this together.
struct Letters_face {
    TTF_Font* font = nullptr;
};

std::string Letters_library_start()
{
    // Checking TTF_WasInit first lets this be called again without starting SDL_ttf a second time.
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::string("cannot start the font library: ") + TTF_GetError();
    return "";
}

Letters_face* Letters_face_open(const std::string& bytes, int pixels, std::string& why)
{
    // At SDL_ttf's 72 dots per inch a point is a pixel.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the memory source to SDL_ttf, which closes it with the font, or at once if
    // opening fails.
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixels) : nullptr;
    if (!font) {
        why = TTF_GetError();
        return nullptr;
    }
    return new Letters_face{font};
}

void Letters_face_close(Letters_face* face)
{
    if (face)
        TTF_CloseFont(face->font);
    delete face;
}

bool Letters_face_has(Letters_face* face, char32_t c)
{
    // TTF_GlyphIsProvided takes 16 bits, so letters past U+FFFF count as missing rather than being
    // cut; U+1F600 would otherwise be asked as U+F600.
    return c <= 0xFFFF && TTF_GlyphIsProvided(face->font, static_cast<Uint16>(c));
}

int Letters_face_ascent(Letters_face* face)
{
    return TTF_FontAscent(face->font);
}

int Letters_face_width(Letters_face* face, const std::string& run)
{
    int w = 0, h = 0;
    // A run SDL_ttf cannot measure is as wide as an empty one.
    return TTF_SizeUTF8(face->font, run.c_str(), &w, &h) == 0 ? w : 0;
}

Letters_coverage Letters_face_draw(Letters_face* face, const std::string& run)
{
    Letters_coverage coverage;
    // Only the alpha is kept, so the colour given does not matter.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face->font, run.c_str(), SDL_Color{255, 255, 255, 0});
    if (!drawn)
        return coverage;
    coverage.width = drawn->w;
    coverage.height = drawn->h;
    coverage.ascent = TTF_FontAscent(face->font);
    coverage.alpha.resize(static_cast<std::size_t>(drawn->w) * static_cast<std::size_t>(drawn->h));
    SDL_LockSurface(drawn);
    for (int y = 0; y < drawn->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch);
        for (int x = 0; x < drawn->w; ++x) {
            Uint8 r, g, b, a;
            // Reading through the surface's format finds alpha whatever order its channels are
            // packed in.
            SDL_GetRGBA(row[x], drawn->format, &r, &g, &b, &a);
            coverage.alpha[static_cast<std::size_t>(y * drawn->w + x)] = a;
        }
    }
    SDL_UnlockSurface(drawn);
    SDL_FreeSurface(drawn);
    return coverage;
}
