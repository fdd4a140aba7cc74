// The chooser's colours and its hit test.
#include "draw/colour_chooser.h"
#include <algorithm>
#include "language/language.h"
#include "language/text_fill.h"

// The colours are stored row by row: the cell in row r and column c holds entry r *
// chooser_columns + c.
const std::array<Colour, chooser_columns * chooser_rows> chooser_colours{{
    // strong
    {230, 40, 40}, {250, 120, 30}, {250, 200, 30}, {160, 210, 40}, {40, 170, 70},
    {30, 170, 170}, {40, 110, 220}, {120, 70, 200}, {210, 60, 160},
    // light
    {255, 150, 150}, {255, 190, 130}, {255, 240, 150}, {200, 240, 150}, {150, 220, 170},
    {150, 230, 230}, {150, 190, 250}, {200, 170, 250}, {250, 180, 220},
    // deep
    {140, 20, 30}, {170, 80, 20}, {180, 140, 20}, {90, 130, 30}, {20, 100, 50},
    {20, 100, 110}, {20, 50, 140}, {70, 30, 120}, {130, 30, 90},
    // earth, skin, greys
    {140, 90, 50}, {190, 140, 90}, {240, 200, 160}, {250, 225, 200}, {255, 255, 255},
    {170, 170, 170}, {110, 110, 110}, {60, 60, 60}, {0, 0, 0},
}};

Chooser Chooser_open(int k, Colour c)
{
    // The colour being chosen and the colour kept for cancelling both start as the swatch's own,
    // with component 0, the red bar, selected.
    return Chooser{k, c, c, 0};
}

std::int16_t& Chooser_component(Chooser& chooser, int component)
{
    // 0 selects red, 1 green, and any other value blue.
    return component == 0 ? chooser.c.r : component == 1 ? chooser.c.g : chooser.c.b;
}

bool Chooser_click(Chooser& chooser, int x, int y)
{
    const Colour was = chooser.c;
    // Division rounds toward zero, so a point just left of or above the cells still gives 0; with
    // cells_x 10 and width 20, x = 5 yields column 0, which is why the x and y checks below are
    // needed.
    const int column = (x - chooser_cells_x) / chooser_cell_width;
    const int row = (y - chooser_cells_y) / chooser_cell_height;
    if (x >= chooser_cells_x && y >= chooser_cells_y && column < chooser_columns && row < chooser_rows)
        chooser.c = chooser_colours[static_cast<std::size_t>(row * chooser_columns + column)];
    for (int component = 0; component < 3; ++component) {
        const int top = chooser_bar_y + component * chooser_bar_gap;
        if (y >= top && y < top + chooser_bar_height && x >= chooser_bar_x &&
            x < chooser_bar_x + 256 * chooser_bar_step) {
            chooser.component = component;
            // Each bar is 256 steps wide, so the value lands in 0..255; with a step of 2, a click
            // at bar_x + 101 sets 50.
            Chooser_component(chooser, component) = static_cast<std::int16_t>((x - chooser_bar_x) / chooser_bar_step);
        }
    }
    // Reports only whether the colour changed; a bar click still selects its component even when
    // the value stays the same.
    return !Colour_cmp(was, chooser.c);
}

void Chooser_step(Chooser& chooser, int delta)
{
    std::int16_t& value = Chooser_component(chooser, chooser.component);
    // The sum is clamped as an int before it is narrowed, so 255 + 1 stays 255.
    value = static_cast<std::int16_t>(std::clamp(value + delta, 0, 255));
}

std::string Colour_problem(const std::array<Colour, colourcount>& colours, int k, Colour c)
{
    // The checks run in order and the first match wins; the swatch's own slot k is skipped so that
    // it can keep its colour, and the number shown counts from 1, so slot 2 appears as swatch 3.
    if (Colour_cmp(c, bordercolour))
        return _("that is the outline colour: painting with it would turn a part into outline");
    if (Colour_cmp(c, defaultcolour))
        return _("that is the grey every part starts with: painting with it would change nothing");
    for (int other = 0; other < colourcount; ++other)
        if (other != k && Colour_cmp(c, colours[static_cast<std::size_t>(other)]))
            return Text_fill(_("swatch {number} has that colour: two swatches of one colour are chosen together"),
                             {{"number", std::to_string(other + 1)}});
    return "";
}
