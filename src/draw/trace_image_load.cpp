// Tracing: libpng's simplified reader turns any PNG (palette, grey, colour,
// alpha on white) into 8-bit grey. What the person names is looked at
// before it is read: only an ordinary file is opened (a pipe would wait
// for ever, a device never end), its first bytes must be a PNG's, and its
// header must give a size worth tracing. libpng then reads the file as a
// stream, one row at a time, so that memory stays near the image's own
// size however large the file.
#include "draw/trace_image.h"
#include <memory>
#include <png.h>
#include "picture_file/file_open.h"
#include "language/language.h"
#include "language/text_fill.h"

namespace {

// Wider or taller than any drawing to trace needs: the board shows 800 x
// 800 pixels. At most 64 MiB of grey.
constexpr png_uint_32 side_limit = 8192;

struct File_close {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Trace_image Trace_image_load(const std::string& path, std::string& why)
{
    Trace_image image;
    std::string refused;
    const std::unique_ptr<std::FILE, File_close> in(Regular_file_open(path, "a PNG image", refused));
    if (!in) {
        why = Text_fill(_("cannot read the drawing to trace \"{file}\": {why}"), {{"file", path}, {"why", refused}});
        return image;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, in.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        why = Text_fill(_("the drawing to trace \"{file}\" is not a PNG image: it does not begin as one does"),
                        {{"file", path}});
        return image;
    }
    std::rewind(in.get());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, in.get())) {
        why = Text_fill(_("the drawing to trace \"{file}\" cannot be read as a PNG image: {why}"),
                        {{"file", path}, {"why", png.message}});
        return image;
    }
    if (png.width > side_limit || png.height > side_limit) {
        png_image_free(&png);
        why = Text_fill(_("the drawing to trace \"{file}\" is larger than 8192 x 8192 pixels: {width} x {height}"),
                        {{"file", path}, {"width", std::to_string(png.width)}, {"height", std::to_string(png.height)}});
        return image;
    }
    png.format = PNG_FORMAT_GRAY;
    image.grey.resize(PNG_IMAGE_SIZE(png));
    // Transparent parts are taken on white paper.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&png, &white, image.grey.data(), 0, nullptr)) {
        why = Text_fill(_("the drawing to trace \"{file}\" cannot be read as a PNG image: {why}"),
                        {{"file", path}, {"why", png.message}});
        image.grey.clear();
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}
