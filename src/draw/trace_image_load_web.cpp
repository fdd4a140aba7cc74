// The browser: no drawing is traced there (the page never asks), and the
// site carries no PNG reader for one.
#include "draw/trace_image.h"
#include <cerrno>
#include <cstring>
#include "language/language.h"
#include "language/text_fill.h"

Trace_image Trace_image_load(const std::string& path, std::string& why)
{
    why = Text_fill(_("cannot read the drawing to trace \"{file}\": {why}"), {{"file", path}, {"why", std::strerror(ENOTSUP)}});
    return {};
}
