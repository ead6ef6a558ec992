// Starts a program and reports how long it took until its first top-level
// window was mapped, seen as MapNotify on the root window (no window manager
// needed). Prints "<milliseconds> <pid>" and leaves the program running.
// Usage: mapwait program [args...]
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwait program [args...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwait: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Tooltips and menus are override-redirect; the main window is not.
        if (event.type == MapNotify && !event.xmap.override_redirect)
            break;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.2f %d\n", ms, static_cast<int>(child));
    XCloseDisplay(display);
    return 0;
}
