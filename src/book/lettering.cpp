// Drawing text glyph by glyph from the font that has it: the text is split
// into runs of one font each, every run measured and rendered on its own
// (lettering_face) and set on one baseline. The blend over the screen is
// done here rather than by SDL's blitter, so that every SDL 1.2 gives the
// same pixels (a test compares them with its own rendering).
#include "book/lettering.h"
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <SDL_gfxPrimitives.h>
#include "book/lettering_face.h"
#include "book/text_fit.h"
#include "picture_file/utf8_text.h"

namespace {

// Pixels per em: Unifont's glyphs are 16 pixels high, so at 16 each of its
// pixels is one of the screen's.
constexpr int text_size = 16;
constexpr int title_size = 18;
constexpr int fallback_size = 16;
constexpr int text_line_height = 22;
constexpr int title_line_height = 24;

struct Font_file {
    std::string bytes;   // FreeType reads the font from here for as long as it is open
    Letters_face* font = nullptr;
};

struct Lettering {
    bool opened = false;
    Font_file text, title, fallback;
};

Lettering lettering;

void Font_close(Font_file& file)
{
    Letters_face_close(file.font);
    file = Font_file{};
}

// Read through the C++ library rather than SDL's, which on Windows opens
// files by their ANSI name and so misses a folder named in another script.
std::string Font_read(const std::string& path, std::string& bytes)
{
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in)
        return "cannot open the font " + path + ": " + std::strerror(errno);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty())
        return "cannot read the font " + path;
    return "";
}

std::string Font_open(const std::string& path, const std::string& bytes, int size, Font_file& file)
{
    file.bytes = bytes;
    std::string why;
    file.font = Letters_face_open(file.bytes, size, why);
    if (!file.font) {
        file.bytes.clear();
        return "the font " + path + " cannot be used: " + why;
    }
    return "";
}

Letters_face* Letters_font(Letters size)
{
    Lettering_start();
    Letters_face* letters = size == Letters::title ? lettering.title.font : lettering.text.font;
    return letters ? letters : lettering.fallback.font;
}

// SDL_ttf 2.0 knows the Basic Multilingual Plane only, and reads past the
// end of a broken UTF-8 sequence: every run it is given is whole, valid
// UTF-8 of that plane, anything else U+FFFD (which Unifont has).
char32_t Drawable(char32_t c)
{
    if (c > 0xFFFF)
        return 0xFFFD;
    if (c < 0x20 || c == 0x7F)
        return ' ';
    return c;
}

struct Run {
    Letters_face* font;
    std::string text;
};

std::vector<Run> Runs_of(Letters size, std::string_view text)
{
    Letters_face* letters = Letters_font(size);
    Letters_face* fallback = lettering.fallback.font;
    std::vector<Run> runs;
    for (char32_t c : Utf8_decode(text)) {
        c = Drawable(c);
        Letters_face* font = letters;
        if (fallback && !Letters_face_has(letters, c) && Letters_face_has(fallback, c))
            font = fallback;
        if (runs.empty() || runs.back().font != font)
            runs.push_back({font, ""});
        runs.back().text += Utf8_encode(c);
    }
    return runs;
}

int Run_width(const Run& run)
{
    return Letters_face_width(run.font, run.text);
}

// The 8 x 8 letters, for when neither font could be opened: ASCII as it is,
// any other character as '?'.
std::string Ascii_of(std::string_view text)
{
    std::string shown;
    for (char32_t c : Utf8_decode(text))
        shown += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return shown;
}

// The coverage in `colour` over what is on the screen, its top left corner
// at (x0, y0).
void Blend(SDL_Surface* screen, const Letters_coverage& letters, int x0, int y0, SDL_Color colour)
{
    const SDL_Rect clip = screen->clip_rect;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)
        return;
    const int bpp = screen->format->BytesPerPixel;
    for (int y = 0; y < letters.height; ++y) {
        const int sy = y0 + y;
        if (sy < clip.y || sy >= clip.y + clip.h)
            continue;
        for (int x = 0; x < letters.width; ++x) {
            const int sx = x0 + x;
            if (sx < clip.x || sx >= clip.x + clip.w)
                continue;
            const int a = letters.alpha[static_cast<std::size_t>(y * letters.width + x)];
            if (a == 0)
                continue;
            Uint8* at = static_cast<Uint8*>(screen->pixels) + sy * screen->pitch + sx * bpp;
            Uint32 old = 0;
            std::memcpy(&old, at, static_cast<std::size_t>(bpp));
            Uint8 or_, og, ob;
            SDL_GetRGB(old, screen->format, &or_, &og, &ob);
            const auto mix = [a](int over, int under) { return static_cast<Uint8>((over * a + under * (255 - a) + 127) / 255); };
            const Uint32 mixed = SDL_MapRGB(screen->format, mix(colour.r, or_), mix(colour.g, og), mix(colour.b, ob));
            std::memcpy(at, &mixed, static_cast<std::size_t>(bpp));
        }
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
}

}  // namespace

void Lettering_start()
{
    if (lettering.opened)
        return;
    const std::string problem = Lettering_open(Font_places_find());
    if (!problem.empty())
        std::fprintf(stderr, "Tintora: %s\n", problem.c_str());
}

std::string Lettering_open(const Font_places& places)
{
    Font_close(lettering.text);
    Font_close(lettering.title);
    Font_close(lettering.fallback);
    lettering.opened = true;
    if (const std::string why = Letters_library_start(); !why.empty())
        return why + "; the text is drawn in 8 x 8 letters";
    std::string problems;
    const auto note = [&problems](const std::string& problem) {
        if (!problem.empty())
            problems += (problems.empty() ? "" : "; ") + problem;
    };
    std::string bytes;
    std::string problem = Font_read(places.letters, bytes);
    if (problem.empty())
        problem = Font_open(places.letters, bytes, text_size, lettering.text);
    if (problem.empty())
        problem = Font_open(places.letters, bytes, title_size, lettering.title);
    note(problem);
    problem = Font_read(places.fallback, bytes);
    if (problem.empty())
        problem = Font_open(places.fallback, bytes, fallback_size, lettering.fallback);
    note(problem);
    if (!problems.empty())
        problems += "; the text is drawn in " + Lettering_kind() + " letters";
    return problems;
}

std::string Lettering_kind()
{
    Lettering_start();
    return lettering.text.font ? "Andika" : lettering.fallback.font ? "Unifont" : "8 x 8";
}

int Letters_width(Letters size, std::string_view text)
{
    if (!Letters_font(size))
        return 8 * static_cast<int>(Utf8_decode(text).size());
    int width = 0;
    for (const Run& run : Runs_of(size, text))
        width += Run_width(run);
    return width;
}

int Letters_line_height(Letters size)
{
    return size == Letters::title ? title_line_height : text_line_height;
}

void Letters_draw(SDL_Surface* screen, Letters size, int x, int y, std::string_view text, SDL_Color colour)
{
    Letters_face* letters = Letters_font(size);
    if (!letters) {
        const int top = y + (Letters_line_height(size) - 8) / 2;
        stringRGBA(screen, static_cast<Sint16>(x), static_cast<Sint16>(top), Ascii_of(text).c_str(), colour.r,
                   colour.g, colour.b, 255);
        return;
    }
    // The line's letters stand on the baseline of the size's own font; a
    // Unifont run is lowered or raised onto it.
    const int baseline = y + Letters_face_ascent(letters);
    for (const Run& run : Runs_of(size, text)) {
        const Letters_coverage drawn = Letters_face_draw(run.font, run.text);
        Blend(screen, drawn, x, baseline - drawn.ascent, colour);
        x += Run_width(run);
    }
}

std::vector<std::string> Letters_lines(Letters size, std::string_view text, int width, int max_lines)
{
    return Text_lines(text, width, max_lines, [size](std::string_view piece) { return Letters_width(size, piece); });
}

int Letters_missing(std::string_view text)
{
    int missing = 0;
    Letters_face* letters = Letters_font(Letters::text);
    for (char32_t c : Utf8_decode(text)) {
        if (c < 0x20)
            continue;
        if (c > 0xFFFF) {
            ++missing;
            continue;
        }
        const char32_t glyph = Drawable(c);
        const bool has = letters && (Letters_face_has(letters, glyph) ||
                                     (lettering.fallback.font && Letters_face_has(lettering.fallback.font, glyph)));
        missing += !has;
    }
    return missing;
}
