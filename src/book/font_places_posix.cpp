// The Debian packages fonts-sil-andika and fonts-unifont, which the
// program's package depends on.
#include "book/font_places.h"

Font_places Font_places_find()
{
    return {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "/usr/share/fonts/opentype/unifont/unifont.otf"};
}
