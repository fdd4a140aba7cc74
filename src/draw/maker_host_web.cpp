// The browser: the maker's page does what the desktop's folders and
// processes do. Try it hands the page the drawing's file, which it opens
// in the painter's page over the maker, and the maker goes on waiting
// beneath it; a save hands the page the file's path in the module's memory,
// which it carries into the site's own pictures (web/draw.js).
#include "draw/maker_host.h"
#include <sys/stat.h>
#include <emscripten.h>
#include "main/event_wait.h"

namespace {

// Emscripten's C library starts with a umask of 0777, where a system's is
// 022: a saved file, made 0666 less the umask as on the desktop, would
// have no permissions at all, so the page could not read it and the next
// save would find it read-only. Set before main, as a login would.
const mode_t umask_before = umask(022);

EM_JS(void, Page_try, (const char* text, int length), {
    if (Module.onTry)
        Module.onTry(HEAPU8.slice(text, text + length));
});

EM_JS(void, Page_saved, (const char* path), {
    if (Module.onSave)
        Module.onSave(UTF8ToString(path));
});

}  // namespace

int Maker_event_wait(SDL_Event& event)
{
    return Event_wait(event);
}

std::vector<std::string> Try_environment()
{
    return {};
}

std::string Picture_try(const std::string& text, const std::vector<std::string>&, SDL_Surface*&)
{
    Page_try(text.data(), static_cast<int>(text.size()));
    return "";
}

void Picture_saved(const std::string& path)
{
    Page_saved(path.c_str());
}
