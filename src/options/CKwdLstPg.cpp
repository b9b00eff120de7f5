/*
 * Implements the behaviour the keyword list pages share. The derived page builds its controls and
 * supplies the record hooks (AddRec, DelRec, ShRec, SvCurRec and the rest), and the base turns
 * list clicks, Add, Remove, renames and the context menu into calls on those hooks. m_nShwn
 * remembers which row's record the fields hold, and the add and select paths write the fields back
 * with SvCurRec before showing another record. MkMdfd flags this page and the host page as
 * modified. OnApply saves the shown entry, then the check states, then the record file.
 */
#include "CKwdLstPg.h"

#include "CQvKeywordPage.h"
#include "CSlyOptionsSheet.h"
#include "OptRes.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CIcnMnu.h"
#include "controls/CLblStatic.h"
#include "controls/CRchEdt.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"
#include "res/MsgIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace {
// Built once on first use: four copies of character 0xA3.
const QString& Sep()
{
    static const QString s(4, QChar(0xA3));
    return s;
}
}  // namespace

// Trimming first means blanks and line breaks at either end never turn into separators.
QString CKwdLstPg::CnvKwdTxt(const QString& txt, int dir)
{
    QString t = txt.trimmed();
    if (dir == kToPg) return t.replace(Sep(), QStringLiteral("\n"));
    // CRLF pairs go before lone LFs; otherwise each CRLF would leave a CR before its separator.
    // For example, "a\r\nb\n" trims to "a\r\nb" and becomes "a", the separator, then "b".
    t.replace(QStringLiteral("\r\n"), Sep());
    return t.replace(QLatin1Char('\n'), Sep());
}

QString CKwdLstPg::CutKwdTxt(const QString& txt)
{
    if (txt.size() <= kKwdMx) return txt;
    // Finds the last separator starting at or before index kKwdMx-1. If it runs past the cut, the
    // cut moves to its start. For example, a separator at 6497..6500 gives p+4 = 6501 > 6499, so
    // 6497 characters are kept. A separator ending by 6498 stays whole under the normal cut.
    const qsizetype p = txt.lastIndexOf(Sep(), kKwdMx - 1);
    return txt.left(p >= 0 && p + Sep().size() > kKwdMx ? p : kKwdMx);
}

// Only the first line is compared, trimmed and ignoring case. For example, nme "Java" with txt
// "java\nspring\n" becomes "spring" after the match and returns "Java\nspring". An empty txt
// returns just "Java".
QString CKwdLstPg::PtNmFrst(const QString& nme, const QString& txt)
{
    QString rst = txt;
    while (!rst.isEmpty() && rst.back().isSpace()) rst.chop(1);
    const qsizetype br = rst.indexOf(QLatin1Char('\n'));
    const QString frst = br < 0 ? rst : rst.left(br);
    if (frst.trimmed().compare(nme, Qt::CaseInsensitive) == 0) rst = br < 0 ? QString() : rst.mid(br + 1);
    return rst.isEmpty() ? nme : nme + QLatin1Char('\n') + rst;
}

CKwdLstPg::CKwdLstPg(int dlgId, const QString& ttl, QWidget* prnt) : COptPg(dlgId, ttl, prnt)
{
    // Single-shot and restarted by each OnEdtDn, so the caret move runs once, 50 ms after the last
    // finished rename, from the event loop.
    m_tmrCrt.setSingleShot(true);
    m_tmrCrt.setInterval(kCrtTmrMs);
    connect(&m_tmrCrt, &QTimer::timeout, this, [this] { OnCrtTmr(); });
}

CKwdLstPg::~CKwdLstPg() = default;

void CKwdLstPg::StHstPg(CQvKeywordPage* hst) { m_pHst = hst; }
CQvKeywordPage* CKwdLstPg::HstPg() const { return m_pHst; }
void CKwdLstPg::StOwnrSht(CSlyOptionsSheet* sht) { m_pOwnr = sht; }
CSlyOptionsSheet* CKwdLstPg::OwnrSht() const { return m_pOwnr; }

// Looks up a direct child whose object name is the decimal id; gives null when there is none.
QWidget* CKwdLstPg::Ctl(int id) const { return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly); }

void CKwdLstPg::OnInitDialog()
{
    // The filter goes in after MkCtls so that it covers every control the derived page made, and
    // before IntPg fills the list.
    MkCtls();
    // Every control's mouse and key events pass the page first, as the dialog's own
    // pre-translation saw them.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    IntPg();
}

void CKwdLstPg::BndLst(CEdtLstCtrl* lst, bool chk, QPushButton* add, QPushButton* rmv, QCheckBox* slAll)
{
    m_pLst = lst;
    m_bChk = chk;
    m_pAdd = add;
    m_pRmv = rmv;
    m_pSlAll = slAll;
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(rmv, &QPushButton::clicked, this, [this] { OnRmv(); });
    connect(lst, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        const int row = m_pLst->indexOfTopLevelItem(it);
        // A check toggle is recognised when the click ends on the row of the last left press and
        // that row's state now differs from the state recorded then. m_nPrsRw is reset so a later
        // click cannot reuse a stale press.
        const bool onChk = m_bChk && row >= 0 && row == m_nPrsRw && IsChkdRw(row) != m_bPrsChk;
        m_nPrsRw = -1;
        OnLstClk(row, onChk);
    });
    connect(lst, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { OnLstDblClk(m_pLst->indexOfTopLevelItem(it)); });
    if (slAll) connect(slAll, &QCheckBox::clicked, this, [this] { OnSlAll(); });
}

QCheckBox* CKwdLstPg::AdChk(int id, int x, int y, int lblId, const QString& txt, int lblW)
{
    // With a label id, the text goes to a separate label 12 units to the right, and m_LblBx
    // remembers the pair for OnLblClk. Without one, the box carries its own text and is widened to
    // lblW+12.
    auto* b = AdCtl<QCheckBox>(id, x, y, 10, 10);
    if (lblId != 0) {
        AdLbl(lblId, txt, x + 12, y + 1, lblW, 9, true);
        m_LblBx.insert(lblId, id);
    } else {
        b->setText(txt);
        b->resize(Du().Sz(lblW + 12, 10));
    }
    return b;
}

QPushButton* CKwdLstPg::AdBtn(int id, const QString& txt, int x, int y, int w, int h)
{
    auto* b = AdCtl<QPushButton>(id, x, y, w, h);
    b->setText(txt);
    // Not auto-default, so it never becomes the default button that Enter presses.
    b->setAutoDefault(false);
    return b;
}

void CKwdLstPg::AdLn(int x, int y, int w)
{
    auto* f = AdCtl<QFrame>(0, x, y, w, 1);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
}

void CKwdLstPg::OnLblClk(int id)
{
    const auto it = m_LblBx.constFind(id);
    if (it == m_LblBx.constEnd()) return;
    auto* b = qobject_cast<QAbstractButton*>(Ctl(*it));
    // Unknown label ids are ignored, and a disabled box is left alone. click() emits the box's
    // signals as a user click would.
    if (b && b->isEnabled()) b->click();
}

void CKwdLstPg::FrstTm(const char* key, const std::function<int()>& ld, const std::function<bool()>& sv,
                       const std::function<void()>& clr)
{
    const QString sctn = QString::fromLatin1(kSttngsSctn);
    const QString k = QString::fromLatin1(key);
    // A missing key reads as 1, so the step runs the first time.
    if (GtSttngsInt(sctn, k, 1) == 0) return;
    // ld's result is not used, and clr runs even when sv failed.
    ld();
    const bool ok = sv();
    clr();
    // A rewrite that failed is tried again at the next showing.
    if (ok) StSttngsInt(sctn, k, 0);
}

void CKwdLstPg::FllRws(const std::function<QString(int)>& nm, const std::function<bool(int)>& tckd)
{
    // Signals stay blocked during the rebuild, so clear and the adds do not reach the click and
    // selection handlers. With no records, the controls are disabled and nothing is selected.
    const QSignalBlocker blk(m_pLst);
    m_pLst->clear();
    m_nShwn = -1;
    const int n = RecCnt();
    EnblCtrls(n > 0);
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        const int row = AdRw(nm(i));
        if (m_bChk) m_pLst->topLevelItem(row)->setCheckState(0, tckd(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_pLst->SelItm(0);
    ShRec(0);
}

int CKwdLstPg::AdRw(const QString& nme)
{
    if (m_bChk) return AdChkRw(*m_pLst, nme, true);
    auto* it = new QTreeWidgetItem(m_pLst, {nme});
    // Without check boxes, the user-checkable flag is removed so that no box is drawn.
    it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
    return m_pLst->indexOfTopLevelItem(it);
}

QString CKwdLstPg::RwNm(int row) const { return m_pLst->CllTxt(row, 0).left(kNmMx); }

bool CKwdLstPg::IsChkdRw(int row) const { return IsChkd(*m_pLst, row); }

// True only when m_nShwn indexes both a record and a valid row. After a fill or a removal it is
// -1, so SvCurRec is skipped.
bool CKwdLstPg::IsShwn() const { return m_nShwn >= 0 && m_nShwn < RecCnt() && m_pLst->IsVldItm(m_nShwn); }

void CKwdLstPg::MkMdfd()
{
    StMdfd(true);
    if (m_pHst) m_pHst->StMdfd(true);
}

void CKwdLstPg::OnAdd()
{
    const CTxts& t = Txts();
    QString nme;
    if (!RunNmDlg(QString::fromLatin1(t.addTtl), QString::fromLatin1(t.addKnd), t.nmFl, *m_pLst, nme, -1, GtPrdctNme()))
        return;
    // The shown entry is saved before ClrFlds empties the fields for the new record.
    if (IsShwn()) SvCurRec();
    // The record's name stays empty until the next save takes the row's text.
    AddRec();
    const int row = AdRw(nme.left(kNmMx));
    ClrFlds();
    m_pLst->clearSelection();
    m_pLst->SelItm(row);
    // Marked shown directly, without ShRec, because the new record has nothing to show yet.
    m_nShwn = row;
    // Controls are enabled only for the first record; they were disabled while the list was empty.
    if (RecCnt() == 1) EnblCtrls(true);
    AftAdd(m_pLst->CllTxt(row, 0));
    update();
    MkMdfd();
}

void CKwdLstPg::OnRmv()
{
    const int row = m_pLst->GtSelItm();
    const QString nme = m_pLst->CllTxt(row, 0).trimmed();
    // Needs a selected row with a non-blank name. Only answer 1 in the box goes on.
    if (row < 0 || nme.isEmpty()) return;
    if (GtUtls()->ShYsNoDlg(this, QString::fromLatin1(Txts().rmvQ).arg(nme), GtPrdctNme(), DlgIds::IDI_YESNO, 0) != 1)
        return;
    MkMdfd();
    // An entry shown beside the selected one keeps what was typed into it.
    if (m_nShwn != row && IsShwn()) SvCurRec();
    // The list row goes before its record so that indices stay matched. m_nShwn is reset because
    // the shown record may be gone.
    delete m_pLst->takeTopLevelItem(row);
    DelRec(row);
    m_nShwn = -1;
    AftRmv();
    // Shows the row now at the same index, or the one above when the last was removed. For
    // example, removing index 2 of 3 shows index 1. Removing the only record gives -1, so the
    // fields are cleared and disabled.
    const int nxt = row < RecCnt() ? row : row - 1;
    if (nxt >= 0) {
        ShRec(nxt);
    } else {
        ClrFlds();
        EnblCtrls(false);
    }
    UpdSlAll();
    update();
}

void CKwdLstPg::OnLstDblClk(int row)
{
    if (!m_pLst->IsVldItm(row)) return;
    const CTxts& t = Txts();
    QString nme = m_pLst->CllTxt(row, 0);
    if (RunNmDlg(QString::fromLatin1(t.edtTtl), QString::fromLatin1(t.edtKnd), t.nmFl, *m_pLst, nme, row, GtPrdctNme())) {
        m_pLst->topLevelItem(row)->setText(0, nme.left(kNmMx));
        // Only the row text changes here; AftRnm lets the derived page follow the new name.
        AftRnm(m_pLst->CllTxt(row, 0));
    }
    update();
}

void CKwdLstPg::OnLstClk(int row, bool onChk) { SlRec(row, onChk); }

void CKwdLstPg::SlRec(int row, bool onChk)
{
    // Runs before the validity check, so even a click outside any row marks the page modified.
    MkMdfd();
    if (!m_pLst->IsVldItm(row)) return;
    if (IsShwn()) SvCurRec();
    ShRec(row);
    if (onChk) UpdSlAll();
}

bool CKwdLstPg::TkSlFlg(int CSlyOptionsSheet::*othr, int CSlyOptionsSheet::*mine, int row, bool onChk, bool anyClk)
{
    CSlyOptionsSheet* sht = m_pOwnr;
    // Member pointers pick which two int flags of the sheet are read and set. With no sheet, or
    // with a plain click when anyClk is false, it accepts and changes nothing.
    if (!sht || (!anyClk && !onChk)) return true;
    if (sht->*othr == 1) {
        MsgBx(QMessageBox::Critical, QStringLiteral("Please select a Keyword Set or Job Category."));
        // The refused click leaves the row's check box as it was.
        if (onChk) m_pLst->topLevelItem(row)->setCheckState(0, IsChkdRw(row) ? Qt::Unchecked : Qt::Checked);
        update();
        return false;
    }
    // mine becomes 1 or 0 from the row's new check state.
    if (onChk) sht->*mine = IsChkdRw(row) ? 1 : 0;
    return true;
}

void CKwdLstPg::UpdSlAll()
{
    if (!m_pSlAll || !m_bChk) return;
    int chkd = 0;
    const int n = m_pLst->topLevelItemCount();
    for (int i = 0; i < n; ++i) chkd += IsChkdRw(i) ? 1 : 0;
    // All checked gives a checked, enabled box; none checked gives unchecked and enabled. A mix
    // gives checked but disabled: for example, 2 of 5 sets mxd. With zero rows, chkd == n == 0, so
    // the box shows checked.
    const bool mxd = chkd != 0 && chkd != n;
    m_pSlAll->setChecked(chkd == n || mxd);
    m_pSlAll->setEnabled(!mxd);
}

void CKwdLstPg::OnSlAll()
{
    if (!m_pSlAll) return;
    MkMdfd();
    // Without check boxes the box is forced back to checked. Otherwise the list and every record
    // follow its new state.
    if (!m_bChk) {
        m_pSlAll->setChecked(true);
        return;
    }
    const bool on = m_pSlAll->isChecked();
    StAllChkd(*m_pLst, on);
    for (int i = 0; i < RecCnt(); ++i) StRecTckd(i, on);
}

void CKwdLstPg::OnEdtDn()
{
    QWidget* bx = KwdEdt();
    if (!bx || !IsShwn()) return;
    // The box's first line is replaced by the row's new name through PtNmFrst. The timer then
    // moves the caret to the end.
    StEdtTxt(bx, PtNmFrst(m_pLst->CllTxt(m_nShwn, 0).trimmed(), EdtTxt(bx)));
    m_tmrCrt.start();
}

void CKwdLstPg::OnCrtTmr()
{
    QWidget* bx = KwdEdt();
    // KwdEdt is asked again when the timer fires. Rich and plain text boxes get the caret moved;
    // any other widget only gets focus.
    if (auto* te = qobject_cast<QTextEdit*>(bx)) te->moveCursor(QTextCursor::End);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(bx)) pe->moveCursor(QTextCursor::End);
    if (bx) bx->setFocus();
}

void CKwdLstPg::OnLstNtfy(unsigned msg, int id)
{
    // Only notifications from this page's list are handled. A moved selection shows its record as
    // a click that changed no check box.
    if (!m_pLst || id != m_pLst->m_nNtfyId) return;
    if (msg == MsgIds::WM_LST_EDTDN) {
        OnEdtDn();
    } else if (msg == MsgIds::WM_LST_SELMVD) {
        const int sel = m_pLst->GtSelItm();
        if (m_pLst->IsVldItm(sel)) SlRec(sel, false);
    }
}

void CKwdLstPg::OnCmd(int id)
{
    if (id == kIdMnAdd) OnAdd();
    else if (id == kIdMnRmv) OnRmv();
}

// Claims the whole range 4700..4709, not only the two items the menu adds.
bool CKwdLstPg::OnUpdCmdUI(CCmdUI& ui) { return ui.Id() >= kIdMnAdd && ui.Id() <= kIdMnLst; }

void CKwdLstPg::ShLstMnu(const QPoint& at)
{
    // Built afresh each time. UpdItmsCmdUI passes the items through this page's OnUpdCmdUI before
    // the menu pops up.
    CIcnMnu mnu;
    AdCmdItm(mnu.Mnu(), QStringLiteral("&Add"), kIdMnAdd);
    AdCmdItm(mnu.Mnu(), QStringLiteral("&Remove"), kIdMnRmv);
    mnu.CnvrtToOwnrDrw(mnu.Mnu());
    CIcnMnu::UpdItmsCmdUI(mnu.Mnu(), this);
    mnu.TrckPpMnu(at, this);
}

bool CKwdLstPg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && m_pLst) {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton) {
            // A right press goes first to the focused rich box's own menu. Otherwise the list's
            // menu opens only while the list has focus and at least one row. Both cases consume
            // the press.
            if (CRchEdt* bx = FcsdRchBx()) {
                bx->ShCtxMnu();
                return true;
            }
            if ((o == m_pLst->viewport() || o == m_pLst) && m_pLst->hasFocus() && m_pLst->topLevelItemCount() > 0) {
                ShLstMnu(me->globalPosition().toPoint());
                return true;
            }
        } else if (me->button() == Qt::LeftButton && o == m_pLst->viewport()) {
            // Whether the click changes a check box shows once it is done.
            const QTreeWidgetItem* it = m_pLst->itemAt(me->position().toPoint());
            // Records the pressed row and its check state for the itemClicked handler in BndLst.
            m_nPrsRw = it ? m_pLst->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it)) : -1;
            m_bPrsChk = m_nPrsRw >= 0 && IsChkdRw(m_nPrsRw);
        }
    } else if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
        const QWidget* f = focusWidget();
        // A key press that yields text, inside or under any ChrWdgts widget, marks the page
        // modified.
        for (const QWidget* w : ChrWdgts())
            if (f && w && (f == w || w->isAncestorOf(f))) {
                MkMdfd();
                break;
            }
    }
    // Events not consumed above still pass on to COptPg.
    return COptPg::eventFilter(o, e);
}

void CKwdLstPg::mousePressEvent(QMouseEvent* e)
{
    // A press on the disabled select-all box (which passes it to the page) enables it and
    // applies its state.
    if (e->button() == Qt::LeftButton && m_pSlAll && m_pSlAll->isVisible() && !m_pSlAll->isEnabled() &&
        m_pSlAll->geometry().contains(e->position().toPoint())) {
        m_pSlAll->setEnabled(true);
        // When UpdSlAll disabled the box for a mix, it is checked, so every row becomes checked.
        OnSlAll();
        return;
    }
    COptPg::mousePressEvent(e);
}

bool CKwdLstPg::OnApply()
{
    // An unmodified page writes nothing and accepts.
    if (!IsMd()) return true;
    if (IsShwn()) SvCurRec();
    if (m_bChk)
        for (int i = 0; i < m_pLst->topLevelItemCount() && i < RecCnt(); ++i) StRecTckd(i, IsChkdRw(i));
    if (!SvRecs()) {
        MsgBx(QMessageBox::Critical, OptSvFldMsg(QString::fromLatin1(Txts().flNm)));
        return false;
    }
    // Runs only after a successful save. A failure keeps the page modified and returns false.
    StrRunVals();
    StMdfd(false);
    if (m_pHst) m_pHst->StMdfd(false);
    return true;
}

// Keeps only the kFmtMsk attributes of the selection. ApplyFmt merges them over the whole document
// and leaves other attributes alone.
void CKwdLstPg::TkFmt(const CRchEdt& bx) { m_fmt = bx.GtSelChrFmt(kFmtMsk); }

void CKwdLstPg::ApplyFmt(CRchEdt& bx) const
{
    QTextCursor c(bx.document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(m_fmt);
}

QString CKwdLstPg::EdtTxt(const QWidget* w)
{
    // Any other widget, or null, gives an empty string.
    if (const auto* te = qobject_cast<const QTextEdit*>(w)) return te->toPlainText();
    if (const auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->toPlainText();
    return {};
}

void CKwdLstPg::StEdtTxt(QWidget* w, const QString& txt)
{
    if (auto* te = qobject_cast<QTextEdit*>(w)) te->setPlainText(txt);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->setPlainText(txt);
}

// The text is converted before the cut, so the limit counts each line break as a four-character
// separator.
QString CKwdLstPg::RecTxt(const QWidget* w) { return CutKwdTxt(CnvKwdTxt(EdtTxt(w), kToRec)); }
