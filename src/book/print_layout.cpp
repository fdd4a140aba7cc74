// The page is laid out in points with the origin at the top left, as a
// person reads it; the PDF writer turns it the other way up.
#include "book/print_layout.h"
#include <algorithm>
#include "board/geometry.h"
#include "picture_file/utf8_text.h"

namespace {

constexpr double margin = 36;        // half an inch: twice what most printers cannot reach
constexpr double title_band = 48;    // the title's band above the board, with the gap below it
constexpr double title_points = 24;

// The length of the character starting at `k`, or 0 when it is no
// character or a control character, which a page cannot show.
std::size_t Utf8_length(const std::string& text, std::size_t k)
{
    const Utf8_character c = Utf8_read(text, k);
    if (!c.good || c.code < 0x20 || c.code == 0x7F)
        return 0;
    return c.next - k;
}

}  // namespace

Print_layout Print_layout_make(double page_width, double page_height)
{
    Print_layout layout;
    layout.page_width = page_width;
    layout.page_height = page_height;
    const double across = std::max(0.0, page_width - 2 * margin);
    const double down = std::max(0.0, page_height - 2 * margin - title_band);
    const double side = std::min(across, down);
    layout.cell = side / squarecount;
    layout.title = {margin, margin, across, title_band};
    layout.title_size = title_points;
    layout.board = {(page_width - side) / 2, margin + title_band, side, side};
    return layout;
}

Print_box Print_square_box(const Print_layout& layout, int i, int j)
{
    return {layout.board.x + i * layout.cell, layout.board.y + j * layout.cell, layout.cell, layout.cell};
}

Colour Print_square_colour(Colour c)
{
    if (Colour_cmp(c, bordercolour))
        return {0, 0, 0};
    if (Colour_cmp(c, defaultcolour))
        return {255, 255, 255};
    return c;
}

std::string Print_title_text(const std::string& separator, const std::string& name)
{
    const auto first = separator.find_first_not_of(" \t\r");
    const std::string source =
        first == std::string::npos ? name : separator.substr(first, separator.find_last_not_of(" \t\r") - first + 1);
    std::string title;
    for (std::size_t k = 0; k < source.size();) {
        const std::size_t length = Utf8_length(source, k);
        if (length == 0) {
            title += '?';
            ++k;
        } else {
            title += source.substr(k, length);
            k += length;
        }
    }
    return title;
}
