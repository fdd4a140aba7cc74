// The browser: the site's own letters (Andika cut to what the site writes,
// "Tintora Letters"), which the maker's page has loaded and put in the
// module's memory here before the maker starts (web/draw.js). The page's
// fonts draw every letter, falling back to the browser's own where the
// site's lack one, so there is no second file.
#include "book/font_places.h"

Font_places Font_places_find()
{
    return {"/letters/letters-regular.woff2", "/letters/letters-regular.woff2"};
}
