// The window's picture in the browser, drawn in memory and handed to the
// canvas once per shown frame (screen_web.h says why).
#include "main/screen_web.h"
#include <SDL_gfxPrimitives.h>
#include <emscripten.h>

namespace {

// Hands the canvas the picture straight from the program's memory: one
// copy, the canvas's own. The view over memory is made again only when
// memory has grown (which replaces its buffer) or the picture has moved.
EM_JS(void, Canvas_put, (const void* pixels, int width, int height), {
    let shown = Module.screenImage;
    if (!shown || shown.data.buffer !== HEAPU8.buffer || shown.data.byteOffset !== pixels) {
        shown = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module.screenImage = shown;
    }
    Module.canvas.getContext("2d").putImageData(shown, 0, 0);
});

}  // namespace

void Screen_hold(SDL_Surface* screen)
{
    // Nothing but the program draws on the canvas, so a lock need not
    // read the canvas back: memory already holds the picture. The canvas
    // takes each pixel's fourth byte as its opacity; every pixel is
    // written opaque (the program draws with full opacity, and the grid's
    // pixels, never drawn, start as opaque black), so nothing needs making
    // opaque again at each frame.
    EM_ASM({
        Module.screenIsReadOnly = true;
        SDL.defaults.opaqueFrontBuffer = false;
    });
    SDL_LockSurface(screen);
    boxRGBA(screen, 0, 0, static_cast<Sint16>(screen->w - 1), static_cast<Sint16>(screen->h - 1), 0, 0, 0, 255);
}

void Screen_show()
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen)
        return;
    Canvas_put(screen->pixels, screen->w, screen->h);
}
