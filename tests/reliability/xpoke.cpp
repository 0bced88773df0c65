// xpoke TITLE: finds the window of that title on $DISPLAY and puts it through what players do to
// windows: shrunk to 1 x 1 and back, hidden and shown again, focus given and taken away.
// Exits 0 when every step could be made, 1 when the window never appeared or a step kept failing.
// The game may make its window more than once while it starts (a renderer can recreate it), so
// only a shown window counts, and each step finds the window anew and is tried again if the X
// server says the window is gone.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

int failedRequests = 0;

// Counts a failed request instead of ending the program, as Xlib's own handler would.
int countError(Display*, XErrorEvent*) {
    ++failedRequests;
    return 0;
}

bool viewable(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

Window findWindow(Display* d, Window w, const char* title, bool mustBeShown) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match && (!mustBeShown || viewable(d, w)))
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = findWindow(d, children[i], title, mustBeShown);
        if (children)
            XFree(children);
    }
    return found;
}

void pause(Display* d, double seconds) {
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Waits up to 15 s for a window of that title (a shown one unless told otherwise).
Window waitForWindow(Display* d, const char* title, bool mustBeShown) {
    Window w = 0;
    for (int i = 0; i < 300 && !w; ++i) {
        w = findWindow(d, DefaultRootWindow(d), title, mustBeShown);
        if (!w)
            pause(d, 0.05);
    }
    return w;
}

// Makes one request on the window of that title, finding it anew and trying again while the
// server reports the window gone. False when no try succeeded.
template <typename Request>
bool step(Display* d, const char* title, bool mustBeShown, Request request) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Window w = waitForWindow(d, title, mustBeShown);
        if (!w)
            return false;
        const int before = failedRequests;
        request(w);
        XSync(d, False);
        if (failedRequests == before)
            return true;
        pause(d, 0.2);
    }
    return false;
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
    XSetErrorHandler(countError);
    const char* title = argv[1];
    if (!waitForWindow(d, title, true)) {
        std::fprintf(stderr, "xpoke: no window \"%s\"\n", title);
        return 1;
    }
    pause(d, 1.0);
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "xpoke: could not %s the window\n", what);
        XCloseDisplay(d);
        return 1;
    };
    XWindowAttributes a{};
    if (!step(d, title, true, [&](Window w) { XGetWindowAttributes(d, w, &a); }))
        return fail("measure");
    std::printf("xpoke: 1 x 1\n");
    if (!step(d, title, true, [&](Window w) { XResizeWindow(d, w, 1, 1); }))
        return fail("shrink");
    pause(d, 1.5);
    std::printf("xpoke: back to %d x %d\n", a.width, a.height);
    if (!step(d, title, true, [&](Window w) {
            XResizeWindow(d, w, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
        }))
        return fail("restore");
    pause(d, 1.0);
    std::printf("xpoke: hidden\n");
    if (!step(d, title, true, [&](Window w) { XUnmapWindow(d, w); }))
        return fail("hide");
    pause(d, 3.0);
    std::printf("xpoke: shown\n");
    if (!step(d, title, false, [&](Window w) { XMapWindow(d, w); }))
        return fail("show");
    pause(d, 1.0);
    std::printf("xpoke: focus in and out\n");
    if (!step(d, title, true, [&](Window w) { XSetInputFocus(d, w, RevertToParent, CurrentTime); }))
        return fail("focus");
    pause(d, 0.5);
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    pause(d, 1.0);
    XCloseDisplay(d);
    return 0;
}
