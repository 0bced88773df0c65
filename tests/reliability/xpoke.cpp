// xpoke TITLE: finds the window of that title on $DISPLAY and puts it through what players do to
// windows: shrunk to 1 x 1 and back, hidden and shown again, focus given and taken away.
// Exits 0 when every step could be made, 1 when the window never appeared.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window findWindow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = findWindow(d, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

void pause(Display* d, double seconds) {
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xpoke TITLE\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xpoke: no display\n");
        return 1;
    }
    Window w = 0;
    for (int i = 0; i < 300 && !w; ++i) {
        w = findWindow(d, DefaultRootWindow(d), argv[1]);
        if (!w)
            pause(d, 0.05);
    }
    if (!w) {
        std::fprintf(stderr, "xpoke: no window \"%s\"\n", argv[1]);
        return 1;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    pause(d, 1.0);
    std::printf("xpoke: 1 x 1\n");
    XResizeWindow(d, w, 1, 1);
    pause(d, 1.5);
    std::printf("xpoke: back to %d x %d\n", a.width, a.height);
    XResizeWindow(d, w, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    pause(d, 1.0);
    std::printf("xpoke: hidden\n");
    XUnmapWindow(d, w);
    pause(d, 3.0);
    std::printf("xpoke: shown\n");
    XMapWindow(d, w);
    pause(d, 1.0);
    std::printf("xpoke: focus in and out\n");
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    pause(d, 0.5);
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    pause(d, 1.0);
    XCloseDisplay(d);
    return 0;
}
