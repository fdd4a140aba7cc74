// Where the two font files are: Andika, drawn for children learning to
// read, and GNU Unifont for every character Andika lacks. On Linux the
// distribution's font packages hold them; on Windows they lie beside the
// executables.
#pragma once
#include <string>

struct Font_places {
    std::string letters;    // Andika
    std::string fallback;   // Unifont
};

Font_places Font_places_find();
