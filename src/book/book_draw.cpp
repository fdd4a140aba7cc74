// The book's drawing: blits of ready thumbnails, SDL_gfx's own boxes and
// circles, and the book's letters (lettering), which read in any script.
#include "book/book_draw.h"
#include <algorithm>
#include <SDL_gfxPrimitives.h>
#include "book/book_layout.h"
#include "book/lettering.h"
#include "language/language.h"
#include "language/text_fill.h"

namespace {

void Text_lines_draw(SDL_Surface* screen, int x, int y, const std::vector<std::string>& lines, Book_rgb c)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        Letters_draw(screen, Letters::text, x, y + static_cast<int>(k) * Letters_line_height(Letters::text), lines[k],
                     SDL_Color{c.r, c.g, c.b, 0});
}

// A button: a light face with a dark edge, so that it stands out on any
// thumbnail, and its label in the middle.
void Button_draw(SDL_Surface* screen, const Book_rect& place, const std::string& label)
{
    const auto sx = [](int v) { return static_cast<Sint16>(v); };
    const int right = place.x + place.width - 1, bottom = place.y + place.height - 1;
    boxRGBA(screen, sx(place.x), sx(place.y), sx(right), sx(bottom), book_button_face.r, book_button_face.g,
            book_button_face.b, 255);
    for (int k = 0; k < 2; ++k)
        rectangleRGBA(screen, sx(place.x + k), sx(place.y + k), sx(right - k), sx(bottom - k), book_button_ink.r,
                      book_button_ink.g, book_button_ink.b, 255);
    // Cut by the face, so a long label never spills over the thumbnail.
    SDL_Rect clip_before;
    SDL_GetClipRect(screen, &clip_before);
    SDL_Rect face{sx(place.x + 2), sx(place.y + 2), static_cast<Uint16>(place.width - 4),
                  static_cast<Uint16>(place.height - 4)};
    SDL_SetClipRect(screen, &face);
    Letters_draw(screen, Letters::text, place.x + (place.width - Letters_width(Letters::text, label)) / 2,
                 place.y + (place.height - Letters_line_height(Letters::text)) / 2, label,
                 SDL_Color{book_button_ink.r, book_button_ink.g, book_button_ink.b, 0});
    SDL_SetClipRect(screen, &clip_before);
}

}  // namespace

void Book_clear(SDL_Surface* screen)
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x30, 0x30, 0x30));
}

void Book_cell_draw(SDL_Surface* screen, int x, int y, const Picture_card& card, bool selected,
                    const std::vector<std::string>& buttons)
{
    const int tx = x + book_thumbnail_x;
    const int ty = y + book_thumbnail_y;
    const auto sx = [](int v) { return static_cast<Sint16>(v); };
    if (selected)
        for (int k = 3; k <= 6; ++k)
            rectangleRGBA(screen, sx(tx - k), sx(ty - k), sx(tx + thumbnail_width - 1 + k),
                          sx(ty + thumbnail_height - 1 + k), book_selection.r, book_selection.g, book_selection.b, 255);
    if (card.thumbnail) {
        SDL_Rect place{sx(tx), sx(ty), 0, 0};
        SDL_BlitSurface(card.thumbnail.get(), nullptr, screen, &place);
    } else {
        boxRGBA(screen, sx(tx), sx(ty), sx(tx + thumbnail_width - 1), sx(ty + thumbnail_height - 1), 90, 90, 90, 255);
        const int lines = (thumbnail_height - 12) / Letters_line_height(Letters::text);
        Text_lines_draw(screen, tx + 4, ty + 6, Letters_lines(Letters::text, card.message, thumbnail_width - 8, lines),
                        {255, 255, 255});
    }
    if (card.warned) {
        const int cx = tx + thumbnail_width - 12;
        const int cy = ty + 12;
        filledCircleRGBA(screen, sx(cx), sx(cy), 9, book_mark.r, book_mark.g, book_mark.b, 255);
        boxRGBA(screen, sx(cx - 1), sx(cy - 5), sx(cx), sx(cy + 1), 255, 255, 255, 255);
        boxRGBA(screen, sx(cx - 1), sx(cy + 3), sx(cx), sx(cy + 4), 255, 255, 255, 255);
    }
    if (card.kept) {
        // Opposite the warning mark, so a card can show both.
        const int cx = tx + thumbnail_width - 10;
        const int cy = ty + thumbnail_height - 10;
        filledCircleRGBA(screen, sx(cx), sx(cy), 7, book_kept_mark.r, book_kept_mark.g, book_kept_mark.b, 255);
        boxRGBA(screen, sx(cx - 2), sx(cy - 2), sx(cx + 2), sx(cy + 2), 255, 255, 255, 255);
    }
    if (card.add) {
        // A plus across the empty board: a page to start on.
        const int cx = tx + thumbnail_width / 2, cy = ty + thumbnail_height / 2 + 10;
        boxRGBA(screen, sx(cx - 30), sx(cy - 5), sx(cx + 30), sx(cy + 5), 20, 20, 20, 255);
        boxRGBA(screen, sx(cx - 5), sx(cy - 30), sx(cx + 5), sx(cy + 30), 20, 20, 20, 255);
    }
    // The title whole, on as many lines as it needs up to the cell's room;
    // only a title longer than that is cut, with "…".
    const std::vector<std::string> title = Letters_lines(Letters::title, card.title, book_title_width, book_title_lines);
    for (std::size_t k = 0; k < title.size(); ++k) {
        const int title_x = x + (book_cell_width - Letters_width(Letters::title, title[k])) / 2;
        Letters_draw(screen, Letters::title, title_x, y + book_title_y + static_cast<int>(k) * book_title_line_height,
                     title[k], SDL_Color{book_title_colour.r, book_title_colour.g, book_title_colour.b, 0});
    }
    // How many parts there are to colour: the picture's size at a glance,
    // under the title, so that the thumbnail stays the painter's view.
    if (card.parts > 0) {
        // TRANSLATORS: under a picture's card: how many parts it has to colour.
        const std::string parts = Text_fill(Text_plural("{count} part", "{count} parts", card.parts),
                                            {{"count", std::to_string(card.parts)}});
        const int parts_x = x + (book_cell_width - Letters_width(Letters::text, parts)) / 2;
        Letters_draw(screen, Letters::text, parts_x, y + book_parts_y, parts,
                     SDL_Color{book_parts_colour.r, book_parts_colour.g, book_parts_colour.b, 0});
    }
    const int count = static_cast<int>(buttons.size());
    for (int slot = 0; slot < count; ++slot)
        Button_draw(screen, Book_button_place({x, y}, slot, count), buttons[static_cast<std::size_t>(slot)]);
}

namespace {

// The text broken into lines of at most `width` pixels.
void Box_text_draw(SDL_Surface* screen, const std::string& text, int width, const std::string& keys)
{
    std::vector<std::string> lines = Letters_lines(Letters::text, text, width, 0);
    lines.push_back("");
    lines.push_back(keys);
    const int top = book_height - 30 - Letters_line_height(Letters::text) * static_cast<int>(lines.size());
    boxRGBA(screen, 0, static_cast<Sint16>(top), book_width - 1, book_height - 1, 120, 20, 20, 255);
    rectangleRGBA(screen, 0, static_cast<Sint16>(top), book_width - 1, book_height - 1, 255, 255, 255, 255);
    Text_lines_draw(screen, 20, top + 15, lines, {255, 255, 255});
}

}  // namespace

void Book_message_draw(SDL_Surface* screen, const std::string& message)
{
    Box_text_draw(screen, message, book_width - 40, _("Click or press a key to go on."));
}

void Book_question_draw(SDL_Surface* screen, const std::string& question)
{
    // TRANSLATORS: under a question, the keys that answer it.
    Box_text_draw(screen, question, book_question_width, _("Enter: yes    Escape: no"));
    Button_draw(screen, Book_answer_place(Book_answer::yes), _("Yes"));
    Button_draw(screen, Book_answer_place(Book_answer::no), _("No"));
}
