// Fonts through FreeType itself, for Windows, where SDL_ttf is not built:
// the same sizes and, as far as they matter on the screen, the same
// metrics as SDL_ttf gives on Linux (a point a pixel, ascents and advances
// rounded up to whole pixels, kerning where the font has it), so a card
// lays out alike on both.
#include "book/lettering_face.h"
#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "picture_file/utf8_text.h"

struct Letters_face {
    FT_Face face = nullptr;
    int ascent = 0, descent = 0;
};

namespace {

FT_Library library = nullptr;

int Pixels_up(FT_Pos v)
{
    return static_cast<int>(((v + 63) & -64) / 64);
}

int Pixels_down(FT_Pos v)
{
    return static_cast<int>((v & -64) / 64);
}

// The glyphs of one run with the pen's place for each, and the run's ink
// from `left` to `right` of the pen's start (left may be below 0).
struct Placed {
    FT_UInt index;
    int pen;
};
struct Run_layout {
    std::vector<Placed> glyphs;
    int left = 0, right = 0;
};

Run_layout Run_lay_out(Letters_face* face, const std::string& run)
{
    Run_layout layout;
    const bool kerning = FT_HAS_KERNING(face->face);
    FT_UInt previous = 0;
    int pen = 0;
    for (char32_t c : Utf8_decode(run)) {
        const FT_UInt index = FT_Get_Char_Index(face->face, c);
        if (FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT) != 0)
            continue;
        if (kerning && previous && index) {
            FT_Vector delta{};
            FT_Get_Kerning(face->face, previous, index, FT_KERNING_DEFAULT, &delta);
            pen += static_cast<int>(delta.x >> 6);
        }
        const FT_Glyph_Metrics& m = face->face->glyph->metrics;
        const int advance = Pixels_up(m.horiAdvance);
        layout.left = std::min(layout.left, pen + Pixels_down(m.horiBearingX));
        layout.right = std::max(layout.right, pen + std::max(advance, Pixels_up(m.horiBearingX + m.width)));
        layout.glyphs.push_back({index, pen});
        pen += advance;
        previous = index;
    }
    return layout;
}

}  // namespace

std::string Letters_library_start()
{
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return "cannot start the font library FreeType";
    }
    return "";
}

Letters_face* Letters_face_open(const std::string& bytes, int pixels, std::string& why)
{
    FT_Face face = nullptr;
    if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                       static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        why = "FreeType cannot read it";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, pixels * 64, 72, 72) != 0) {
        FT_Done_Face(face);
        why = "FreeType cannot size it";
        return nullptr;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    return new Letters_face{face, Pixels_up(FT_MulFix(face->ascender, scale)),
                            Pixels_up(FT_MulFix(face->descender, scale))};
}

void Letters_face_close(Letters_face* face)
{
    if (face)
        FT_Done_Face(face->face);
    delete face;
}

bool Letters_face_has(Letters_face* face, char32_t c)
{
    return FT_Get_Char_Index(face->face, c) != 0;
}

int Letters_face_ascent(Letters_face* face)
{
    return face->ascent;
}

int Letters_face_width(Letters_face* face, const std::string& run)
{
    const Run_layout layout = Run_lay_out(face, run);
    return layout.right - layout.left;
}

Letters_coverage Letters_face_draw(Letters_face* face, const std::string& run)
{
    const Run_layout layout = Run_lay_out(face, run);
    Letters_coverage coverage;
    coverage.width = layout.right - layout.left;
    coverage.height = face->ascent - face->descent + 1;   // the baseline's own row too
    coverage.ascent = face->ascent;
    if (coverage.width <= 0)
        return coverage;
    coverage.alpha.assign(static_cast<std::size_t>(coverage.width) * static_cast<std::size_t>(coverage.height), 0);
    for (const Placed& placed : layout.glyphs) {
        if (FT_Load_Glyph(face->face, placed.index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int x0 = placed.pen - layout.left + slot->bitmap_left;
        const int y0 = face->ascent - slot->bitmap_top;
        for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
            if (y0 + y < 0 || y0 + y >= coverage.height)
                continue;
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
                if (x0 + x < 0 || x0 + x >= coverage.width)
                    continue;
                std::uint8_t& at = coverage.alpha[static_cast<std::size_t>((y0 + y) * coverage.width + x0 + x)];
                at = std::max(at, static_cast<std::uint8_t>(row[x]));
            }
        }
    }
    return coverage;
}
