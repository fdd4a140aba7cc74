// Fonts in the browser: each run drawn by the page's own text drawing in
// the site's letters ("Tintora Letters", which the page has loaded before
// the program starts), and the drawn pixels' alpha taken as the run's
// coverage (the colour is laid on by the lettering). A letter the site's
// letters lack comes from the browser's own fonts, so every face has every
// letter.
#include "book/lettering_face.h"
#include <emscripten.h>

struct Letters_face {
    int pixels = 0;
};

namespace {

// The page's context for measuring and drawing at `pixels` per em.
EM_JS(void, Face_set, (int pixels), {
    if (!Module.lettering) {
        const canvas = document.createElement("canvas");
        Module.lettering = canvas.getContext("2d", { willReadFrequently: true });
    }
    Module.lettering.font = pixels + 'px "Tintora Letters", Andika, system-ui, sans-serif';
});

EM_JS(int, Face_ascent, (), {
    const metrics = Module.lettering.measureText("Hg");
    return Math.ceil(metrics.fontBoundingBoxAscent);
});

EM_JS(int, Face_height, (), {
    const metrics = Module.lettering.measureText("Hg");
    return Math.ceil(metrics.fontBoundingBoxAscent) + Math.ceil(metrics.fontBoundingBoxDescent);
});

EM_JS(int, Face_width, (const char* run), {
    return Math.round(Module.lettering.measureText(UTF8ToString(run)).width);
});

// Draws `run` into a `width` x `height` canvas, its baseline `ascent` down,
// and copies each pixel's alpha to `alpha`.
EM_JS(void, Face_draw, (const char* run, int width, int height, int ascent, unsigned char* alpha), {
    const font = Module.lettering.font;
    const canvas = Module.lettering.canvas;
    canvas.width = width;
    canvas.height = height;
    const context = Module.lettering;
    context.font = font;
    context.textBaseline = "alphabetic";
    context.fillStyle = "#000";
    context.clearRect(0, 0, width, height);
    context.fillText(UTF8ToString(run), 0, ascent);
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let k = 0; k < width * height; ++k)
        HEAPU8[alpha + k] = pixels[4 * k + 3];
});

}  // namespace

std::string Letters_library_start()
{
    return "";
}

Letters_face* Letters_face_open(const std::string&, int pixels, std::string&)
{
    return new Letters_face{pixels};
}

void Letters_face_close(Letters_face* face)
{
    delete face;
}

bool Letters_face_has(Letters_face*, char32_t)
{
    return true;
}

int Letters_face_ascent(Letters_face* face)
{
    Face_set(face->pixels);
    return Face_ascent();
}

int Letters_face_width(Letters_face* face, const std::string& run)
{
    Face_set(face->pixels);
    return Face_width(run.c_str());
}

Letters_coverage Letters_face_draw(Letters_face* face, const std::string& run)
{
    Letters_coverage coverage;
    Face_set(face->pixels);
    coverage.width = Face_width(run.c_str());
    coverage.height = Face_height();
    coverage.ascent = Face_ascent();
    if (coverage.width <= 0 || coverage.height <= 0)
        return {};
    coverage.alpha.resize(static_cast<std::size_t>(coverage.width) * static_cast<std::size_t>(coverage.height));
    Face_draw(run.c_str(), coverage.width, coverage.height, coverage.ascent, coverage.alpha.data());
    return coverage;
}
