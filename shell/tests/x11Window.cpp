/*
 * Looks at and drives another process's windows over one X connection, which the session opens and
 * closes. Windows are found by walking the tree from the root and matching the process id
 * property; their properties, attributes and pixels are then read by id. Clicks and close requests
 * go out as events and are not waited for, so callers poll for the effect. A window can vanish
 * between two calls, so X errors are ignored and failed reads yield empty or zero values.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11Window.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <thread>

namespace quorlin::test {

// Windows come and go while the tree is walked; a vanished one is no error.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// A null name takes the display from the DISPLAY variable; on failure display_ stays null, which
// open() reports. The error handler applies to the whole process, and Xlib's default one would end
// it.
X11Session::X11Session() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreXErrors); }
X11Session::~X11Session() {
    if (display_) XCloseDisplay(display_);
}

namespace {

// Reads the first item of the property, or nothing if it is absent, has another type or the window
// is gone. Xlib returns 32-bit items as longs, hence the read through unsigned long.
std::optional<unsigned long> cardinalProperty(Display* d, Window w, const char* name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        !data || count == 0) {
        // Xlib can allocate a buffer even for an empty property, so it is freed on this path too.
        if (data) XFree(data);
        return std::nullopt;
    }
    const unsigned long value = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
    return value;
}

// Depth first, a parent before its children. The whole tree is searched because a window manager
// may put the client window inside a frame of its own. A window without the property compares
// unequal to every pid.
void collect(Display* d, Window w, pid_t pid, std::vector<Window>& out) {
    if (cardinalProperty(d, w, "_NET_WM_PID") == static_cast<unsigned long>(pid)) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) out.push_back(w);
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) collect(d, children[i], pid, out);
    if (children) XFree(children);
}

}  // namespace

std::vector<Window> X11Session::windowsOf(pid_t pid) {
    std::vector<Window> out;
    collect(display_, DefaultRootWindow(display_), pid, out);
    return out;
}

// Checks every 100 ms and returns the first match in tree order. A limit of zero returns nothing
// without looking.
std::optional<Window> X11Session::waitForWindowOf(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto found = windowsOf(pid);
        if (!found.empty()) return found.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

std::string X11Session::title(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 1024 reads up to 4096 bytes of title.
    XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                       XInternAtom(display_, "UTF8_STRING", False), &type, &format, &count, &after, &data);
    std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data) XFree(data);
    return text;
}

std::pair<int, int> X11Session::size(Window w) {
    // Zeroed first, so a window that is gone reports 0 x 0.
    XWindowAttributes a{};
    XGetWindowAttributes(display_, w, &a);
    return {a.width, a.height};
}

std::optional<std::pair<int, int>> X11Session::minSize(Window w) {
    XSizeHints hints{};
    long supplied = 0;
    // The flags tell which hints were set; without PMinSize the minimum fields mean nothing.
    if (!XGetWMNormalHints(display_, w, &hints, &supplied) || !(hints.flags & PMinSize)) return std::nullopt;
    return std::pair{hints.min_width, hints.min_height};
}

void X11Session::requestSize(Window w, int width, int height) {
    XResizeWindow(display_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

std::vector<X11Session::Icon> X11Session::icons(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<Icon> out;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return out;
    // Format-32 properties come back as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    // Images follow one another as width, height, pixels. With a 16 x 16 and a 32 x 32 icon, at
    // goes 0, 258, 1284.
    for (unsigned long at = 0; at + 2 <= count;) {
        Icon icon{static_cast<int>(values[at]), static_cast<int>(values[at + 1]), {}};
        const unsigned long pixels = static_cast<unsigned long>(icon.width) * icon.height;
        // An image that claims more pixels than the property holds ends the walk; those read
        // before it are kept.
        if (at + 2 + pixels > count) break;
        icon.argb.assign(values + at + 2, values + at + 2 + pixels);
        // Where longs have 64 bits, the upper half may be filled by sign extension for opaque
        // pixels, which would spoil comparisons.
        for (auto& p : icon.argb) p &= 0xffffffff;
        out.push_back(std::move(icon));
        at += 2 + pixels;
    }
    XFree(data);
    return out;
}

void X11Session::click(Window w, int x, int y) {
    Window child;
    int rootX = 0, rootY = 0;
    // XTest moves the pointer in screen coordinates, so the window's own are translated first.
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    // The release is sent with a 50 ms delay after the press.
    XTestFakeButtonEvent(display_, 1, False, 50);
    XFlush(display_);
}

unsigned long X11Session::pixel(Window w, int x, int y) {
    XImage* image = XGetImage(display_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    // Keeps the 24 colour bits and drops what may lie above them. Black and a failed read both
    // give 0.
    const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return value;
}

bool X11Session::savePng(Window w, const std::string& path) {
    const auto [width, height] = size(w);
    XImage* image = XGetImage(display_, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Rows may be padded, so they are stride bytes apart: three pixels take 9 bytes but
            // can occupy 12.
            guchar* out = pixels + y * stride + x * 3;
            out[0] = (p >> 16) & 0xff;
            out[1] = (p >> 8) & 0xff;
            out[2] = p & 0xff;
        }
    XDestroyImage(image);
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved;
}

void X11Session::close(Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // source: a pager, i.e. the user
    // Sent to the root window with both substructure masks, which is how a window manager receives
    // such requests.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

}  // namespace quorlin::test
