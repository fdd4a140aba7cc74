// The private Xvfb, the one watching connection and everything done through
// it: finding the window, reading its pixels, XTest input, close requests,
// and writing what was seen as a PNG.
#include "x_session.h"
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// X errors are expected now and then (a window vanishing between a lookup
// and a read); the default handler would end the test program.
int x_error_count = 0;

// Counts every error and returns 0, which Xlib ignores. Callers compare the count before and after
// an XSync to learn whether their own requests failed.
int X_error_note(Display*, XErrorEvent*)
{
    ++x_error_count;
    return 0;
}

// A missing property, or one without data, gives nullopt. Otherwise nitems bytes are copied before
// the Xlib buffer is freed.
std::optional<std::string> Text_property(Display* display, Window window, Atom property)
{
    XTextProperty text{};
    if (!XGetTextProperty(display, window, &text, property) || !text.value)
        return std::nullopt;
    std::string value(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return value;
}

// IsViewable needs the window and all its ancestors mapped. A window that no longer exists gives
// false.
bool Window_viewable(Display* display, X_window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Counts trailing zero bits: a mask of 0xff0000 gives 16, 0xff gives 0, and a zero mask gives 0.
int Mask_shift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Writes the length (big-endian, counting data only), the type, the data, and then a CRC over type
// and data, as PNG requires. Write errors surface only at the fclose in Png_write.
void Png_chunk(std::FILE* out, const char* type, const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t length[4] = {std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8),
                                    std::uint8_t(size)};
    std::fwrite(length, 1, 4, out);
    std::fwrite(type, 1, 4, out);
    if (size)
        std::fwrite(data, 1, size, out);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size)
        crc = crc32(crc, data, static_cast<uInt>(size));
    const std::uint8_t sum[4] = {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8),
                                 std::uint8_t(crc)};
    std::fwrite(sum, 1, 4, out);
}

}  // namespace

// Seconds on the steady clock, for deadlines and intervals; it does not jump when the wall clock
// is set.
double Clock_now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Sleep_for(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Pixels are packed RGB rows with no padding: in a 10-wide image, (2, 1) starts at byte (1*10+2)*3
// = 36. Coordinates are not checked.
Rgb8 Image_at(const Image& image, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 3;
    return Rgb8{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

void Image_set(Image& image, int x, int y, Rgb8 c)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 3;
    image.rgb[at] = c.r;
    image.rgb[at + 1] = c.g;
    image.rgb[at + 2] = c.b;
}

// The rectangle must lie inside the source; unlike Image_box, nothing is clipped.
Image Image_crop(const Image& image, int x0, int y0, int w, int h)
{
    Image part{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Image_set(part, x, y, Image_at(image, x0 + x, y0 + y));
    return part;
}

// Corners are inclusive and clipped to the image: x0 = -5 and x1 = 2 fill columns 0 to 2.
void Image_box(Image& image, int x0, int y0, int x1, int y1, Rgb8 c)
{
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width - 1); ++x)
            Image_set(image, x, y, c);
}

// Builds the filtered rows, compresses them whole into one IDAT chunk, and writes the signature,
// IHDR, IDAT and IEND. It gives false, with a message on standard error, when compressing, opening
// or closing fails.
bool Png_write(const Image& image, const std::string& path)
{
    // Each row starts with filter byte 0 (none).
    std::vector<std::uint8_t> raw;
    // A 2-pixel-wide image has 6 bytes of pixels per row, 7 with the filter byte.
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgb.begin() + static_cast<std::ptrdiff_t>(row * y),
                   image.rgb.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
    }
    // compressBound gives the worst-case size. compress2 then sets packed_size to what it actually
    // wrote, which is the length the IDAT chunk gets. Level 9 is zlib's strongest.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        std::fprintf(stderr, "x_session: cannot compress %s\n", path.c_str());
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "x_session: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::fwrite(signature, 1, 8, out);
    const std::uint32_t w = static_cast<std::uint32_t>(image.width);
    const std::uint32_t h = static_cast<std::uint32_t>(image.height);
    const std::uint8_t header[13] = {std::uint8_t(w >> 24), std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w),
                                     std::uint8_t(h >> 24), std::uint8_t(h >> 16), std::uint8_t(h >> 8), std::uint8_t(h),
                                     8, 2, 0, 0, 0};   // 8 bits, RGB, deflate, no filter choice, no interlace
    Png_chunk(out, "IHDR", header, sizeof header);
    Png_chunk(out, "IDAT", packed.data(), packed_size);
    Png_chunk(out, "IEND", nullptr, 0);
    // fclose flushes the buffered chunks, so a failed chunk write also shows here.
    const bool written = std::fclose(out) == 0;
    if (!written)
        std::fprintf(stderr, "x_session: cannot finish %s\n", path.c_str());
    return written;
}

// mkstemp makes the log that becomes the server's standard output and error. The pipe is
// close-on-exec, so only the copy moved to fd 3 reaches Xvfb.
Xvfb_server Xvfb_start(int width, int height, const std::string& display)
{
    Xvfb_server server;
    char log_template[] = "/tmp/tintora-xvfb-XXXXXX";
    const int log_fd = mkstemp(log_template);
    if (log_fd < 0) {
        std::fprintf(stderr, "x_session: cannot make the Xvfb log: %s\n", std::strerror(errno));
        return server;
    }
    server.log_path = log_template;

    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "x_session: pipe: %s\n", std::strerror(errno));
        close(log_fd);
        return server;
    }
    // For example "1024x768x24", a screen of depth 24.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes when the test program goes, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // As in Program_start, this covers a parent that was gone before prctl took effect.
        if (getppid() != parent)
            _exit(127);
        // The server writes its display number to fd 3; dup2 clears
        // close-on-exec. The pipe end is moved out of the way first, since
        // the log may itself be fd 3.
        const int ready_fd = fcntl(ready[1], F_DUPFD, 10);
        dup2(log_fd, 1);
        dup2(log_fd, 2);
        dup2(ready_fd, 3);
        const int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd >= 0)
            dup2(null_fd, 0);
        // Given a display, Xvfb still writes its number to fd 3 once ready.
        if (display.empty())
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
        else
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
        std::fprintf(stderr, "exec Xvfb: %s\n", std::strerror(errno));
        _exit(127);
    }
    // Once the parent's write end is closed, only Xvfb holds one, so read returns 0 when the
    // server ends.
    close(ready[1]);
    close(log_fd);
    if (pid < 0) {
        std::fprintf(stderr, "x_session: fork: %s\n", std::strerror(errno));
        close(ready[0]);
        return server;
    }
    server.pid = pid;

    // Xvfb writes the display number and a line break once it accepts clients.
    std::string number;
    // The deadline is 30 seconds. Each poll waits at most 200 ms, so the deadline is checked even
    // while nothing arrives.
    const double deadline = Clock_now() + 30;
    while (number.find('\n') == std::string::npos && Clock_now() < deadline) {
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, 200) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0)
            break;   // the server ended before it was ready
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    // "1\n" gives "1" and the display ":1". Anything that is not all digits counts as failure.
    const std::string digits = number.substr(0, number.find('\n'));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "x_session: Xvfb did not come up; its log is %s\n", server.log_path.c_str());
        Xvfb_stop(server);
        return server;
    }
    server.display = ":" + digits;
    return server;
}

// Asks the server to end with SIGTERM and polls to reap it; a server not reaped that way is killed
// and waited for. The log is then removed and the fields reset, so a second call only clears them.
void Xvfb_stop(Xvfb_server& server)
{
    if (server.pid > 0) {
        kill(server.pid, SIGTERM);
        int status = 0;
        if (!Wait_until(10, [&] { return waitpid(server.pid, &status, WNOHANG) == server.pid; })) {
            kill(server.pid, SIGKILL);
            waitpid(server.pid, &status, 0);
        }
    }
    server.pid = -1;
    server.display.clear();
    if (!server.log_path.empty())
        unlink(server.log_path.c_str());
    server.log_path.clear();
}

X_watch X_watch_open(const std::string& display_name)
{
    // The handler is process-wide and is set before any connection, so an error on any later
    // request is only counted.
    XSetErrorHandler(X_error_note);
    X_watch watch;
    // Up to 50 attempts, 0.2 s apart, which is about 10 s plus connection time. After that,
    // display stays null.
    for (int attempt = 1; attempt <= 50; ++attempt) {
        watch.display = XOpenDisplay(display_name.c_str());
        if (watch.display) {
            // A key held down through Key_event stays one press.
            XAutoRepeatOff(watch.display);
            // Auto-repeat is a server setting, so turning it off holds for every client, the
            // program included. The sync applies it before the watch is returned.
            XSync(watch.display, False);
            return watch;
        }
        std::fprintf(stderr, "x_session: connecting to %s failed (attempt %d), retrying\n", display_name.c_str(),
                     attempt);
        Sleep_for(0.2);
    }
    std::fprintf(stderr, "x_session: could not connect to %s\n", display_name.c_str());
    return watch;
}

void X_watch_close(X_watch& watch)
{
    // Setting display to null makes a second close do nothing.
    if (watch.display)
        XCloseDisplay(watch.display);
    watch.display = nullptr;
}

namespace {

// A caption in another script is sure only in UTF-8 (_NET_WM_NAME): WM_NAME
// holds it in whatever encoding the SDL implementation chose.
bool Window_captioned(X_watch& watch, X_window window, const std::string& caption)
{
    // Either property may match. An absent property never equals the caption, not even an empty
    // caption.
    return Window_caption(watch, window) == caption || Window_title_utf8(watch, window) == caption;
}

}  // namespace

// Searches only the root's children and their children, in XQueryTree's order (bottom of the stack
// first). It returns the first window that carries the caption and is viewable, or 0.
X_window Window_find(X_watch& watch, const std::string& caption)
{
    Display* display = watch.display;
    // Without a window manager the program's top-level window is a child of
    // the root; an implementation may also keep the caption one level down.
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // root is reused to receive the root that XQueryTree reports.
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned k = 0; k < count && !found; ++k) {
        if (Window_captioned(watch, children[k], caption) && Window_viewable(display, children[k])) {
            found = children[k];
            break;
        }
        Window* inner = nullptr;
        unsigned inner_count = 0;
        Window inner_root = 0, inner_parent = 0;
        // A child that vanished since the first query fails here and is skipped.
        if (XQueryTree(display, children[k], &inner_root, &inner_parent, &inner, &inner_count)) {
            for (unsigned m = 0; m < inner_count && !found; ++m)
                if (Window_captioned(watch, inner[m], caption) && Window_viewable(display, inner[m]))
                    found = inner[m];
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<std::string> Window_caption(X_watch& watch, X_window window)
{
    return Text_property(watch.display, window, XA_WM_NAME);
}

std::optional<std::string> Window_title_utf8(X_watch& watch, X_window window)
{
    Display* display = watch.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for UTF8_STRING data, up to 4096 32-bit units (16 KiB). A missing property leaves data
    // null and gives nullopt.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 4096, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) != Success || !data)
        return std::nullopt;
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

std::optional<std::string> Window_icon_name(X_watch& watch, X_window window)
{
    return Text_property(watch.display, window, XA_WM_ICON_NAME);
}

// A failed query gives a value-initialized extent, which Window_grab treats as nothing to grab.
Window_extent Window_size(X_watch& watch, X_window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(watch.display, window, &attributes))
        return {};
    return Window_extent{attributes.width, attributes.height};
}

// Reads the whole window at its current size into 8-bit RGB. A zero size or a failed read gives a
// default-constructed Image.
Image Window_grab(X_watch& watch, X_window window)
{
    Image image;
    const Window_extent size = Window_size(watch, window);
    if (size.width <= 0 || size.height <= 0)
        return image;
    // XGetImage on a window that is unmapped or gone raises an X error. Comparing the count around
    // the sync tells that apart from success, and either failure gives an empty image.
    const int errors_before = x_error_count;
    XImage* shot = XGetImage(watch.display, window, 0, 0, static_cast<unsigned>(size.width),
                             static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    XSync(watch.display, False);
    if (!shot || x_error_count != errors_before) {
        if (shot)
            XDestroyImage(shot);
        return image;
    }
    image.width = size.width;
    image.height = size.height;
    image.rgb.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
    // Each shift brings a channel down to bit 0. With red_mask 0xff0000 the shift is 16, so pixel
    // 0x336699 gives red 0x33, green 0x66 and blue 0x99. Only the low 8 bits of a channel are
    // kept.
    const int red_shift = Mask_shift(shot->red_mask);
    const int green_shift = Mask_shift(shot->green_mask);
    const int blue_shift = Mask_shift(shot->blue_mask);
    // 32-bit little-endian pixels are assembled straight from the line, least significant byte
    // first. Any other layout goes through XGetPixel.
    const bool plain32 = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst;
    std::uint8_t* out = image.rgb.data();
    for (int y = 0; y < size.height; ++y) {
        // Lines are bytes_per_line apart, which may be more than width times the pixel size
        // because of padding.
        const auto* line = reinterpret_cast<const std::uint8_t*>(shot->data) + static_cast<std::ptrdiff_t>(y) * shot->bytes_per_line;
        for (int x = 0; x < size.width; ++x) {
            unsigned long pixel;
            if (plain32) {
                const std::uint8_t* p = line + static_cast<std::ptrdiff_t>(x) * 4;
                pixel = static_cast<unsigned long>(p[0]) | static_cast<unsigned long>(p[1]) << 8 |
                        static_cast<unsigned long>(p[2]) << 16 | static_cast<unsigned long>(p[3]) << 24;
            } else {
                pixel = XGetPixel(shot, x, y);
            }
            *out++ = static_cast<std::uint8_t>((pixel & shot->red_mask) >> red_shift);
            *out++ = static_cast<std::uint8_t>((pixel & shot->green_mask) >> green_shift);
            *out++ = static_cast<std::uint8_t>((pixel & shot->blue_mask) >> blue_shift);
        }
    }
    XDestroyImage(shot);
    return image;
}

// Coordinates are relative to the window's corner and are translated to the root, since XTest
// motion is absolute on the screen. The sync has the server take the move before this returns.
void Mouse_move(X_watch& watch, X_window window, int x, int y)
{
    Display* display = watch.display;
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
    XSync(display, False);
}

void Mouse_click(X_watch& watch, X_window window, int x, int y, int button)
{
    // Press and release come at the same point with nothing in between. In X, button 1 is the left
    // button.
    Mouse_move(watch, window, x, y);
    XTestFakeButtonEvent(watch.display, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(watch.display, static_cast<unsigned>(button), False, CurrentTime);
    XSync(watch.display, False);
}

// Presses or releases at wherever the pointer is, without moving it. With a Mouse_move between a
// down and an up, it gives a drag.
void Mouse_button(X_watch& watch, int button, bool down)
{
    XTestFakeButtonEvent(watch.display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XSync(watch.display, False);
}

void Text_type(X_watch& watch, X_window window, const std::string& utf8)
{
    Display* display = watch.display;
    // The pointer goes into the window first, at (400, 50) from its corner, as in Key_tap.
    Mouse_move(watch, window, 400, 50);
    int low = 0, high = 0;
    XDisplayKeycodes(display, &low, &high);
    // The highest key with no symbol at all is free to lend.
    int spare = 0;
    // Searches downward from the highest keycode for one whose every symbol is NoSymbol. With no
    // free key, nothing is typed.
    for (int code = high; code >= low && !spare; --code) {
        int per = 0;
        KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(code), 1, &per);
        bool empty = true;
        for (int k = 0; k < per; ++k)
            empty = empty && symbols[k] == NoSymbol;
        XFree(symbols);
        if (empty)
            spare = code;
    }
    if (!spare)
        return;
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the number of continuation bytes and masks its own payload. "é" (C3
        // A9) gives 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9, and "€" (E2 82 AC) gives
        // 0x20AC. A sequence cut short at the end uses the bytes there are.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        unsigned long code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra && at + static_cast<std::size_t>(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(k)]) & 0x3Fu);
        at += static_cast<std::size_t>(extra) + 1;
        // Keysyms up to 0xFF equal Latin-1 code points. Above that, X's Unicode keysyms are
        // 0x01000000 plus the code point, for example 0x010020AC for "€".
        KeySym symbol = code < 0x100 ? code : 0x01000000UL | code;
        // A character the keyboard has on a key of its own, unshifted, is
        // typed on that key; any other on the spare key.
        KeyCode key = XKeysymToKeycode(display, symbol);
        int per = 0;
        KeySym* symbols = key ? XGetKeyboardMapping(display, key, 1, &per) : nullptr;
        // Only a key with the symbol in its unshifted column counts. 'a' is typed on its own key,
        // but 'A', found in the shifted column of that same key, goes on the spare key.
        const bool own_key = symbols && per > 0 && symbols[0] == symbol;
        if (symbols)
            XFree(symbols);
        if (!own_key) {
            // The symbol fills both columns, so it comes out whether or not Shift is down.
            KeySym pair[2] = {symbol, symbol};
            XChangeKeyboardMapping(display, spare, 2, pair, 1);
            XSync(display, False);
            Sleep_for(0.05);   // the program takes in the new mapping before the key comes
            key = static_cast<KeyCode>(spare);
        }
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XSync(display, False);
        Sleep_for(0.02);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XSync(display, False);
        Sleep_for(0.05);
    }
    // The spare key is emptied again, so the next search finds it free and the mapping is left as
    // it was found.
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display, spare, 2, none, 1);
    XSync(display, False);
}

void Mouse_park(X_watch& watch)
{
    Display* display = watch.display;
    const int screen = DefaultScreen(display);
    // The screen's bottom-right pixel, for example (1023, 767) on a 1024x768 screen.
    XTestFakeMotionEvent(display, screen, DisplayWidth(display, screen) - 1, DisplayHeight(display, screen) - 1,
                         CurrentTime);
    XSync(display, False);
}

void Key_tap(X_watch& watch, X_window window, X_keysym key)
{
    Mouse_move(watch, window, 400, 50);
    // No modifier is pressed, so a keysym that needs Shift comes out as its key's unshifted
    // symbol.
    const KeyCode code = XKeysymToKeycode(watch.display, key);
    XTestFakeKeyEvent(watch.display, code, True, CurrentTime);
    XTestFakeKeyEvent(watch.display, code, False, CurrentTime);
    XSync(watch.display, False);
}

void Key_event(X_watch& watch, X_keysym key, bool down)
{
    // The pointer is not moved here. A down stays held until the matching up, and with auto-repeat
    // off it stays one press.
    XTestFakeKeyEvent(watch.display, XKeysymToKeycode(watch.display, key), down ? True : False, CurrentTime);
    XSync(watch.display, False);
}

void Window_focus(X_watch& watch, X_window window)
{
    Display* display = watch.display;
    // Focus is set directly. A window that lists WM_TAKE_FOCUS in its WM_PROTOCOLS is also sent
    // the message a window manager would send.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom take_focus = XInternAtom(display, "WM_TAKE_FOCUS", False);
    Atom* listed = nullptr;
    int count = 0;
    bool asks = false;
    if (XGetWMProtocols(display, window, &listed, &count)) {
        asks = std::find(listed, listed + count, take_focus) != listed + count;
        XFree(listed);
    }
    if (asks) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(take_focus);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XSync(display, False);
}

bool Window_ping(X_watch& watch, X_window window, double seconds)
{
    Display* display = watch.display;
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // Counts up across calls, so a late answer to an earlier ping never passes for this one.
    static long stamp = 0;
    ++stamp;
    // The answer is sent to the root window for whoever watches its
    // children's structure, as a window manager would.
    XWindowAttributes root_attributes{};
    XGetWindowAttributes(display, root, &root_attributes);
    // The program sends its answer to the root with substructure masks. Adding
    // SubstructureNotifyMask to this connection's mask on the root lets the answer reach it; the
    // old mask is put back afterwards.
    XSelectInput(display, root, root_attributes.your_event_mask | SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    const int errors_before = x_error_count;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    bool answered = false;
    // An error while sending means the window is gone, so there is no wait and the result is
    // false.
    if (x_error_count == errors_before)
        Wait_until(seconds, [&] {
            XEvent reply;
            while (XCheckTypedWindowEvent(display, root, ClientMessage, &reply))
                answered = answered || (reply.xclient.message_type == protocols &&
                                        static_cast<Atom>(reply.xclient.data.l[0]) == ping &&
                                        reply.xclient.data.l[1] == stamp);
            XWindowAttributes attributes{};
            const int errors = x_error_count;
            // The wait also ends when the window is gone or unmapped; answered keeps whatever
            // arrived by then.
            const bool gone = !XGetWindowAttributes(display, window, &attributes) || x_error_count != errors ||
                              attributes.map_state != IsViewable;
            return answered || gone;
        });
    XSelectInput(display, root, root_attributes.your_event_mask);
    XSync(display, False);
    XEvent dropped;
    // Drains the structure events that came in while the mask was widened, so they do not stay
    // queued.
    while (XCheckMaskEvent(display, SubstructureNotifyMask, &dropped)) {
    }
    return answered;
}

// Asks the window to close as a window manager's close button would. Nothing checks whether the
// window lists WM_DELETE_WINDOW, and nothing waits for it to close.
void Window_close_request(X_watch& watch, X_window window)
{
    Display* display = watch.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}
