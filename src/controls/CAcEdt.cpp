/*
 * Two parts work together. CAcLstWnd is a frameless tool window that never takes focus and holds
 * the full history and the filtered matches. CAcEdt binds to a line edit or an editable combo box
 * and filters its keys and focus. Each text change refilters the list and shows it under the box
 * while the box has focus. Navigation keys or a click copy the chosen entry into the edit. Leaving
 * the box, or pressing Enter or Esc with the list closed, adds the trimmed text to the history and
 * the registry.
 */
#include "CAcEdt.h"

#include "RegStrAcc.h"
#include "core/ExcGrd.h"
#include "platform/WinMsg.h"
#include "res/CtrlIds.h"
#include "res/MsgIds.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int kBrdr = 1;
}  // namespace

// ---- CAcLstWnd -------------------------------------------------------------------------------

CAcLstWnd::CAcLstWnd()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setContentsMargins(kBrdr, kBrdr, kBrdr, kBrdr);
}

CAcLstWnd::~CAcLstWnd() = default;

void CAcLstWnd::Init(CAcEdt* owner)
{
    m_pOwnr = owner;
    if (!m_pScrl) {
        m_pScrl = new QScrollBar(Qt::Vertical, this);
        m_pScrl->setFocusPolicy(Qt::NoFocus);
        m_pScrl->hide();
        connect(m_pScrl, &QScrollBar::valueChanged, this, [this](int v) {
            m_nTp = v;
            update();
        });
    }
    m_nRowH = QFontMetrics(font()).height();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { HdLst(); });
    if (owner && owner->Edt()) owner->Edt()->setMaxLength(CAcEdt::kMxLen);
}

int CAcLstWnd::VsblRows() const
{
    // The inner height divided by the row height, at least 1. A list 130 pixels high with 16-pixel
    // rows gives 128 / 16 = 8.
    return std::max(1, (height() - 2 * kBrdr) / std::max(1, m_nRowH));
}

QRect CAcLstWnd::GrpRct() const
{
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QRect(width() - kBrdr - s, height() - kBrdr - s, s, s);
}

QWidget* CAcLstWnd::OwnrFrm() const
{
    QWidget* box = m_pOwnr ? m_pOwnr->Box() : nullptr;
    return box ? box->window() : nullptr;
}

void CAcLstWnd::HdLst()
{
    m_tmrWtch.stop();
    m_nSel = -1;
    m_nTp = 0;
    m_bSzng = false;
    if (m_pScrl) m_pScrl->setValue(0);
    hide();
}

int CAcLstWnd::FltrNShw(int start, const QString& text, bool keep)
{
    QWidget* box = m_pOwnr ? m_pOwnr->Box() : nullptr;
    const int oldCnt = int(m_lstMtch.size());
    if (!keep) {
        if (!box || start >= int(m_lstFll.size()) || text.isEmpty()) {
            HdLst();
            return -1;
        }
        m_lstMtch.clear();
        const QString up = text.toUpper();
        for (int i = start + 1; i < int(m_lstFll.size()); ++i)
            if (m_lstFll.at(i).toUpper().startsWith(up)) m_lstMtch << m_lstFll.at(i);
    }
    const int n = int(m_lstMtch.size());
    if (n == 0 || !box) {
        HdLst();
        return 1;
    }
    // At most kMxRows rows plus the frame: 3 matches of 16-pixel rows give 50, and 12 matches give
    // 8 × 16 + 2 = 130. A size set with the grip replaces both.
    int h = (n < kMxRows + 1 ? n : kMxRows) * m_nRowH + 2 * kBrdr;
    int w = box->width();
    if (!m_rcChsn.isEmpty()) {
        w = m_rcChsn.width();
        h = m_rcChsn.height();
    }
    setGeometry(QRect(box->mapToGlobal(QPoint(0, box->height())), QSize(w, h)));
    // A changed count would make the old row point at another entry, so the selection is dropped.
    if (n != oldCnt) m_nSel = -1;
    // Sorted without case after filtering, so the rows do not follow the history's order.
    if (n >= 2) std::sort(m_lstMtch.begin(), m_lstMtch.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    UpdScrl();
    const QWidget* focus = QApplication::focusWidget();
    // Shown only while the box or one of its children holds focus. Otherwise the contents and
    // geometry change but the window is not shown.
    if (box->isVisible() && focus && (focus == box || box->isAncestorOf(focus))) {
        if (!isVisible()) {
            // The owner window's frame is recorded on first showing, so the timer can spot it
            // moving or resizing.
            if (QWidget* frm = OwnrFrm()) m_rcOwnrFrm = frm->frameGeometry();
            m_tmrWtch.start(kWtchMs, this);
        }
        show();
        raise();
    }
    update();
    return 1;
}

void CAcLstWnd::UpdScrl()
{
    if (!m_pScrl) return;
    const int n = int(m_lstMtch.size());
    const int v = VsblRows();
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_pScrl->setGeometry(width() - kBrdr - s, kBrdr, s, height() - 2 * kBrdr - s);
    // The range covers the rows that do not fit: 12 matches with 8 visible give 0 to 4 and a
    // visible bar. The top row is clamped into that range.
    m_pScrl->setRange(0, std::max(0, n - v));
    m_pScrl->setPageStep(v);
    m_pScrl->setVisible(n > v);
    m_nTp = std::clamp(m_nTp, 0, std::max(0, n - v));
    m_pScrl->setValue(m_nTp);
}

void CAcLstWnd::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdScrl();
}

QString CAcLstWnd::GtSelTxt() const
{
    if (m_lstMtch.isEmpty()) return {};
    if (m_nSel < 0 || m_nSel >= int(m_lstMtch.size())) return m_lstMtch.front();
    return m_lstMtch.at(m_nSel);
}

QString CAcLstWnd::NvgtSel(int key)
{
    const int n = int(m_lstMtch.size());
    const int v = VsblRows();
    int s = m_nSel;
    switch (key) {
    case Qt::Key_PageUp: s = std::max(0, s - v); break;
    case Qt::Key_PageDown: s = std::min(n - 1, s + v); break;
    case Qt::Key_End: s = n - 1; break;
    case Qt::Key_Home: s = 0; break;
    case Qt::Key_Up: s -= 1; break;
    case Qt::Key_Down: s += 1; break;
    default: break;
    }
    // Up and Down wrap. With 5 rows, Down from the last gives 5 and so row 0. Up with nothing
    // selected gives -2 and so the last row. Page, Home and End stay in range.
    if (s < 0) s = n - 1;
    if (s >= n) s = 0;
    m_nSel = s;
    EnsrVsbl(s);
    update();
    return GtSelTxt();
}

void CAcLstWnd::EnsrVsbl(int row)
{
    const int n = int(m_lstMtch.size());
    const int v = VsblRows();
    if (row < 0) return;
    while (row >= m_nTp + v && m_nTp < n - v) ++m_nTp;
    while (row < m_nTp && m_nTp > 0) --m_nTp;
    if (m_pScrl) m_pScrl->setValue(m_nTp);
}

bool CAcLstWnd::SlctItm(int row)
{
    // -1 keeps the current selection and only scrolls it into view. A row past the matches changes
    // nothing and answers false.
    if (row >= 0) {
        if (row >= int(m_lstMtch.size())) return false;
        m_nSel = row;
    }
    EnsrVsbl(m_nSel);
    update();
    return true;
}

int CAcLstWnd::FndNxt(int after, const QString& text) const
{
    for (int i = after + 1; i < int(m_lstFll.size()); ++i)
        if (m_lstFll.at(i) == text) return i;
    return -1;
}

int CAcLstWnd::RowAt(const QPoint& pt) const
{
    const int scrlW = m_pScrl && m_pScrl->isVisible() ? m_pScrl->width() : 0;
    // Points on the frame, on the scroll bar, or above the first row give -1. So do rows past the
    // last match or below the last whole visible row.
    if (pt.x() < kBrdr || pt.x() >= width() - kBrdr - scrlW || pt.y() < kBrdr) return -1;
    const int r = m_nTp + (pt.y() - kBrdr) / std::max(1, m_nRowH);
    return r < int(m_lstMtch.size()) && r < m_nTp + VsblRows() ? r : -1;
}

void CAcLstWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int scrlW = m_pScrl && m_pScrl->isVisible() ? m_pScrl->width() : 0;
    const int right = width() - kBrdr - scrlW;
    const QFontMetrics fm(font());
    for (int r = m_nTp, y = kBrdr; r < int(m_lstMtch.size()) && y < height() - kBrdr; ++r, y += m_nRowH) {
        const bool sel = r == m_nSel;
        if (sel) p.fillRect(QRect(kBrdr, y, right - kBrdr, m_nRowH), pal.color(QPalette::Highlight));
        p.setPen(pal.color(sel ? QPalette::HighlightedText : QPalette::Text));
        const QRect tr(kBrdr + 2, y, right - kBrdr - 2, m_nRowH);
        p.drawText(tr, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(m_lstMtch.at(r), Qt::ElideRight, tr.width()));
    }
    // The size grip: hatched diagonals in the window, face and shadow colours.
    const QRect g = GrpRct();
    if (m_pScrl && m_pScrl->isVisible()) p.fillRect(g, pal.color(QPalette::Button));
    const QColor cl[4] = {pal.color(QPalette::Base), pal.color(QPalette::Button), pal.color(QPalette::Dark),
                          pal.color(QPalette::Dark)};
    p.save();
    p.setClipRect(g);
    for (int i = 0; i < 20; ++i) {
        p.setPen(cl[i % 4]);
        const int o = g.width() * i / 20;
        p.drawLine(g.right(), g.top() + o, g.left() + o, g.bottom());
    }
    p.restore();
}

void CAcLstWnd::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        HdLst();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    // A press on the grip starts a resize. The current size and position become the chosen
    // rectangle.
    if (GrpRct().contains(pt)) {
        m_bSzng = true;
        m_ptSzOrg = e->globalPosition().toPoint();
        m_szOrg = size();
        m_rcChsn = geometry();
        return;
    }
    if (!rect().contains(pt)) {
        HdLst();
        return;
    }
    const int r = RowAt(pt);
    if (r < 0) return;
    m_nSel = r;
    EnsrVsbl(r);
    // The owner copies the entry into the edit. The list repaints at once so the highlight shows
    // before it hides kClkHdMs later.
    if (m_pOwnr) m_pOwnr->OnAcSel();
    repaint();
    QTimer::singleShot(kClkHdMs, this, &CAcLstWnd::HdLst);
}

void CAcLstWnd::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bSzng) {
        const QPoint d = e->globalPosition().toPoint() - m_ptSzOrg;
        const QWidget* box = m_pOwnr ? m_pOwnr->Box() : nullptr;
        const int mnW = box ? box->width() : 0;
        // The list never gets narrower than the box, nor lower than the smaller of all its rows
        // and three scroll-bar widths.
        const int mnH = std::min(int(m_lstMtch.size()) * m_nRowH + 2 * kBrdr,
                                 3 * style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        resize(std::max(mnW, m_szOrg.width() + d.x()), std::max(mnH, m_szOrg.height() + d.y()));
        m_rcChsn = geometry();
        return;
    }
    const int r = RowAt(e->position().toPoint());
    if (r >= 0 && r != m_nSel) {
        m_nSel = r;
        update();
    }
}

void CAcLstWnd::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bSzng) m_rcChsn = geometry();
    m_bSzng = false;
    QWidget::mouseReleaseEvent(e);
}

void CAcLstWnd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        HdLst();
    else
        QWidget::keyPressEvent(e);
}

void CAcLstWnd::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_tmrWtch.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    const QWidget* frm = OwnrFrm();
    // A moved, resized or vanished owner window hides the list.
    if (!frm || frm->frameGeometry() != m_rcOwnrFrm) HdLst();
}

// ---- CAcEdt ----------------------------------------------------------------------------------

CAcEdt::CAcEdt(QObject* parent) : QObject(parent), m_pLst(std::make_unique<CAcLstWnd>()) {}

CAcEdt::~CAcEdt()
{
    if (m_bAttchd && m_pBox) RmmbrTxt();
    if (m_pEdt) m_pEdt->removeEventFilter(this);
}

QLineEdit* CAcEdt::Edt() const { return qobject_cast<QLineEdit*>(m_pEdt.data()); }

void CAcEdt::SbclsCtl(QWidget* box)
{
    m_pBox = box;
}

void CAcEdt::StMode(int mode)
{
    // Binding happens on the first call with a box set: a QLineEdit first, otherwise a QComboBox
    // with an edit. Any other widget leaves the object unbound, so a later call can try again. The
    // mode is stored either way.
    if (!m_bAttchd && m_pBox) {
        m_bAttchd = true;
        if (auto* e = qobject_cast<QLineEdit*>(m_pBox.data())) {
            m_nKnd = kKndEdt;
            m_pEdt = e;
            connect(e, &QLineEdit::textChanged, this, &CAcEdt::OnTxtChng);
        } else if (auto* c = qobject_cast<QComboBox*>(m_pBox.data()); c && c->lineEdit()) {
            m_nKnd = kKndCmb;
            m_pEdt = c->lineEdit();
            // The combo box's edit is capped here; a plain edit is capped when the list's Init
            // runs.
            c->lineEdit()->setMaxLength(kMxLen);
            connect(c, &QComboBox::editTextChanged, this, &CAcEdt::OnTxtChng);
        }
        if (m_nKnd != kKndNone) {
            m_pEdt->installEventFilter(this);
            if (m_nKnd == kKndCmb) m_pBox->installEventFilter(this);
            m_pLst->Init(this);
        } else {
            m_bAttchd = false;
        }
    }
    m_nMode = mode;
}

void CAcEdt::Init(const QString& name, const QString& prdct, int mxCnt)
{
    RunGrdVoid("CAcEdt", "Init", [&] {
        const QString nm = name.trimmed();
        if (nm.isEmpty()) return;
        const QString pr = prdct.isEmpty() ? QStringLiteral("Locastra Scheduler") : prdct;
        StMode(1);
        m_nMxCnt = mxCnt;
        m_sKy = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Norvane\\%1\\Common\\%2\\").arg(pr, nm);
        // Clears the history, saving the box's current text first, before the stored entries are
        // loaded.
        CmtTxt();
        for (int i = 0; i < mxCnt; ++i) {
            QString v;
            // Reads Item0 up to Item(mxCnt - 1). An entry that cannot be read, or that has kMxLen
            // characters or more, is skipped. Loaded entries are not written back.
            if (RdRegStr(m_sKy + QStringLiteral("\\Item") + QString::number(i), v) == 0 && v.size() < kMxLen)
                AdSrchStr(v, 0);
        }
    });
}

void CAcEdt::AdSrchStr(const QString& text, int save)
{
    RunGrdVoid("CAcEdt", "AdSrchStr 2", [&] {
        // Ignored when unbound or longer than kMxLen - 1 characters, so history entries hold at
        // most 99 characters.
        if (!m_bAttchd || text.size() > kMxLen - 1) return;
        QStringList& fll = m_pLst->FllLst();
        const int idx = int(fll.size());
        fll << text;
        // The entry's position in the full list names its value: with three entries loaded, a new
        // one is written as Item3.
        if (save) WrtRegStr(m_sKy + QStringLiteral("\\Item") + QString::number(idx), text, false);
    });
}

void CAcEdt::RmmbrTxt()
{
    QLineEdit* e = Edt();
    if (!m_bAttchd || !e) return;
    const QString t = e->text().trimmed();
    // Only non-empty text that is not already in the history is added and saved.
    if (!t.isEmpty() && m_pLst->FndNxt(-1, t) < 0) AdSrchStr(t, 1);
    if (m_pLst->isVisible()) m_pLst->HdLst();
}

void CAcEdt::CmtTxt()
{
    RmmbrTxt();
    m_pLst->HdLst();
    m_pLst->FllLst().clear();
    m_pLst->FltrNShw(-1, QString(), false);
}

void CAcEdt::NtfyPrnt(unsigned wParam)
{
    if (m_pBox && m_pBox->parentWidget())
        SendMsg(m_pBox->parentWidget(), MsgIds::WM_AC_SEL, wParam, reinterpret_cast<LPARAM>(m_pBox.data()));
}

void CAcEdt::OnTxtChng()
{
    QLineEdit* e = Edt();
    if (!m_bAttchd || !e) return;
    // m_bBsy stops HndlKey's own writes into the edit from rebuilding the list being navigated.
    // The parent is told of the change either way.
    if (!m_bBsy) m_pLst->FltrNShw(-1, e->text(), false);
    NtfyPrnt(MsgIds::AC_TXT_CHNGD);
}

bool CAcEdt::HndlKey(int key, bool tkSel)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_pLst->HdLst();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QLineEdit* e = Edt();
        if (!m_pLst->isVisible() || !e) return false;
        m_bBsy = true;
        // A click takes the current selection; a key first moves the selection.
        const QString t = tkSel ? m_pLst->GtSelTxt() : m_pLst->NvgtSel(key);
        m_pLst->SlctItm(-1);
        e->setText(t);
        e->setCursorPosition(int(t.size()));
        e->setModified(true);
        NtfyPrnt(MsgIds::AC_SEL_TKN);
        m_bBsy = false;
        return true;
    }
    default:
        return false;
    }
}

void CAcEdt::OnAcSel()
{
    // With tkSel set, Down only picks the navigation branch of HndlKey; the selection itself is
    // not moved.
    HndlKey(Qt::Key_Down, true);
}

bool CAcEdt::eventFilter(QObject* o, QEvent* e)
{
    if (!m_bAttchd) return QObject::eventFilter(o, e);
    if (o == m_pBox && m_nKnd == kKndCmb && e->type() == QEvent::FocusOut) {
        RmmbrTxt();
        return false;
    }
    if (o != m_pEdt.data() || !Edt()) return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusOut:
        // The combo box reports its own loss of focus.
        if (m_nKnd == kKndEdt) RmmbrTxt();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool entr = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (m_pLst->isVisible()) {
            // In a combo box with the list open, Up and Down move through the list rather than
            // through the combo box's items.
            if (m_nKnd == kKndCmb && (key == Qt::Key_Down || key == Qt::Key_Up) && HndlKey(key, false)) return true;
            if (entr || key == Qt::Key_Escape) return HndlKey(key, false);
        } else if (entr || key == Qt::Key_Escape) {
            RmmbrTxt();
        }
        const int id = m_pBox ? m_pBox->property("ctrlId").toInt() : 0;
        // In the boxes with these two control ids, Enter with the list closed runs the owner's
        // action, and the box never sees it.
        if (entr && (id == CtrlIds::IDC_MN_KWDEDT || id == CtrlIds::IDC_TL_KWDEDT)) {
            if (m_fnEntr) m_fnEntr();
            return true;
        }
        // With the list closed, Enter and Esc keep their ordinary meaning in the box.
        if (entr || key == Qt::Key_Escape) return false;
        // Navigation keys move the list's selection while it is visible; every other key passes
        // through.
        return HndlKey(key, false);
    }
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
