/*
 * Draws the label itself instead of leaving it to QLabel. paintEvent fills the background unless
 * the label is transparent, using a gradient, the custom brush or the button colour. It then draws
 * the text with flags derived from the alignment, either rotated or with an optional shadow. The
 * setters store their state in members and end in Rfrsh. One basic timer flips the blink phase
 * that CurTxtClr reads, and enter and leave events switch the hover colour. A left click either
 * notifies the parent window or opens the link. CClrStatic instead works through its palette and
 * lets QLabel paint.
 */
#include "CLblStatic.h"

#include "CtlNtfy.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "platform/ColorRef.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QUrl>

using ColorRef::toQColor;
using ColorRef::fromQColor;

bool OpnTxtAsUrl(const QString& text)
{
    const QString t = text.trimmed();
    // Blank or whitespace-only text opens nothing.
    if (t.isEmpty()) return false;
    const QFileInfo fi(t);
    const QUrl url = fi.exists() ? QUrl::fromLocalFile(fi.absoluteFilePath()) : QUrl::fromUserInput(t);
    return url.isValid() && GtUtls()->OpnInDsk(url) == 1;
}

// The text colour starts as the palette's window-text colour and m_fnt starts as the widget font,
// so each font setter changes one attribute of the current font.
CLblStatic::CLblStatic(QWidget* parent)
    : QLabel(parent), m_clrTxt(fromQColor(palette().color(QPalette::WindowText))), m_fnt(font())
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

CLblStatic::~CLblStatic() = default;

void CLblStatic::Rfrsh()
{
    update();
    // A label without background shows what lies under it.
    if (m_nDrct && parentWidget()) parentWidget()->update(geometry());
}

// Applies m_fnt as the widget font so QLabel's size hint follows it; paintEvent draws with m_fnt
// directly.
void CLblStatic::RcrtFnt()
{
    setFont(m_fnt);
}

// With grdnt the background is a gradient from clr to clr2 and the brush is cleared. Without it,
// clr becomes the brush and clr2 is only stored. The brush is also the text colour in a text
// blink's phase 0 (see CurTxtClr).
CLblStatic& CLblStatic::StBkClr(quint32 clr, quint32 clr2, bool grdnt)
{
    m_clrGrd1 = clr;
    m_clrGrd2 = clr2;
    m_bGrdnt = grdnt;
    m_clrBrsh.reset();
    if (!grdnt) m_clrBrsh = clr;
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StTxtClr(quint32 clr)
{
    m_clrTxt = clr;
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StTxt(const QString& text)
{
    setText(text);
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntBld(bool on)
{
    m_fnt.setWeight(on ? QFont::Bold : QFont::Normal);
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntNm(const QString& face, int /*chrSt*/)
{
    // Face names are cut to 31 characters, and chrSt is ignored.
    m_fnt.setFamily(face.left(31));
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntUndrln(bool on)
{
    m_fnt.setUnderline(on);
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntItlc(bool on)
{
    m_fnt.setItalic(on);
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntSz(int points)
{
    // A size of 0 or below keeps the current point size, but the font is still reapplied.
    if (points > 0) m_fnt.setPointSize(points);
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StSnkn(bool on)
{
    setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    return *this;
}

CLblStatic& CLblStatic::StBrdr(bool on)
{
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    return *this;
}

// Any nonzero value makes paintEvent skip its background fill. Autofill is switched off for every
// value, so Qt paints no background either.
CLblStatic& CLblStatic::StTrnsprnt(int value)
{
    m_nDrct = value;
    setAutoFillBackground(false);
    Rfrsh();
    return *this;
}

// Restarts the 500 ms timer from phase 0. Each tick flips the phase, and in phase 0 the text takes
// the background brush colour, so it sinks into the background and comes back.
CLblStatic& CLblStatic::StBlnkTxt(bool on)
{
    m_tmrBlnk.stop();
    if (on) {
        m_nBlnkPhs = 0;
        m_tmrBlnk.start(kBlnkMs, this);
        m_nBlnkMd = kBlnkTxt;
    } else {
        m_nBlnkMd = kBlnkNone;
    }
    return *this;
}

// Starts the same 500 ms timer from phase 0 in background mode; off only stops the timer.
CLblStatic& CLblStatic::StBlnkBk(bool on)
{
    m_tmrBlnk.stop();
    if (on) {
        m_nBlnkPhs = 0;
        m_tmrBlnk.start(kBlnkMs, this);
        m_nBlnkMd = kBlnkBk;
    }
    return *this;
}

// When on is false the mode becomes kLnkNone whatever md is. The notify flag is stored either way,
// and in mousePressEvent it takes precedence over both link modes.
void CLblStatic::StLnkMd(int md, bool on, bool ntfy)
{
    m_nLnkMd = on ? md : kLnkNone;
    m_bNtfy = ntfy;
}

CLblStatic& CLblStatic::StLnk(bool on, bool ntfy)
{
    StLnkMd(kLnkOpn, on, ntfy);
    return *this;
}

CLblStatic& CLblStatic::StMlLnk(bool on, bool ntfy)
{
    StLnkMd(kLnkMl, on, ntfy);
    return *this;
}

CLblStatic& CLblStatic::StLnkCrsr(const QCursor& crsr)
{
    setCursor(crsr);
    return *this;
}

CLblStatic& CLblStatic::StTxtShdw(bool on, int dir)
{
    m_bShdw = on;
    m_nShdwDir = dir;
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StFntAngl(int degrees, bool rotated)
{
    m_nAngl = degrees;
    m_bRttd = rotated;
    RcrtFnt();
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StShdwClr(quint32 clr)
{
    m_clrTxt2 = clr;
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StLgFnt(const QFont& font)
{
    m_fnt = font;
    RcrtFnt();
    Rfrsh();
    return *this;
}

// In kLnkOpn mode a non-empty target is opened on a click instead of the label's text. Mail links
// always use the text.
CLblStatic& CLblStatic::StLnkTrgt(const QString& target)
{
    m_sLnkTrgt = target;
    return *this;
}

// Switching tracking off also drops a current hover, so the normal text colour returns at once.
CLblStatic& CLblStatic::StHvr(bool on)
{
    m_bHvrTrck = on;
    if (!on) m_bHvr = false;
    Rfrsh();
    return *this;
}

CLblStatic& CLblStatic::StHvrClr(quint32 clr)
{
    m_clrHvr = clr;
    Rfrsh();
    return *this;
}

// Text blinking wins over hover. In phase 0 the text takes the background brush, or black when
// there is no brush (for example under a gradient). Otherwise it takes the hover colour while
// tracked and hovered, and the text colour in every other case.
quint32 CLblStatic::CurTxtClr() const
{
    if (m_nBlnkMd == kBlnkTxt && m_nBlnkPhs == 0) return m_clrBrsh.value_or(0x000000);
    return m_bHvrTrck && m_bHvr ? m_clrHvr : m_clrTxt;
}

// Each channel is stepped in 8.8 fixed point (k = 0 red, 1 green, 2 blue of 0x00BBGGRR). Example:
// 100 bands over 250 pixels gives bw = 2. Red going from 0 to 0xFF steps 65280 / 100 = 652 per
// band, so the last band gets 652 × 99 >> 8 = 252. That last band stretches from x 198 to the
// right edge and takes up the 52 leftover pixels.
void CLblStatic::DrwGrdnt(QPainter& p, const QRect& r, quint32 from, quint32 to, int bands)
{
    const int w = r.width();
    // A zero-width label has no band to draw.
    const int n = std::min(bands, w);
    if (n <= 0 || r.height() <= 0) return;
    const int bw = w / n;
    const int div = n <= 1 ? 1 : n;
    auto chn = [](quint32 c, int sh) { return int((c >> sh) & 0xFF); };
    int v[3];
    int step[3];
    for (int k = 0; k < 3; ++k) {
        v[k] = chn(from, 8 * k) << 8;
        step[k] = ((chn(to, 8 * k) - chn(from, 8 * k)) << 8) / div;
    }
    for (int i = 0; i < n; ++i) {
        const int x0 = r.left() + i * bw;
        const int x1 = i == n - 1 ? r.right() + 1 : r.left() + (i + 1) * bw;
        p.fillRect(QRect(x0, r.top(), x1 - x0, r.height()), QColor(v[0] >> 8, v[1] >> 8, v[2] >> 8));
        for (int k = 0; k < 3; ++k) v[k] += step[k];
    }
}

// Background first, unless transparent: a 100-band gradient or the brush, falling back to the
// palette's button colour when neither is set.
void CLblStatic::paintEvent(QPaintEvent* /*e*/)
{
    QPainter p(this);
    const QRect rc = contentsRect();
    const QString txt = text();
    if (!m_nDrct) {
        if (m_bGrdnt)
            DrwGrdnt(p, rc, m_clrGrd1, m_clrGrd2, 100);
        else
            p.fillRect(rc, m_clrBrsh ? toQColor(*m_clrBrsh) : palette().color(QPalette::Button));
    }
    p.setFont(m_fnt);

    int flg = 0;
    const Qt::Alignment al = alignment();
    if (al & Qt::AlignVCenter) {
        flg = txt.contains(QLatin1String("\r\n")) ? (Qt::AlignHCenter | Qt::AlignTop)
                                                  : (Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
    } else if (al & Qt::AlignHCenter) {
        flg = Qt::AlignHCenter | Qt::TextWordWrap;
    } else if (al & Qt::AlignRight) {
        flg = Qt::AlignRight | Qt::TextWordWrap;
    } else {
        flg = Qt::AlignLeft | (wordWrap() ? Qt::TextWordWrap : 0);
    }
    if (txt.contains(QLatin1Char('\t'))) flg |= Qt::TextExpandTabs;
    // Every layout that is not vertically centred is drawn from the top of the contents rectangle.
    if (!(flg & Qt::AlignVCenter)) flg |= Qt::AlignTop;

    QString shwn = txt;
    // Windows line ends are converted only after the flags are chosen, since that choice tests for
    // "\r\n". drawText then sees single line breaks.
    shwn.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Rotated text ignores the flags and the shadow. Its baseline starts at the contents centre,
    // turned counter-clockwise by m_nAngl degrees; QPainter turns clockwise for positive angles,
    // hence the minus.
    if (m_bRttd) {
        p.save();
        p.translate(rc.center());
        p.rotate(-m_nAngl);
        p.setPen(toQColor(CurTxtClr()));
        p.drawText(QPoint(0, 0), shwn);
        p.restore();
        return;
    }
    if (m_bShdw) {
        // Direction 0 shifts the shadow one pixel up and left, and any other value one pixel down
        // and right. The shadow is drawn first so that the text lies on top.
        const int d = m_nShdwDir ? 1 : -1;
        p.setPen(toQColor(m_clrTxt2));
        p.drawText(rc.translated(d, d), flg, shwn);
    }
    p.setPen(toQColor(CurTxtClr()));
    p.drawText(rc, flg, shwn);
}

// Other timers go to QLabel; the blink timer flips the phase between 0 and 1.
void CLblStatic::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_tmrBlnk.timerId()) {
        QLabel::timerEvent(e);
        return;
    }
    m_nBlnkPhs = m_nBlnkPhs ? 0 : 1;
    Rfrsh();
}

// With notify set, the parent receives WM_NOTIFY with code LBL_NTFY_CLKD, carrying the label's
// control id as both wParam and idFrom. Without it, a link opens. The press always goes on to
// QLabel afterwards.
void CLblStatic::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (m_bNtfy) {
            NMHDR hdr;
            hdr.hwndFrom = this;
            hdr.idFrom = quintptr(GtCtrlId(this));
            hdr.code = MsgIds::LBL_NTFY_CLKD;
            if (parentWidget())
                SendMsg(parentWidget(), MsgIds::WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
        } else if (m_nLnkMd == kLnkOpn) {
            OpnTxtAsUrl(m_sLnkTrgt.isEmpty() ? text() : m_sLnkTrgt);
        } else if (m_nLnkMd == kLnkMl) {
            // A mail link puts mailto: in front of the trimmed label text and ignores m_sLnkTrgt.
            GtUtls()->OpnInDsk(QUrl(QStringLiteral("mailto:") + text().trimmed()), window());
        }
    }
    QLabel::mousePressEvent(e);
}

void CLblStatic::enterEvent(QEnterEvent* e)
{
    // The hover state changes, and a repaint follows, only while tracking and only on a real
    // change.
    if (m_bHvrTrck && !m_bHvr) {
        m_bHvr = true;
        Rfrsh();
    }
    QLabel::enterEvent(e);
}

void CLblStatic::leaveEvent(QEvent* e)
{
    if (m_bHvrTrck && m_bHvr) {
        m_bHvr = false;
        Rfrsh();
    }
    QLabel::leaveEvent(e);
}

void CLblStatic::focusOutEvent(QFocusEvent* e)
{
    // Losing focus clears the hover without a repaint, so the normal colour shows at the next
    // repaint.
    if (m_bHvrTrck && m_bHvr) m_bHvr = false;
    QLabel::focusOutEvent(e);
}

// ---- CClrStatic ----------------------------------------------------------------------------

CClrStatic::CClrStatic(QWidget* parent) : QLabel(parent), m_clrTxt(fromQColor(palette().color(QPalette::WindowText)))
{
    // Autofill lets Qt paint the palette's Window colour, which Apply sets to the button colour.
    setAutoFillBackground(true);
    Apply();
}

void CClrStatic::Apply()
{
    // The palette is rebuilt from the current one, so the text colour and the button-face
    // background always follow m_clrTxt.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(m_clrTxt));
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
}

CClrStatic& CClrStatic::StTxt(const QString& text)
{
    setText(text);
    return *this;
}

CClrStatic& CClrStatic::StTxtClr(quint32 clr)
{
    m_clrTxt = clr;
    Apply();
    repaint();
    return *this;
}

CClrStatic& CClrStatic::StBld(bool on)
{
    QFont f = font();
    f.setWeight(on ? QFont::Bold : QFont::Normal);
    setFont(f);
    repaint();
    return *this;
}

void CClrStatic::mousePressEvent(QMouseEvent* e)
{
    // Unlike CLblStatic, every left click tries the label's own text as a file or address.
    if (e->button() == Qt::LeftButton) OpnTxtAsUrl(text());
    QLabel::mousePressEvent(e);
}
