#include "CFrgrndTrckr.h"

#include "core/CLogFile.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "processing/CSrcWndHldr.h"
#include "processing/ExplrSel.h"

#include <array>
#include <unistd.h>

namespace {

// Dialogs of the program that stop every choice while they exist (two spaces as written).
constexpr std::array kBlckTtls{
    "Talentra Pro  - Search Results Maintenance",
    "Talentra Pro  - Destination Selection",
    "Talentra Pro - Save Search Results",
    "Talentra Pro  - Open Search Results",
};

constexpr const char* kOptsPfx = "Talentra Options - ";
constexpr std::array kOptsPgs{
    "Transfer Setup",   "Search Setup",  "Keyword Setup",       "Destination Setup",
    "Miscellaneous Setup", "Document Setup", "Source Options", "Add/Remove Destination Options",
    "Customize Extraction", "Format",       "Format Options",
};

// The program's dialogs that count as its own when in front, after the options sheet.
constexpr std::array kDlgTtls{
    "About Information",         "Talentra Viewer",   "Talentra - Confirmation Window",
    "Talentra - Add Links/Notes", "Screen Resume Setup", "Sort Resume Setup",
};

bool IsClsNc(const QString& cls, const char* nme) { return cls.compare(QLatin1String(nme), Qt::CaseInsensitive) == 0; }

bool IsOptsSht(const QString& ttl)
{
    for (const char* pg : kOptsPgs)
        if (ttl == (QLatin1String(kOptsPfx) + QLatin1String(pg)).trimmed()) return true;
    return false;
}

WndId FndTtl(const QList<COwnWnd>& own, const std::function<bool(const QString&)>& mtch)
{
    for (const COwnWnd& w : own)
        if (mtch(w.ttl)) return w.wnd;
    return 0;
}

// Firefox names itself after the page: "- Mozilla Firefox" as the program knows it, and the
// " — Mozilla Firefox" form Firefox uses on Linux.
bool IsFfTtl(const QString& ttl)
{
    return ttl.contains(QLatin1String("- Mozilla Firefox")) || ttl.contains(QStringLiteral(u"\u2014 Mozilla Firefox"));
}

}  // namespace

CFrgrndTrckr::CFrgrndTrckr(Desktop& dsk, Hst hst, QObject* parent) : QObject(parent), m_dsk(dsk), m_hst(std::move(hst))
{
    m_tmr.setInterval(kStpMs);
    connect(&m_tmr, &QTimer::timeout, this, [this] {
        // The main window's end stops the steps after the one under way.
        if (!GlblSt::TrckThrdRunFlg) {
            m_tmr.stop();
            return;
        }
        Stp1();
    });
}

bool CFrgrndTrckr::Strt()
{
    if (!IsAvl()) {
        WrtLg(QString::fromLatin1(kNoX11Log));
        return false;
    }
    GlblSt::TrckThrdRunFlg = 1;
    m_tmr.start();
    return true;
}

void CFrgrndTrckr::Stp()
{
    GlblSt::TrckThrdRunFlg = 0;
    m_tmr.stop();
}

int CFrgrndTrckr::IsOwnFrgrndWnd(WndId wnd, WndId mnWnd, const QList<COwnWnd>& own)
{
    if (wnd != 0 && wnd == mnWnd) return 1;
    // An open options sheet keeps the choice too, whatever is in front of it.
    const bool blck = FndTtl(own, [](const QString& t) {
        for (const char* b : kBlckTtls)
            if (t == QLatin1String(b)) return true;
        return IsOptsSht(t);
    });
    return blck ? 1 : 0;
}

WndId CFrgrndTrckr::FndOwnDlgWnd(const QList<COwnWnd>& own)
{
    if (const WndId w = FndTtl(own, IsOptsSht)) return w;
    for (const char* t : kDlgTtls)
        if (const WndId w = FndTtl(own, [t](const QString& s) { return s == QLatin1String(t); })) return w;
    return 0;
}

CFrgrndSnp CFrgrndTrckr::TkSnp(Desktop& dsk, WndId w)
{
    CFrgrndSnp s;
    s.wnd = w;
    if (!w || !dsk.exists(w)) return s;
    s.own = dsk.windowPid(w) == long(::getpid());
    s.shwn = dsk.isShown(w);
    s.dsktp = dsk.isDesktop(w);
    s.cls = GtWndCls(dsk, w);
    s.ttl = dsk.windowTitle(w);
    s.clnt = dsk.clientSize(w);
    return s;
}

int CFrgrndTrckr::ChsSrc(const CFrgrndSnp& s, const std::function<int(const QString&)>& epn,
                         const std::function<int(const QString&)>& ppd, const std::function<int()>& explr)
{
    if (!s.wnd || s.own || !s.shwn) return -1;
    if (IsClsNc(s.cls, "TL Busy(Dialog)") || IsClsNc(s.cls, "BaseBar")) return -1;
    // The desktop: its icon view is what a grab reads.
    if (s.dsktp || IsClsNc(s.cls, "Progman") || IsClsNc(s.cls, "SHELLDLL_DefView")) return kSelAll;
    if (s.clnt.width() <= 0 || s.clnt.height() <= 0) return -1;
    if (const int src = epn(s.ttl); src >= 0) return src;
    // A file manager cannot be asked what is selected without the clipboard: unless it says
    // so, the selection is taken for files.
    if (const int ex = explr(); ex > 0) return ex == 7 ? kSelFldr : kSelFl;
    const bool brwsr = s.cls == QLatin1String("IEFrame") ||
                       ((s.cls == QLatin1String("MozillaWindowClass") || s.cls == QLatin1String("MozillaUIWindowClass")) &&
                        IsFfTtl(s.ttl));
    if (brwsr)
        if (const int src = ppd(s.ttl); src >= 0) return src;
    return kSelTxt;
}

int CFrgrndTrckr::Stp1()
{
    if (GlblSt::AutoSrcTrckFlg != 1 || GtAutoSrcSel() != 1) return -1;
    WndId w = m_dsk.activeWindow();
    if (!w) w = m_dsk.activeWindow();
    const QList<COwnWnd> own = m_hst.ownWnds();
    const WndId mn = m_hst.mnWnd();
    const WndId tl = m_hst.tlWnd();
    if (!w || IsOwnFrgrndWnd(w, mn, own) || w == tl || w == FndOwnDlgWnd(own)) return -1;
    if (!mn || !tl) return -1;
    const int src = ChsSrc(
        TkSnp(m_dsk, w), m_hst.epn, m_hst.ppd, [this, w] { return ChkExplrWnd(m_dsk, w); });
    if (src < 0) return -1;
    m_hst.slSrc(src);
    return src;
}
