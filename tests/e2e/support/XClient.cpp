/*
 * Wraps one Xlib connection that the end-to-end harness uses to inspect and drive the program's
 * windows from outside. Window lookups read EWMH properties on the root window and on each client,
 * and find filters the client list through info one window at a time. Window-manager requests are
 * client messages sent to the root, so the manager itself closes, moves, iconifies or activates.
 * Keyboard input goes through XTest: key and type turn text into keysyms, keycodeFor maps each
 * keysym to a key code, borrowing an empty key code when the layout has none, and pressChord
 * presses and releases in nested order. The clipboard is read by converting the selection onto a
 * private 1x1 window, and grab copies root-window pixels into a QImage.
 */
#include "XClient.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <thread>

namespace e2e {

namespace {

// Windows come and go while the harness looks at them; a request about a window that has
// just gone is no reason to end the test program, which is Xlib's default.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// One property of 32-bit items (windows, cardinals) as longs, which is how Xlib hands them.
std::vector<unsigned long> longsProp(Display* dpy, Window w, Atom prop, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    // Asks for up to 65536 items from offset 0 without deleting the property; a missing property,
    // another type or a format other than 32 leaves the vector empty, so callers treat all of
    // these alike as absent.
    if (XGetWindowProperty(dpy, w, prop, 0, 65536, False, type, &actual, &format, &n, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands format-32 data as an array of C longs, whatever the width of long, so the
        // items can be copied directly as unsigned long.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + n);
    }
    // The buffer belongs to Xlib and is freed whenever one came back, whether or not its format
    // was accepted.
    if (data) XFree(data);
    return out;
}

// Reads an 8-bit property; with `del` set the read also removes it, and actualType reports the
// property's real type even when no bytes are accepted, which clipboardText uses to spot INCR.
QByteArray bytesProp(Display* dpy, Window w, Atom prop, Atom type, Atom* actualType = nullptr, bool del = false)
{
    Atom actual = None;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QByteArray out;
    if (XGetWindowProperty(dpy, w, prop, 0, 1 << 22, del ? True : False, type, &actual, &format, &n, &after, &data) == Success &&
        data && format == 8)
        out = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
    if (data) XFree(data);
    if (actualType) *actualType = actual;
    return out;
}

// Maps a code point to a keysym with no layout lookup: newline and tab become their function keys,
// Latin-1 code points are their own keysyms (e.g. 'a', 0x61, gives 0x61), and anything higher goes
// to the Unicode range, e.g. U+0416 gives 0x01000416.
KeySym keysymOf(char32_t ch)
{
    if (ch == U'\n') return XK_Return;
    if (ch == U'\t') return XK_Tab;
    if (ch < 0x100) return ch;           // Latin-1 keysyms are the code points
    return 0x01000000 | ch;              // the Unicode keysym range
}

}  // namespace

// The error handler is installed before connecting, so every later request error is ignored
// process-wide; a failed connection leaves m_dpy null and every other member zero, which ok()
// reports.
XClient::XClient(const QString& display)
{
    XSetErrorHandler(ignoreXError);
    m_dpy = XOpenDisplay(display.toLocal8Bit().constData());
    if (!m_dpy) return;
    m_root = DefaultRootWindow(m_dpy);
    // The 1x1 window is never mapped; it only serves as requestor and property holder for
    // clipboard conversions.
    m_selWnd = XCreateSimpleWindow(m_dpy, m_root, 0, 0, 1, 1, 0, 0, 0);
    // A key code with no symbols, for characters the layout lacks.
    int minKc = 0;
    int maxKc = 0;
    XDisplayKeycodes(m_dpy, &minKc, &maxKc);
    int perCode = 0;
    // Scans from the highest key code down and keeps the first whose every symbol slot is
    // NoSymbol; when no key code is empty, m_spareKey stays 0 and characters outside the layout
    // cannot be typed.
    KeySym* map = XGetKeyboardMapping(m_dpy, static_cast<KeyCode>(minKc), maxKc - minKc + 1, &perCode);
    if (map) {
        for (int kc = maxKc; kc >= minKc && !m_spareKey; --kc) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                if (map[(kc - minKc) * perCode + i] != NoSymbol) empty = false;
            if (empty) m_spareKey = static_cast<unsigned>(kc);
        }
        XFree(map);
    }
}

// Clears the spare key's binding so a symbol borrowed by keycodeFor does not stay on the server
// once the harness is done; the selection window goes before the connection closes.
XClient::~XClient()
{
    if (!m_dpy) return;
    if (m_spareKey) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_dpy, static_cast<int>(m_spareKey), 1, &none, 1);
    }
    XDestroyWindow(m_dpy, m_selWnd);
    XCloseDisplay(m_dpy);
}

QSize XClient::screenSize() const
{
    // An empty QSize without a connection, which makes grab return a null image.
    return m_dpy ? QSize(DisplayWidth(m_dpy, DefaultScreen(m_dpy)), DisplayHeight(m_dpy, DefaultScreen(m_dpy))) : QSize();
}

// With only_if_exists False the atom is created when missing, so a valid name always yields a
// usable atom.
unsigned long XClient::atom(const char* name) const { return XInternAtom(m_dpy, name, False); }

void XClient::sync() const { XSync(m_dpy, False); }

std::vector<XWindow> XClient::clients() const { return longsProp(m_dpy, m_root, atom("_NET_CLIENT_LIST"), XA_WINDOW); }

std::vector<XWindow> XClient::stacking() const
{
    return longsProp(m_dpy, m_root, atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
}

// The stacking list runs bottom to top, so a later iterator means higher; e.g. for {A, B, C}
// stackedAbove(C, A) is true, stackedAbove(A, C) false, and a window absent from the list makes it
// false.
bool XClient::stackedAbove(XWindow upper, XWindow lower) const
{
    const std::vector<XWindow> st = stacking();
    const auto up = std::find(st.cbegin(), st.cend(), upper);
    const auto lo = std::find(st.cbegin(), st.cend(), lower);
    return up != st.cend() && lo != st.cend() && up > lo;
}

WindowInfo XClient::info(XWindow w) const
{
    WindowInfo wi;
    wi.id = w;
    // The UTF-8 EWMH title wins; the Latin-1 WM_NAME is read only when the former is missing or
    // empty.
    const QByteArray netName = bytesProp(m_dpy, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    wi.title = !netName.isEmpty() ? QString::fromUtf8(netName) : QString::fromLatin1(bytesProp(m_dpy, w, XA_WM_NAME, XA_STRING));
    XClassHint hint{};
    // Both class strings are allocated by Xlib and freed once copied.
    if (XGetClassHint(m_dpy, w, &hint)) {
        wi.wmInstance = QString::fromLocal8Bit(hint.res_name);
        wi.wmClass = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // A window without _NET_WM_PID keeps pid 0, which a query with pid 0 matches anyway.
    const auto pid = longsProp(m_dpy, w, atom("_NET_WM_PID"), XA_CARDINAL);
    if (!pid.empty()) wi.pid = static_cast<long>(pid.front());
    XWindowAttributes attr{};
    if (XGetWindowAttributes(m_dpy, w, &attr)) {
        wi.viewable = attr.map_state == IsViewable;
        int x = 0;
        int y = 0;
        Window child = 0;
        // The client's own origin translated into root coordinates, so the geometry excludes any
        // frame the manager draws; when attributes cannot be read, viewable stays false and
        // geometry empty.
        XTranslateCoordinates(m_dpy, w, m_root, 0, 0, &x, &y, &child);
        wi.geometry = QRect(x, y, attr.width, attr.height);
    }
    XSizeHints hints{};
    long supplied = 0;
    // Needs both the minimum and the maximum size flags and equal bounds in each direction, e.g.
    // min 300x120 with max 300x120.
    if (XGetWMNormalHints(m_dpy, w, &hints, &supplied))
        wi.fixedSize = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
                       hints.min_height == hints.max_height;
    return wi;
}

// Calls info on every client, several round trips per window, then drops each that fails any
// non-empty criterion; viewableOnly defaults to true, so unmapped clients are left out unless the
// query clears it.
std::vector<WindowInfo> XClient::find(const WindowQuery& q) const
{
    std::vector<WindowInfo> out;
    for (const XWindow w : clients()) {
        WindowInfo wi = info(w);
        if (!q.title.isEmpty() && wi.title != q.title) continue;
        if (!q.wmClass.isEmpty() && wi.wmClass != q.wmClass) continue;
        if (q.pid && wi.pid != q.pid) continue;
        if (q.viewableOnly && !wi.viewable) continue;
        out.push_back(std::move(wi));
    }
    return out;
}

// The first match in client-list order, which is the oldest, not necessarily the only one.
std::optional<WindowInfo> XClient::findOne(const WindowQuery& q) const
{
    auto all = find(q);
    if (all.empty()) return std::nullopt;
    return all.front();
}

XWindow XClient::activeWindow() const
{
    const auto v = longsProp(m_dpy, m_root, atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    return v.empty() ? 0 : v.front();
}

// The message names the target window but goes to the root with substructure masks, which a window
// manager selects for; the XSync makes sure it has left before the caller starts waiting for its
// effect.
void XClient::sendToRoot(XWindow w, const char* msgType, long d0, long d1, long d2) const
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(msgType);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = d0;
    ev.xclient.data.l[1] = d1;
    ev.xclient.data.l[2] = d2;
    XSendEvent(m_dpy, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(m_dpy, False);
}

// Data: timestamp CurrentTime, then source 2, a pager.
void XClient::requestClose(XWindow w) { sendToRoot(w, "_NET_CLOSE_WINDOW", CurrentTime, 2); }

// ICCCM's request: IconicState in the first data item.
void XClient::requestIconify(XWindow w) { sendToRoot(w, "WM_CHANGE_STATE", IconicState); }

void XClient::requestMove(XWindow w, QPoint topLeft)
{
    // Static gravity: the position is the client's own, whatever frame the manager draws;
    // x and y given, width and height kept; source 2, a pager.
    constexpr long kFlags = StaticGravity | (1L << 8) | (1L << 9) | (2L << 12);
    // Data items 3 and 4, width and height, stay 0 from ev{}, and their flag bits are clear, so
    // the size is kept.
    sendToRoot(w, "_NET_MOVERESIZE_WINDOW", kFlags, topLeft.x(), topLeft.y());
}

// Source 2 in the first item, then the timestamp, then 0 for the requestor's currently active
// window.
void XClient::requestActivate(XWindow w) { sendToRoot(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0); }

// Uses the layout's own key first: when the keysym is not on the key's base level but is on its
// shifted level (group 0, level 1), Shift is needed. Otherwise the spare key code is rebound to
// the keysym; with no spare key it returns 0, which makes the press fail.
unsigned XClient::keycodeFor(unsigned long keysym, bool& needShift)
{
    needShift = false;
    const KeyCode kc = XKeysymToKeycode(m_dpy, keysym);
    if (kc) {
        if (XkbKeycodeToKeysym(m_dpy, kc, 0, 0) != keysym && XkbKeycodeToKeysym(m_dpy, kc, 0, 1) == keysym)
            needShift = true;
        return kc;
    }
    if (!m_spareKey) return 0;
    // Bound for this key press only; the server tells every client of the change before the
    // press reaches it, so the program reads the press with the new binding.
    KeySym sym = keysym;
    XChangeKeyboardMapping(m_dpy, static_cast<int>(m_spareKey), 1, &sym, 1);
    XSync(m_dpy, False);
    // Each borrowed symbol replaces the previous one on the same key code, which is why characters
    // are pressed one at a time.
    return m_spareKey;
}

// Presses modifiers in the given order, taps the key, then releases modifiers in reverse, so the
// chord nests as a user's fingers would; Shift is added only when the layout needs it and the
// caller does not already hold it. Returns false before any event is sent when no key code is
// found.
bool XClient::pressChord(const std::vector<unsigned long>& mods, unsigned long keysym)
{
    bool shift = false;
    const unsigned kc = keycodeFor(keysym, shift);
    if (!kc) return false;
    std::vector<unsigned long> held = mods;
    if (shift && std::find(held.begin(), held.end(), XK_Shift_L) == held.end()) held.push_back(XK_Shift_L);
    for (const unsigned long m : held) XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, m), True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, kc, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, kc, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
    XSync(m_dpy, False);
    return true;
}

bool XClient::key(const QString& chord)
{
    QStringList parts = chord.split(QLatin1Char('+'));
    // "Ctrl++" names the plus key.
    if (chord.endsWith(QLatin1String("++"))) {
        // "Ctrl++" splits into "Ctrl", "" and "": the trailing empty part goes and the other empty
        // one becomes the keysym name, giving modifiers {Ctrl} and key "plus".
        parts.removeLast();
        parts.last() = QStringLiteral("plus");
    }
    const QString name = parts.takeLast();
    std::vector<unsigned long> mods;
    // Modifier names are case-insensitive; any other name fails the whole chord before a key is
    // pressed.
    for (const QString& m : parts) {
        const QString l = m.toLower();
        if (l == QLatin1String("ctrl")) mods.push_back(XK_Control_L);
        else if (l == QLatin1String("shift")) mods.push_back(XK_Shift_L);
        else if (l == QLatin1String("alt")) mods.push_back(XK_Alt_L);
        else if (l == QLatin1String("super")) mods.push_back(XK_Super_L);
        else return false;
    }
    // A single letter names its key, not the capital (which would need Shift).
    const KeySym sym = name.size() == 1 ? keysymOf(name.at(0).toLower().unicode()) : XStringToKeysym(name.toLatin1().constData());
    // Multi-letter names go through XStringToKeysym; an unknown one fails here, so nothing is half
    // pressed.
    if (sym == NoSymbol) return false;
    return pressChord(mods, sym);
}

// Each code point is its own chord with no modifiers but the Shift keycodeFor asks for; it stops
// at the first character with no key code, leaving the earlier ones typed.
bool XClient::type(const QString& text)
{
    for (const char32_t ch : text.toUcs4())
        if (!pressChord({}, keysymOf(ch))) return false;
    return true;
}

void XClient::moveMouse(QPoint p)
{
    // Screen -1 means the screen the pointer is on; the position is absolute on it.
    XTestFakeMotionEvent(m_dpy, -1, p.x(), p.y(), CurrentTime);
    XSync(m_dpy, False);
}

void XClient::click(QPoint p, int button)
{
    // Moves first so the press lands at p; press and release follow with no pause.
    moveMouse(p);
    XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), False, CurrentTime);
    XSync(m_dpy, False);
}

void XClient::drag(QPoint from, QPoint to, int button)
{
    // At a hand's pace: a window manager that takes over a move needs the button held
    // while it grabs the pointer, and sees the steps one by one.
    using std::chrono::milliseconds;
    // The whole drag takes at least 500 ms: 150 before the first step, ten steps of 20, and 150
    // before the release. The last step lands exactly on `to`, since i equals kSteps there.
    moveMouse(from);
    XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), True, CurrentTime);
    XSync(m_dpy, False);
    std::this_thread::sleep_for(milliseconds(150));
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        moveMouse(from + (to - from) * i / kSteps);
        std::this_thread::sleep_for(milliseconds(20));
    }
    std::this_thread::sleep_for(milliseconds(150));
    XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), False, CurrentTime);
    XSync(m_dpy, False);
}

std::optional<QString> XClient::clipboardText(std::chrono::milliseconds timeout) const
{
    const Atom clip = atom("CLIPBOARD");
    // With no owner no one could answer, so it returns at once instead of waiting out the timeout.
    if (XGetSelectionOwner(m_dpy, clip) == None) return std::nullopt;
    const Atom prop = atom("TL_E2E_CLIPBOARD");
    for (const Atom target : {atom("UTF8_STRING"), XA_STRING}) {
        // Deleting the property first keeps stale bytes from an earlier conversion from passing
        // for this reply.
        XDeleteProperty(m_dpy, m_selWnd, prop);
        XConvertSelection(m_dpy, clip, target, prop, m_selWnd, CurrentTime);
        XFlush(m_dpy);
        const auto end = std::chrono::steady_clock::now() + timeout;
        XEvent ev{};
        bool answered = false;
        // XCheckTypedWindowEvent does not block, so the loop polls every 10 ms; the timeout
        // applies to each target, so a late refusal followed by silence can take up to two
        // timeouts.
        while (!(answered = XCheckTypedWindowEvent(m_dpy, m_selWnd, SelectionNotify, &ev))) {
            if (std::chrono::steady_clock::now() >= end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ev.xselection.property == None) continue;  // refused: try the next form
        Atom type = None;
        // The read deletes the property, as the selection protocol expects of the requestor once
        // it has the data.
        const QByteArray bytes = bytesProp(m_dpy, m_selWnd, prop, AnyPropertyType, &type, true);
        if (type == atom("INCR")) return std::nullopt;  // large transfers are not needed here
        // Any type but STRING, UTF8_STRING included, is decoded as UTF-8.
        return type == XA_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    }
    return std::nullopt;
}

QImage XClient::grab(const QRect& rect) const
{
    // An empty rect means the whole screen; any other is clipped to it, and one entirely off
    // screen yields a null image.
    const QRect r = rect.isEmpty() ? QRect(QPoint(0, 0), screenSize()) : rect.intersected(QRect(QPoint(0, 0), screenSize()));
    if (r.isEmpty()) return {};
    XImage* xi = XGetImage(m_dpy, m_root, r.x(), r.y(), static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
                           AllPlanes, ZPixmap);
    if (!xi) return {};
    QImage img(r.size(), QImage::Format_RGB32);
    // Fast path when the server already delivers 32-bit little-endian 0x00RRGGBB pixels: each row
    // is copied with only the alpha byte set.
    const bool direct = xi->bits_per_pixel == 32 && xi->byte_order == LSBFirst && xi->red_mask == 0xff0000 &&
                        xi->green_mask == 0xff00 && xi->blue_mask == 0xff;
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (direct) {
            // Rows are addressed by bytes_per_line, since a server row may be padded beyond its
            // pixels.
            const auto* src = reinterpret_cast<const quint32*>(xi->data + static_cast<ptrdiff_t>(y) * xi->bytes_per_line);
            for (int x = 0; x < r.width(); ++x) line[x] = 0xff000000u | src[x];
            continue;
        }
        for (int x = 0; x < r.width(); ++x) {
            const unsigned long px = XGetPixel(xi, x, y);
            // Scales a channel of any width to 0..255 by the mask's lowest set bit and its span;
            // e.g. a 5-bit mask 0xF800 gives shift 11 and max 31, and a raw value of 16 becomes 16
            // * 255 / 31 = 131.
            auto chan = [px](unsigned long mask) {
                if (!mask) return 0;
                int shift = 0;
                while (!((mask >> shift) & 1)) ++shift;
                const unsigned long max = mask >> shift;
                return static_cast<int>(((px & mask) >> shift) * 255 / max);
            };
            line[x] = qRgb(chan(xi->red_mask), chan(xi->green_mask), chan(xi->blue_mask));
        }
    }
    // img holds its own pixels, so the XImage and its buffer are destroyed here on either path.
    XDestroyImage(xi);
    return img;
}

}  // namespace e2e
