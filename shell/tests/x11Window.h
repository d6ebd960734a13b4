#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace quorlin::test {

// An X window id; Xlib's own header stays out of the tests, whose macros clash.
using Window = unsigned long;

// Just enough of X11 to look at and close the host's window.
class X11Session {
public:
    X11Session();
    ~X11Session();
    bool open() const { return display_ != nullptr; }

    // Client windows whose _NET_WM_PID is `pid`.
    std::vector<Window> windowsOf(pid_t pid);
    std::optional<Window> waitForWindowOf(pid_t pid, std::chrono::milliseconds limit);

    std::string title(Window w);  // _NET_WM_NAME
    std::pair<int, int> size(Window w);
    std::optional<std::pair<int, int>> minSize(Window w);
    void requestSize(Window w, int width, int height);
    // _NET_WM_ICON as (width, height, ARGB pixels) images.
    struct Icon {
        int width, height;
        std::vector<unsigned long> argb;
    };
    std::vector<Icon> icons(Window w);
    // A real pointer click at (x, y) inside the window.
    void click(Window w, int x, int y);
    // RGB of the pixel at (x, y) of the window.
    unsigned long pixel(Window w, int x, int y);
    bool savePng(Window w, const std::string& path);
    // Asks the window manager to close the window, as its close button does.
    void close(Window w);

private:
    _XDisplay* display_;
};

}  // namespace quorlin::test
