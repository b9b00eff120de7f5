// Another program's window for the capture scenarios: a small Xlib window that, like a text
// editor or a file manager, puts its selection on the CLIPBOARD when Ctrl+C is pressed in it.
//   CapturePeer text <title> <selected text> <whole text>
//       WM_CLASS "gedit"; Ctrl+A selects the whole text, Home drops that; offers UTF-8 text
//       and text/html.
//   CapturePeer files <title> <path>...
//       WM_CLASS "Thunar"; offers the paths as text/uri-list and x-special/gnome-copied-files.
//       Given one folder, it shows that folder: nothing is selected until Ctrl+A selects
//       every file in it (Home drops the selection), and Ctrl+C offers the selected files.
//   CapturePeer browser <title> <page file>
//       WM_CLASS "firefox" (the title should end in "- Mozilla Firefox"); shows the page:
//       nothing is selected until Ctrl+A selects all of it, and Ctrl+C offers its markup as
//       text/html and its text (markup left out) as UTF-8 text.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
std::string UriOf(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || std::strchr("/-_.~", ch)) {
            out += char(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

// The text of a page: its markup left out.
std::string TextOf(const std::string& page)
{
    std::string out;
    bool inTag = false;
    for (const char ch : page) {
        if (ch == '<') inTag = true;
        else if (ch == '>') inTag = false;
        else if (!inTag) out += ch;
    }
    return out;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const bool files = std::strcmp(argv[1], "files") == 0;
    const bool browser = std::strcmp(argv[1], "browser") == 0;
    std::string sel, all, uris, gnome;
    std::string page, offeredPage;  // a browser's page, and what the last Ctrl+C offered of it
    std::string folder;  // the folder shown, when one was given
    std::vector<std::string> paths;
    // The selection as the two clipboard formats. Appended piece by piece: GCC 12 takes
    // `"text" + std::string` for an overlapping copy in optimised builds (-Werror=restrict).
    const auto offerPaths = [&] {
        uris.clear();
        gnome = "copy";
        for (const std::string& p : paths) {
            const std::string uri = UriOf(p);
            uris.append(uri).append("\r\n");
            gnome.append("\n").append(uri);
        }
    };
    if (files) {
        if (argc == 4 && std::filesystem::is_directory(argv[3])) folder = argv[3];
        else paths.assign(argv + 3, argv + argc);
        offerPaths();
    } else if (browser) {
        if (argc < 4) return 2;
        std::ifstream in(argv[3], std::ios::binary);
        if (!in) return 2;
        page.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        all = TextOf(page);
    } else {
        if (argc < 5) return 2;
        sel = argv[3];
        all = argv[4];
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 40, 40, 320, 120, 1, 0, 0xFFFFFF);
    XStoreName(dpy, w, argv[2]);
    XClassHint hint{const_cast<char*>(browser ? "Navigator" : "capturepeer"),
                    const_cast<char*>(files ? "Thunar" : browser ? "firefox" : "gedit")};
    XSetClassHint(dpy, w, &hint);
    XSelectInput(dpy, w, KeyPressMask | StructureNotifyMask | PropertyChangeMask);
    Atom wmDelete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy, w, &wmDelete, 1);
    // A window manager that has just taken the screen may drop a map request it gets while
    // it still starts up: ask again until the window is mapped.
    for (bool mapped = false; !mapped;) {
        XMapWindow(dpy, w);
        XFlush(dpy);
        for (int i = 0; i < 20 && !mapped; ++i) {
            XEvent ev;
            mapped = XCheckTypedWindowEvent(dpy, w, MapNotify, &ev);
            if (!mapped) usleep(25000);
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    const Atom targets = XInternAtom(dpy, "TARGETS", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom html = XInternAtom(dpy, "text/html", False);
    const Atom uriList = XInternAtom(dpy, "text/uri-list", False);
    const Atom gnomeFiles = XInternAtom(dpy, "x-special/gnome-copied-files", False);
    bool selAll = false;
    std::string offered;  // what the last Ctrl+C put on the clipboard
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == ClientMessage && Atom(ev.xclient.data.l[0]) == wmDelete) {
            break;
        } else if (ev.type == KeyPress) {
            const KeySym ks = XLookupKeysym(&ev.xkey, 0);
            const bool ctrl = ev.xkey.state & ControlMask;
            if (ks == XK_Home) selAll = false;
            if (ctrl && ks == XK_a) selAll = true;
            if (!folder.empty() && (ks == XK_Home || (ctrl && ks == XK_a))) {
                paths.clear();
                if (selAll)
                    for (const auto& e : std::filesystem::directory_iterator(folder))
                        if (e.is_regular_file()) paths.push_back(e.path().string());
                std::sort(paths.begin(), paths.end());
                offerPaths();
            }
            // A file manager with nothing selected leaves the clipboard as it was.
            if (ctrl && ks == XK_c && (!files || !paths.empty())) {
                offered = files ? uris : (selAll ? all : sel);
                offeredPage = selAll ? page : std::string();
                XSetSelectionOwner(dpy, clipboard, w, ev.xkey.time);
            }
        } else if (ev.type == SelectionRequest) {
            const XSelectionRequestEvent& rq = ev.xselectionrequest;
            XSelectionEvent ans{};
            ans.type = SelectionNotify;
            ans.requestor = rq.requestor;
            ans.selection = rq.selection;
            ans.target = rq.target;
            ans.time = rq.time;
            ans.property = rq.property ? rq.property : rq.target;
            if (rq.target == targets) {
                std::vector<Atom> t{targets};
                if (files) {
                    t.push_back(uriList);
                    t.push_back(gnomeFiles);
                } else {
                    t.push_back(utf8);
                    t.push_back(html);
                }
                XChangeProperty(dpy, rq.requestor, ans.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(t.data()), int(t.size()));
            } else {
                std::string data;
                if (files && rq.target == uriList) data = offered;
                else if (files && rq.target == gnomeFiles) data = gnome;
                else if (!files && rq.target == utf8) data = offered;
                else if (browser && rq.target == html) data = offeredPage;
                else if (!files && rq.target == html) data.append("<html><body><p>").append(offered).append("</p></body></html>");
                else ans.property = None;
                if (ans.property != None)
                    XChangeProperty(dpy, rq.requestor, ans.property, rq.target, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
            }
            XSendEvent(dpy, rq.requestor, False, 0, reinterpret_cast<XEvent*>(&ans));
            XFlush(dpy);
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
