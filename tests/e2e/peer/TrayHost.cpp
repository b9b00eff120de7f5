// A notification area for the scenarios, as a desktop panel offers one: it owns the screen's
// system-tray selection and docks each icon that asks (XEmbed) into its own small window at a
// fixed place, so a scenario knows where to click:
//   TrayHost <x> <y>
//       The host window's top-left corner on the screen; the first icon fills its 24 x 24
//       pixels. Ends on SIGTERM.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kIcnSz = 24;
constexpr long kReqDock = 0;        // SYSTEM_TRAY_REQUEST_DOCK
constexpr long kEmbddNtfy = 0;      // XEMBED_EMBEDDED_NOTIFY
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: TrayHost <x> <y>\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const int scr = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, scr);

    // Unmanaged, like a panel's tray area: the window manager neither frames nor moves it.
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0x404040;
    a.event_mask = SubstructureNotifyMask | StructureNotifyMask;
    const Window host = XCreateWindow(dpy, root, std::atoi(argv[1]), std::atoi(argv[2]), kIcnSz, kIcnSz, 0,
                                      CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XStoreName(dpy, host, "TrayHost");
    const long orient = 0;  // horizontal
    XChangeProperty(dpy, host, XInternAtom(dpy, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&orient), 1);
    const long visual = long(XVisualIDFromVisual(DefaultVisual(dpy, scr)));
    XChangeProperty(dpy, host, XInternAtom(dpy, "_NET_SYSTEM_TRAY_VISUAL", False), XA_VISUALID, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&visual), 1);
    XMapRaised(dpy, host);

    char selName[64];
    std::snprintf(selName, sizeof selName, "_NET_SYSTEM_TRAY_S%d", scr);
    const Atom sel = XInternAtom(dpy, selName, False);
    XSetSelectionOwner(dpy, sel, host, CurrentTime);
    if (XGetSelectionOwner(dpy, sel) != host) return 1;

    // Tell waiting icons that a tray is here now.
    XEvent mgr{};
    mgr.xclient.type = ClientMessage;
    mgr.xclient.window = root;
    mgr.xclient.message_type = XInternAtom(dpy, "MANAGER", False);
    mgr.xclient.format = 32;
    mgr.xclient.data.l[0] = CurrentTime;
    mgr.xclient.data.l[1] = long(sel);
    mgr.xclient.data.l[2] = long(host);
    XSendEvent(dpy, root, False, StructureNotifyMask, &mgr);
    XFlush(dpy);

    const Atom opcode = XInternAtom(dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(dpy, "_XEMBED", False);
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != ClientMessage || ev.xclient.message_type != opcode || ev.xclient.data.l[1] != kReqDock)
            continue;
        const Window icn = Window(ev.xclient.data.l[2]);
        XReparentWindow(dpy, icn, host, 0, 0);
        XResizeWindow(dpy, icn, kIcnSz, kIcnSz);
        XMapRaised(dpy, icn);
        XEvent ntfy{};
        ntfy.xclient.type = ClientMessage;
        ntfy.xclient.window = icn;
        ntfy.xclient.message_type = xembed;
        ntfy.xclient.format = 32;
        ntfy.xclient.data.l[0] = CurrentTime;
        ntfy.xclient.data.l[1] = kEmbddNtfy;
        ntfy.xclient.data.l[3] = long(host);
        XSendEvent(dpy, icn, False, NoEventMask, &ntfy);
        XFlush(dpy);
        std::printf("docked 0x%lx\n", icn);
        std::fflush(stdout);
    }
}
