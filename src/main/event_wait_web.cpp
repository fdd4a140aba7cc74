// Events in the browser. The page delivers input, and shows what the
// program drew, only while the program hands it its turn; the program keeps
// running in between thanks to Emscripten's ASYNCIFY. Emscripten's SDL 1.2
// keeps its queue in the page, with no limit, so nothing overflows.
#include "main/event_wait.h"
#include <emscripten.h>
#include "main/screen_web.h"

namespace {

// How often a fill hands the page its turn: once per frame of a 60 Hz
// display, so the fill spreads on screen at the display's rate.
constexpr double frame_ms = 1000.0 / 60.0;
// How long a wait sleeps between looks at the queue, as SDL 1.2's own
// SDL_WaitEvent does, unless input comes first.
constexpr unsigned wait_step_ms = 10;

// The browser keeps a few buffers for the canvas, one on the screen while
// the next is drawn, and makes each the first time it needs it: making one
// takes some 10 ms, which the first two frames of the first fill would
// wait for. So the program's first looks at an empty queue hand the
// canvas the picture again, while nobody is waiting for it, and the
// buffers are ready (the browser keeps them while the page is open).
// Twelve looks are some
// seven frames; with one look the first two frames of a fill took 10 to
// 27 ms, with twelve 1 to 6 ms. The browser may still make a buffer later
// on its own, which no warming prevents.
int warm_looks_left = 12;

double last_turn_ms = 0;

// The page's turn, as short as the browser allows: one task, with no
// timer's minimum delay, in which it paints a frame when one is due and
// takes in input. One channel serves every turn.
EM_ASYNC_JS(void, Page_turn, (), {
    if (!Module.pageTurn) {
        const channel = new MessageChannel();
        Module.pageTurn = { send: channel.port2, resume: null };
        channel.port1.onmessage = () => Module.pageTurn.resume();
    }
    await new Promise(resolve => {
        Module.pageTurn.resume = resolve;
        Module.pageTurn.send.postMessage(0);
    });
});

// A sleep between looks at the queue, as emscripten_sleep's (which keeps
// the runtime alive meanwhile and lets the program's end be seen when it
// wakes), that input cuts short: a press starts its fill at once rather
// than up to a sleep later. The browser runs no task of the page's after
// input until it has shown the next frame, so the program wakes within the
// input's own handling, once the event has reached the window: SDL's own
// listeners, on the canvas and the document, have queued it by then. A
// key wakes it at the character it types, or else when it is let go: SDL
// gives a key pressed the character of the keypress that follows it, so
// it must not be taken before. Not while any of the program's code is
// running, as when it hands the page something that makes input of its
// own (the timer wakes it then). The listeners are there only while the
// program sleeps, so a page that started the program several times keeps
// none of the ended ones.
// (Linked as one of ASYNCIFY's imports: cmake/Web.cmake.)
EM_JS(void, Page_wait, (unsigned ms), {
    Asyncify.handleSleep(wakeUp => {
        const kinds = ["mousedown", "mouseup", "mousemove", "wheel", "keypress", "keyup",
                       "touchstart", "touchmove", "touchend", "touchcancel"];
        let timer = 0;
        const wake = () => {
            clearTimeout(timer);
            for (const kind of kinds)
                removeEventListener(kind, soon);
            runtimeKeepalivePop();
            callUserCallback(wakeUp);
        };
        const soon = () => {
            if (Asyncify.state === Asyncify.State.Normal && Asyncify.exportCallStack.length === 0)
                wake();
        };
        for (const kind of kinds)
            addEventListener(kind, soon);
        runtimeKeepalivePush();
        timer = setTimeout(wake, ms);
    });
});

// Tells the page that the program has handled all input given so far and
// waits for more: its Module.onIdle, called each time the program finds
// its queue empty. The first call means the picture is shown; the book
// draws thumbnails at that moment.
EM_JS(void, Page_idle_tell, (), {
    if (Module.onIdle)
        Module.onIdle();
});

}  // namespace

void Event_overflow_keep()
{
}

void Event_take_in()
{
    const double now = emscripten_get_now();
    if (now - last_turn_ms < frame_ms)
        return;
    Screen_show();
    Page_turn();
    last_turn_ms = emscripten_get_now();
}

int Event_wait(SDL_Event& event)
{
    for (bool shown = false;; shown = true) {
        if (SDL_PollEvent(&event))
            return 1;
        if (!shown || warm_looks_left > 0)
            Screen_show();
        if (warm_looks_left > 0)
            --warm_looks_left;
        Page_idle_tell();
        Page_wait(wait_step_ms);
        last_turn_ms = emscripten_get_now();
    }
}
