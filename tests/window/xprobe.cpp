// xprobe: looks at the game's window on $DISPLAY, for the window test (run with no window
// manager, so the game's window is a child of the root window).
//   xprobe geometry      prints "W H X Y" of the shown window of class "sixsquares"; exit 1 if
//                        there is none
//   xprobe key KEYSYM    sends a press and a release of the key (e.g. F11) to that window
//   xprobe pixel X Y     prints "R G B", the colour of the screen at X Y
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

Window gameWindow(Display* d) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XClassHint hint{};
        XWindowAttributes a{};
        if (XGetClassHint(d, children[i], &hint)) {
            const bool ours = hint.res_class && std::strcmp(hint.res_class, "sixsquares") == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (ours && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

int usage() {
    std::fprintf(stderr, "usage: xprobe geometry | key KEYSYM | pixel X Y\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    const std::string_view command = argv[1];
    int status = 0;
    if (command == "geometry" && argc == 2) {
        const Window w = gameWindow(d);
        XWindowAttributes a{};
        if (w && XGetWindowAttributes(d, w, &a))
            std::printf("%d %d %d %d\n", a.width, a.height, a.x, a.y);
        else
            status = 1;
    } else if (command == "key" && argc == 3) {
        const Window w = gameWindow(d);
        const KeySym sym = XStringToKeysym(argv[2]);
        if (!w || sym == NoSymbol)
            status = 1;
        for (int type : {KeyPress, KeyRelease}) {
            if (status)
                break;
            XEvent e{};
            e.xkey.type = type;
            e.xkey.display = d;
            e.xkey.window = w;
            e.xkey.root = DefaultRootWindow(d);
            e.xkey.time = CurrentTime;
            e.xkey.same_screen = True;
            e.xkey.keycode = XKeysymToKeycode(d, sym);
            if (!XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e))
                status = 1;
        }
        XSync(d, False);
    } else if (command == "pixel" && argc == 4) {
        XImage* image = XGetImage(d, DefaultRootWindow(d), std::atoi(argv[2]), std::atoi(argv[3]),
                                  1, 1, AllPlanes, ZPixmap);
        if (image) {
            const unsigned long p = XGetPixel(image, 0, 0);
            std::printf("%lu %lu %lu\n", (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
            XDestroyImage(image);
        } else {
            status = 1;
        }
    } else {
        status = usage();
    }
    XCloseDisplay(d);
    return status;
}
