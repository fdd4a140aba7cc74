// Tracing: the drawing's grey looked up square by square, and the squares
// it covers mostly in dark proposed as outline. Reading the image is
// trace_image_load.cpp's.
#include "draw/trace_image.h"
#include <algorithm>

std::uint8_t Trace_grey_at(const Trace_image& image, int x, int y)
{
    if (image.grey.empty())
        return 255;
    // Scaled to fit the board, its shape kept, centred.
    const int side = WIDTH;
    const double scale = std::min(static_cast<double>(side) / image.width, static_cast<double>(side) / image.height);
    const double left = (side - image.width * scale) / 2, top = (side - image.height * scale) / 2;
    const int ix = static_cast<int>((x + 0.5 - left) / scale), iy = static_cast<int>((y + 0.5 - top) / scale);
    if (x + 0.5 < left || y + 0.5 < top || ix >= image.width || iy >= image.height)
        return 255;
    return image.grey[static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(ix)];
}

double Trace_dark_share(const Trace_image& image, int i, int j)
{
    int dark = 0;
    for (int y = 0; y < squaresize; ++y)
        for (int x = 0; x < squaresize; ++x)
            dark += Trace_grey_at(image, i * squaresize + x, j * squaresize + y) < 128;
    return static_cast<double>(dark) / (squaresize * squaresize);
}

Edit Trace_outline_propose(Drawing& drawing, const Trace_image& image)
{
    Edit edit;
    for (int i = 1; i < squarecount - 1; ++i)
        for (int j = 1; j < squarecount - 1; ++j)
            if (Trace_dark_share(image, i, j) > 0.5)
                Edit_square_set(drawing, edit, i, j, bordercolour);
    return edit;
}
