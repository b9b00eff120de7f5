// The grid view's commands on rows of the current result set: removal, status and job
// changes, check boxes, mail, opening the resume, the transferred mark and the address, find,
// copy and select all. Each keeps the row table, the record history and the change tracking
// of an open saved set in step.
#include "CTLGridView.h"

#include "CGrdBusSvc.h"
#include "CGrdPrvwSvc.h"
#include "GrdWtCrsr.h"
#include "core/CLogFile.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CGrdRwTbl.h"
#include "platform/PlnMsgBx.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QUrl>

#include <algorithm>

namespace {
// Column indexes shared by the row table (Fld, GtRw, GtClTxt) and the grid control (StVal,
// GtCell), so a row's stored text and its grid cell line up only while both keep the same column
// layout.
constexpr int kRecCol = 0;
constexpr int kChkCol = 2;
constexpr int kStsCol = 9;
constexpr int kJbCol = 20;
constexpr int kPthCol = 37;
constexpr int kEmlCol = 45;
constexpr int kOrgPthCol = 66;
constexpr int kKndCol = 7;
// Value of the kind column (kKndCol) that OpnOrgFle treats as a web address rather than a file.
constexpr int kKndWeb = 32;

// Check-column text for ticked and unticked rows; GtSelRws compares cell text exactly against
// kOne, so any other text, such as " 1", counts as unticked.
const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// Rejected and never-show are matched case-sensitively and delete case-insensitively; any other
// action gives an empty question, which Cnfrm turns into No.
QString Qstn(const QString& act)
{
    if (act == QLatin1String(CTLGridView::kRjctd)) return QStringLiteral("Are you sure you want to Reject selected candidate(s)?");
    if (act == QLatin1String(CTLGridView::kNvrShw))
        return QStringLiteral("Are you sure you do not want Talentra to show selected candidate(s) in future?");
    if (act.compare(QLatin1String(CTLGridView::kDel), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Are you sure you want to Delete selected resume(s) from the Grid?");
    return {};
}

// The two statuses that take a row out of the grid: PrcRecrtStsInGrd branches on them and
// StMdfdInSvdRes forces the removal flag for them.
bool IsRmvSts(const QString& sts)
{
    return sts == QLatin1String(CTLGridView::kRjctd) || sts == QLatin1String(CTLGridView::kNvrShw);
}

// The confirmation of a removal; true for Yes. No question when the user turned them off.
bool Cnfrm(QWidget* ownr, const QString& act)
{
    // A setting of 1 skips the dialog and answers Yes, even for an action Qstn has no question
    // for.
    if (GtDntShwInFtr() == 1) return true;
    const QString q = Qstn(act);
    if (q.isEmpty()) return false;
    CFlgScp mdl(GlblSt::MdlDlgOpnFlg);
    // Only a dialog return of 1 counts as Yes; any other return is No.
    return GtUtls()->ShYsNoDlg(ownr, q, QString::fromLatin1(CTLGridView::kCptn), CTLGridView::kYsNoIcn, 1) == 1;
}

// Endings of files that run code when the desktop opens them.
const QStringList kRunSfxs = {
    QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"),  QStringLiteral("csh"),
    QStringLiteral("zsh"),     QStringLiteral("ksh"),  QStringLiteral("fish"),  QStringLiteral("py"),
    QStringLiteral("pl"),      QStringLiteral("rb"),   QStringLiteral("php"),   QStringLiteral("js"),
    QStringLiteral("jar"),     QStringLiteral("exe"),  QStringLiteral("bat"),   QStringLiteral("cmd"),
    QStringLiteral("com"),     QStringLiteral("msi"),  QStringLiteral("run"),   QStringLiteral("appimage"),
    QStringLiteral("bin"),     QStringLiteral("vbs"),  QStringLiteral("ps1"),   QStringLiteral("command"),
    QStringLiteral("so"),      QStringLiteral("deb"),  QStringLiteral("rpm"),   QStringLiteral("flatpakref"),
};
// Checked with inherits, so a MIME type derived from one of these is refused as well.
const char* const kRunMimes[] = {"application/x-executable",  "application/x-sharedlib", "application/x-shellscript",
                                 "application/x-desktop",     "application/x-ms-dos-executable",
                                 "application/x-msdownload",  "application/x-perl",      "text/x-python",
                                 "application/x-java-archive"};
}  // namespace

// ---- Helpers ----------------------------------------------------------------------------------

QWidget* CTLGridView::BxOwnr()
{
    // Prefers the main-window service's window and falls back to this view's top-level window when
    // the service returns null.
    QWidget* w = MnWnd().GtWnd();
    return w ? w : window();
}

void CTLGridView::ErrBx(const QString& txt)
{
    PlnMsgBx(QMessageBox::Critical, QString::fromLatin1(kCptn), txt, QMessageBox::Ok, BxOwnr());
}

// Returns an empty string when there is no table or the row is out of range, so callers can pass
// -1 or a row that was just removed without checking first.
QString CTLGridView::Fld(int row, int col)
{
    const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
    if (!tbl || row < 0 || row >= tbl->GtRwCnt()) return QString("");
    return tbl->GtClTxt(row, col);
}

// A blank or all-space record cell gives -1 rather than whatever GtIntVal makes of empty text.
// Callers skip -1 or pass it on as "no record".
int CTLGridView::RecNo(int row)
{
    const QString v = Fld(row, kRecCol);
    return v.trimmed().isEmpty() ? -1 : CUtls::GtIntVal(v);
}

// Removes the same index from the table and the grid, so both must still agree on row order before
// the call. It then refreshes the preview's previous and next buttons and lowers the result count
// by one.
void CTLGridView::RmvRw(CGrdRwTbl& tbl, int row)
{
    // The row table frees the row's keyword-search data with the row.
    tbl.DelRw(row);
    m_grd->DelRw(row);
    Prvw().UpdPrvNxtBtns();
    DecGrdResCnt();
}

bool CTLGridView::IsPlnEmlAddr(const QString& addr)
{
    if (addr.count(QLatin1Char('@')) != 1 || addr.startsWith(QLatin1Char('@')) || addr.endsWith(QLatin1Char('@')))
        return false;
    static const QString kBad = QStringLiteral(",;:<>()[]\\\"?&%/'`|");
    for (const QChar c : addr)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            kBad.contains(c))
            return false;
    return true;
}

// Accepts only an existing regular file without execute permission whose own suffix and resolved
// target's suffix are both outside kRunSfxs. For example, a link named cv.pdf that points at
// run.sh fails on the target's suffix.
bool CTLGridView::IsSfFlToOpn(const QString& pth)
{
    const QFileInfo fi(pth);
    if (!fi.exists() || !fi.isFile() || fi.isExecutable()) return false;
    const QFileInfo trgt(fi.canonicalFilePath());
    for (const QFileInfo& f : {fi, trgt})
        if (kRunSfxs.contains(f.suffix(), Qt::CaseInsensitive)) return false;
    // The MIME type is taken from the canonical target, so a link's own name does not decide it.
    const QMimeType mt = QMimeDatabase().mimeTypeForFile(trgt);
    for (const char* m : kRunMimes)
        if (mt.inherits(QString::fromLatin1(m))) return false;
    return true;
}

// ---- Removal ------------------------------------------------------------------------------------

int CTLGridView::RejRNvrShwSelRms(const QString& act)
{
    // Sets the rejected or never-show status on each row from GtSelRws, or deletes it: ticked rows
    // first, highlighted rows when none are ticked. One confirmation covers all of them. Returns
    // -1 without a table, 0 for an empty grid, and 1 otherwise, including when the user declines.
    const CGrdWtCrsr wt;
    return RunGrd("RejRNvrShwSelRms", 0, [&] {
        CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- RejRNvrShwSelRms -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        if (tbl->GtRwCnt() <= 0) return 0;
        QList<int> rws;
        // The rows are read before the question, so the rows acted on are the ones picked when the
        // command came.
        GtSelRws(rws);
        const QString a = act.trimmed();
        const bool del = a.compare(QLatin1String(kDel), Qt::CaseInsensitive) == 0;
        if (!Cnfrm(BxOwnr(), a)) {
            WrtLg(QStringLiteral(" -- RejRNvrShwSelRms -- User Clicked on NO -- To reject multiple resume -- "));
            // Declining returns 1 and leaves rows, ticks and highlight as they were.
            return 1;
        }
        // The highlight is cleared before any row goes, so the grid keeps no selection on indexes
        // that disappear.
        if (!rws.isEmpty()) m_grd->ClrSel();
        // Highlighted rows come in the order they were picked: from the last row up, so that a
        // removal never moves a row still to come.
        std::sort(rws.begin(), rws.end());
        // Duplicates are dropped because removing the same index twice would also take the row
        // that slid into its place.
        rws.erase(std::unique(rws.begin(), rws.end()), rws.end());
        // Painting stays off for the whole loop and is turned back on only after the last removal.
        m_grd->StPntMd(0);
        for (auto it = rws.crbegin(); it != rws.crend(); ++it) {
            const int row = *it;
            if (row < 0 || row >= tbl->GtRwCnt()) continue;
            // For reject and never-show, the status is written to the grid and the store before
            // the row goes; delete skips this.
            if (!del) {
                m_grd->StVal(row, kStsCol, a);
                Bus().UpdRecrtStsInTlDb(row);
            }
            const int rec = RecNo(row);
            // The history entry is written before RmvRw because after removal Fld on this index
            // would read the next row. Flag 1 marks the record as removed.
            if (rec >= 0) Bus().StMdfdRecInfo(rec, row, Fld(row, kPthCol), 1);
            RmvRw(*tbl, row);
        }
        m_grd->StPntMd(1);
        // The grid's row count is reset once, from the table, after all deletions.
        m_grd->StNumRws(tbl->GtRwCnt(), 1);
        // With 0 the first branch cannot fire, so only the current-row clamp, the redraw and the
        // preview update apply.
        AdjRwSelNShwNxtRsm(0);
        const int cur = m_grd->GtCurRw();
        if (cur >= 0) m_grd->SelRng(m_grd->GtCurCol(), cur, m_grd->GtCurCol(), cur);
        // Set from the table, so the count ends equal to the rows left, whatever the per-row
        // decrements produced.
        GlblSt::GrdResCnt = tbl->GtRwCnt();
        // The counter is blanked here and refilled by UpdSelSts at the end.
        Bus().UpdPrcFleCntr(QString());
        if (IsSvdSrchResOpn()) Bus().StSvdResMdfdFlg(1);
        UpdSelSts();
        return 1;
    });
}

// n is a row count: when it equals the table's count and is at least 1, the last row is
// highlighted. For example n = 5 with 5 rows highlights row 4. The preview then shows whatever row
// is current.
void CTLGridView::AdjRwSelNShwNxtRsm(int n)
{
    RunGrdVoid("AdjRwSelNShwNxtRsm", [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- AdjRwSelNShwNxtRsm -- Could Not get Grid db Pointer -- "));
            return;
        }
        const int cnt = tbl->GtRwCnt();
        if (n == cnt && n - 1 >= 0) m_grd->SelRng(m_grd->GtCurCol(), n - 1, m_grd->GtCurCol(), n - 1);
        // The current row stays on a row that still exists.
        if (m_grd->GtCurRw() >= cnt && cnt > 0) m_grd->GotoRw(cnt - 1);
        m_grd->RdrwAll();
        Prvw().ShNxtResmInPrevw(m_grd->GtCurRw());
    });
}

// ---- Status and job category ------------------------------------------------------------------

int CTLGridView::PrcRecrtStsInGrd(int row, const QString& sts, bool* aplyd)
{
    // Cleared first so that it stays false on every early return and on an exception inside
    // RunGrd.
    if (aplyd) *aplyd = false;
    return RunGrd("PrcRecrtStsInGrd", 0, [&] {
        CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- PrcRecrtStsInGrd -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        const QString s = sts.trimmed();
        // An out-of-range row returns 1 with nothing changed and aplyd false.
        if (row < 0 || row >= tbl->GtRwCnt()) return 1;
        // The edit-list entry is not a status: it opens the options sheet with OptShwChc 0, sets
        // no value and leaves aplyd false.
        if (s == QLatin1String(kEdtLst)) {
            GlblSt::OptShwChc = 0;
            return LnchTlOptsEdtLst();
        }
        if (IsRmvSts(s)) {
            // A declined removal returns 1 with the row untouched and aplyd false, so ChsRwStsRJb
            // leaves the use counts alone.
            if (!Cnfrm(BxOwnr(), s)) return 1;
            m_grd->StVal(row, kStsCol, s);
            // The change is tracked and stored before RmvRw, since StMdfdInSvdRes reads the row's
            // record number and path.
            StMdfdInSvdRes(row, s, 0);
            Bus().UpdRecrtStsInTlDb(row);
            m_grd->StPntMd(0);
            RmvRw(*tbl, row);
            m_grd->StPntMd(1);
            if (aplyd) *aplyd = true;
            Bus().UpdPrcFleCntr(QString());
            const int cnt = tbl->GtRwCnt();
            // When the removed row was the last, the cursor moves to the new last row. For
            // example, with 3 rows, removing row 2 leaves 2 rows and goes to row 1.
            if (row >= cnt && row - 1 >= 0) {
                m_grd->GotoRw(row - 1);
                m_grd->SelRng(m_grd->GtCurCol(), row - 1, m_grd->GtCurCol(), row - 1);
            }
            m_grd->RdrwAll();
            Prvw().ShNxtResmInPrevw(m_grd->GtCurRw());
            UpdSelSts();
            setFocus();
            return 1;
        }
        // Any other status keeps the row; the store and the current resume's user fields take the
        // new value.
        m_grd->StVal(row, kStsCol, s);
        StMdfdInSvdRes(row, s, 0);
        Bus().UpdRecrtStsInTlDb(row);
        Bus().UpdCurRsmUsrFlds(row);
        if (aplyd) *aplyd = true;
        return 1;
    });
}

// Same shape as PrcRecrtStsInGrd for the job column, without the removal branch; its edit-list
// entry uses OptShwChc 1.
int CTLGridView::PrcJbCtgStsInGrd(int row, const QString& job, bool* aplyd)
{
    if (aplyd) *aplyd = false;
    return RunGrd("PrcJbCtgStsInGrd", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- PrcJbCtgStsInGrd -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        const QString j = job.trimmed();
        if (row < 0 || row >= tbl->GtRwCnt()) return 1;
        if (j == QLatin1String(kEdtLst)) {
            GlblSt::OptShwChc = 1;
            return LnchTlOptsEdtLst();
        }
        m_grd->StVal(row, kJbCol, j);
        // An empty status keeps the history flag at 0, since a job change never removes a row.
        StMdfdInSvdRes(row, QString(), 0);
        Bus().UpdRecrtStsInTlDb(row);
        Bus().UpdCurRsmUsrFlds(row);
        if (aplyd) *aplyd = true;
        return 1;
    });
}

int CTLGridView::ChsRwStsRJb(int row, int col, const QString& chc)
{
    // Columns other than status and job are ignored and return 1.
    if (col != kStsCol && col != kJbCol) return 1;
    // The old value is read before the change, because a removal status takes the row away.
    const QString old = Fld(row, col).trimmed();
    const QString edtLst = QString::fromLatin1(kEdtLst);
    CGrdBusSvc& bus = Bus();
    bool aplyd = false;
    // The change tracking (by the row commands) and the use counts follow only a change that
    // was made: not a declined removal, not the list editor.
    if (col == kStsCol) {
        const int r = PrcRecrtStsInGrd(row, chc, &aplyd);
        if (aplyd) {
            // Changing a status from A to B lowers A's use count and raises B's. An empty old
            // value or the edit-list entry is never lowered, and the placeholder kSelSts is never
            // counted.
            if (!old.isEmpty() && old != edtLst) bus.DecRcrtStsUse(old);
            if (chc != edtLst && chc != QLatin1String(kSelSts)) bus.IncRcrtStsUse(chc);
        }
        return r;
    }
    const int r = PrcJbCtgStsInGrd(row, chc, &aplyd);
    if (aplyd) {
        if (!old.isEmpty() && old != edtLst) bus.DecJbCtgUse(old);
        if (chc != edtLst && chc != QLatin1String(kSelJb)) bus.IncJbCtgUse(chc);
    }
    return r;
}

// Returns 1 even when the sheet cannot be shown (a negative RunOptSht result is only logged), and
// 0 only when an exception escapes.
int CTLGridView::LnchTlOptsEdtLst()
{
    try {
        CFlgScp mdl(GlblSt::MdlDlgOpnFlg);
        if (Bus().RunOptSht(0, QStringLiteral("Talentra - Setup Keywords"), this) < 0)
            WrtLg(QStringLiteral(" -- LnchTlOptsEdtLst -- No options sheet -- "));
        return 1;
    } catch (...) {
        WrtLg(QStringLiteral(" -- LnchTlOptsEdtLst -- Exception Raised -- "));
        return 0;
    }
}

// Does nothing unless a saved search result is open; removal statuses force the flag to 1 whatever
// the caller passed.
void CTLGridView::StMdfdInSvdRes(int row, const QString& sts, int flg)
{
    if (!IsSvdSrchResOpn()) return;
    if (IsRmvSts(sts.trimmed())) flg = 1;
    Bus().StSvdResMdfdFlg(1);
    // The record of the row that changed (the current row may be another).
    Bus().StMdfdRecInfo(RecNo(row), row, Fld(row, kPthCol), flg);
}

// ---- Rows to act on and the selection count ----------------------------------------------------

int CTLGridView::GtSelRws(QList<int>& rows)
{
    return RunGrd("GtSelRws", 0, [&] {
        // The caller's list is cleared first, so it holds only this call's rows, and holds none
        // when -1 is returned without a table.
        rows.clear();
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) return -1;
        // The table counts its ticked rows: without any, no row is read.
        const int chkd = tbl->GtChkdRwCnt();
        if (chkd > 0) {
            const int n = tbl->GtRwCnt();
            // The scan stops once all ticked rows are found. For example, with 3 ticks among 1000
            // rows and the last tick on row 10, only rows 0 to 10 are read.
            for (int r = 0; r < n && rows.size() < chkd; ++r)
                if (tbl->GtClTxt(r, kChkCol) == kOne) rows.append(r);
        }
        // Ticked rows take precedence; the grid's highlighted rows are used only when nothing is
        // ticked.
        if (!rows.isEmpty()) return 1;
        m_grd->RdrwAll();
        m_grd->GtSeltRws(rows);
        return 1;
    });
}

void CTLGridView::UpdSelSts()
{
    RunGrdVoid("UpdSelSts", [&] {
        // Every click lands here: ticked rows are counted by the table, never looked for.
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        qsizetype n = tbl ? tbl->GtChkdRwCnt() : 0;
        if (n <= 0) {
            QList<int> rws;
            GtSelRws(rws);
            n = rws.size();
        }
        QString txt;
        // For example, 3 ticked rows show "(3 Selected)". With nothing ticked or highlighted, the
        // current row is counted as one whenever the store has records.
        if (n > 0) txt = QStringLiteral("(%1 Selected)").arg(n);
        else txt = Bus().GtCurrGridDbRecCnt() > 0 ? QStringLiteral("(1 Selected)") : QStringLiteral("(0 Selected)");
        Bus().UpdPrcFleCntr(txt);
    });
}

// ---- Check boxes ------------------------------------------------------------------------------

void CTLGridView::UnChkAllRws(int chk)
{
    // Writes "1" to every row's check cell when chk is 1 and "0" otherwise, logging each row in
    // the history with flag 0. Rows that GtRw cannot read, or that are shorter than the path
    // column, are skipped.
    RunGrdVoid("UnChkAllRws", [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) return;
        const int n = tbl->GtRwCnt();
        if (IsSvdSrchResOpn() && n > 0) Bus().StSvdResMdfdFlg(1);
        const QString v = chk == 1 ? kOne : kZero;
        for (int i = 0; i < n; ++i) {
            QStringList f;
            if (tbl->GtRw(i, f) != 1 || f.size() <= kPthCol) continue;
            Bus().StMdfdRecInfo(f.at(kRecCol).trimmed().isEmpty() ? -1 : CUtls::GtIntVal(f.at(kRecCol)), i,
                                f.at(kPthCol), 0);
            // Only cells that differ are written.
            if (f.at(kChkCol) != v) m_grd->StVal(i, kChkCol, v);
        }
        const int cur = m_grd->GtCurRw();
        // The preview learns the new check state through a posted message, and only when a current
        // row exists.
        if (cur >= 0 && cur < n) PostMsg(Prvw().GtWnd(), MsgIds::WM_TL_CHKSTS, 0, chk == 1 ? 1 : 0);
        m_grd->RdrwAll();
        UpdSelSts();
    });
}

void CTLGridView::ChkRUnChkSelRws(int chk)
{
    // Unlike GtSelRws, this acts on highlighted rows only and ignores ticks; with nothing
    // highlighted it does nothing.
    RunGrdVoid("ChkRUnChkSelRws", [&] {
        QList<int> rws;
        if (m_grd->GtSeltRws(rws) <= 0) return;
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) return;
        if (IsSvdSrchResOpn()) Bus().StSvdResMdfdFlg(1);
        const QString v = chk == 1 ? kOne : kZero;
        for (const int r : rws) {
            if (r < 0 || r >= tbl->GtRwCnt()) continue;
            Bus().StMdfdRecInfo(RecNo(r), r, Fld(r, kPthCol), 0);
            m_grd->StVal(r, kChkCol, v);
        }
        const int cur = m_grd->GtCurRw();
        if (cur >= 0 && cur < tbl->GtRwCnt()) PostMsg(Prvw().GtWnd(), MsgIds::WM_TL_CHKSTS, 0, chk == 1 ? 1 : 0);
        m_grd->RdrwAll();
        UpdSelSts();
    });
}

// An empty val reads the grid cell's current bool and writes it back as "1" or "0". Any value
// other than "1" after trimming is stored as "0". The selection count is refreshed even when the
// row is out of range.
int CTLGridView::UpdSelChkBxInGrdDb(int row, const QString& val)
{
    return RunGrd("UpdSelChkBxInGrdDb", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) return -1;
        if (row >= 0 && row < tbl->GtRwCnt()) {
            StMdfdInSvdRes(row, QString(), 0);
            QString v = val;
            if (v.isEmpty()) {
                CGrdCell cell;
                m_grd->GtCellIndrct(kChkCol, row, cell);
                v = cell.GtBool() ? kOne : kZero;
            }
            m_grd->StVal(row, kChkCol, v.trimmed() == kOne ? kOne : kZero);
        }
        UpdSelSts();
        return 1;
    });
}

void CTLGridView::ChkCurRsm(int chk)
{
    RunGrdVoid("ChkCurRsm", [&] {
        // With no current row, -1 fails the range check inside, and only the count and the redraw
        // happen.
        UpdSelChkBxInGrdDb(m_grd->GtCurRw(), chk == 1 ? kOne : kZero);
        m_grd->RdrwAll();
    });
}

void CTLGridView::StChkBxInGrd(int row, int chk)
{
    // Sets only the grid cell's bool, not the table text or the history, and checks the range
    // against the grid's own row count.
    if (row < 0 || row >= m_grd->GtNumRws()) return;
    CGrdCell cell;
    m_grd->GtCell(kChkCol, row, cell);
    cell.StBool(chk == 1);
    m_grd->StCell(kChkCol, row, cell);
}

// ---- Transfer mark and address ----------------------------------------------------------------

int CTLGridView::StTranStsBmp(int row, const QString& t48, const QString& t59)
{
    // Marks the row transferred: the bitmap and "1" go in column 1, the given texts in columns 48
    // and 59, and the tick is cleared in both the text and the cell. Saved-result tracking is not
    // touched.
    return RunGrd("StTranStsBmp", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- StTranStsBmp -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        if (row < 0 || row >= tbl->GtRwCnt()) return 1;
        m_grd->QckStBmp(1, row, m_grd->GtBmp(CGrdCtl::kBmpTrn));
        m_grd->StVal(row, 1, kOne);
        m_grd->StVal(row, 48, t48);
        m_grd->StVal(row, 59, t59);
        m_grd->StVal(row, kChkCol, kZero);
        // The store is updated only after all values are written, so it receives them together.
        Bus().UpdRecrtStsInTlDb(row);
        StChkBxInGrd(row, 0);
        m_grd->RdrwRw(row);
        return 1;
    });
}

int CTLGridView::UpdVrfdAddrInGrd(int row, const QString& a1, const QString& a2, const QString& cty,
                                  const QString& st, const QString& zip)
{
    // Writes columns 22, 23, 13, 14 and 15 with QckStTxt and redraws just this row. Neither the
    // store nor the change tracking is updated here.
    if (row < 0 || row >= m_grd->GtNumRws()) return 1;
    m_grd->QckStTxt(22, row, a1);
    m_grd->QckStTxt(23, row, a2);
    m_grd->QckStTxt(13, row, cty);
    m_grd->QckStTxt(14, row, st);
    m_grd->QckStTxt(15, row, zip);
    m_grd->RdrwRw(row);
    return 1;
}

// ---- Mail and files ---------------------------------------------------------------------------

int CTLGridView::SndMl2Cand(int row)
{
    // A valid address goes out through SndRptAsEmal2 with empty second and third arguments and
    // placeholder body text; an empty or rejected address shows kNoEmlMsg instead.
    return RunGrd("SndMl2Cand", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- SndMl2Cand -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        if (row < 0 || row >= tbl->GtRwCnt()) return 1;
        const QString to = Fld(row, kEmlCol).trimmed();
        // Only one plain address reaches the mail program: no second recipient, header or
        // option can ride along in the field.
        if (!to.isEmpty() && IsPlnEmlAddr(to))
            Bus().SndRptAsEmal2(to, QString(), QString(), QStringLiteral("<Type the Content here>"));
        else
            ErrBx(QString::fromLatin1(kNoEmlMsg));
        return 1;
    });
}

// Sends to the bug-report address even without a table or a valid row; in that case the path
// argument is empty.
int CTLGridView::RptAsBg(int row)
{
    return RunGrd("RptAsBg", 0, [&] {
        QString pth;
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) WrtLg(QStringLiteral(" -- RptAsBg -- Could Not get Grid db Pointer -- "));
        else if (row >= 0 && row < tbl->GtRwCnt()) pth = Fld(row, kPthCol);
        Bus().SndRptAsEmal2(GtRprtBgEmlId(), pth, QStringLiteral("Talentra Pro v5.0 - Report as Bug"),
                            QStringLiteral("Please provide the following information \n\nName : \n\nContact phone # : "
                                           "\n\nA brief description of problem: \n\n"
                                           "------------------------------------------- "));
        return 1;
    });
}

int CTLGridView::OpnOrgFle(int row)
{
    return RunGrd("OpnOrgFle", 0, [&] {
        const CGrdRwTbl* tbl = Bus().GtTLGrdDBPtr();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- OpnOrgFle -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        // The original-path column is preferred, falling back to the path column.
        QString pth = Fld(row, kOrgPthCol);
        if (pth.isEmpty()) pth = Fld(row, kPthCol);
        const int knd = CUtls::GtIntVal(Fld(row, kKndCol));
        if (pth.isEmpty()) return 0;
        // The existence check and the preview update are skipped when PpdGrdFlg is 1.
        if (GlblSt::PpdGrdFlg != 1) {
            if (!QFileInfo::exists(pth)) {
                ErrBx(QString::fromLatin1(kMvdMsg).arg(pth));
                return 0;
            }
            if (GtLstSvdVw() == 3 && (knd == 2 || knd == 4)) Prvw().ShEmptRes(6, pth, 0);
        }
        pth = pth.trimmed();
        // A path of only spaces ends here with 1 and nothing opened.
        if (pth.isEmpty()) return 1;
        // Only a web-kind row holding a valid http or https URL in strict mode is opened as a URL.
        // Any other value, such as a non-web scheme, falls through to the file check as a local
        // path.
        if (knd == kKndWeb) {
            const QUrl u(pth, QUrl::StrictMode);
            const QString sch = u.scheme().toLower();
            if (u.isValid() && (sch == QLatin1String("http") || sch == QLatin1String("https"))) {
                m_svcs.opnUrl(u);
                return 1;
            }
        }
        // Anything else opens only as a document: never a program, script or desktop entry.
        if (!IsSfFlToOpn(pth)) {
            WrtLg(QStringLiteral(" -- OpnOrgFle -- Refused to open -- ") + pth);
            return 0;
        }
        m_svcs.opnUrl(QUrl::fromLocalFile(QFileInfo(pth).absoluteFilePath()));
        return 1;
    });
}

// ---- Find, copy, select all -------------------------------------------------------------------

void CTLGridView::ShFndInGrdDlg()
{
    // After the dialog, row-selection mode is turned off, the highlight shrinks to the current
    // cell and WhlRwFlg is set to 1.
    m_grd->StFndAllCols(1);
    m_grd->StrtFndTmr();
    m_grd->ShFndDlg();
    m_grd->StRwSelMd(0);
    const int cur = m_grd->GtCurRw();
    m_grd->ClrSel();
    if (cur >= 0) m_grd->SelRng(m_grd->GtCurCol(), cur, m_grd->GtCurCol(), cur);
    GlblSt::WhlRwFlg = 1;
    UpdSelSts();
}

int CTLGridView::CpyGrdSel()
{
    m_grd->CpySel();
    RstGrdSel();
    // The copy leaves the current row alone highlighted: the status bar counts it so.
    UpdSelSts();
    return 1;
}

void CTLGridView::RstGrdSel()
{
    // The highlight is cleared before the current cell is re-selected, and focus returns to the
    // grid.
    m_grd->ClrSel();
    const int cur = m_grd->GtCurRw();
    if (cur >= 0) m_grd->SelRng(m_grd->GtCurCol(), cur, m_grd->GtCurCol(), cur);
    m_grd->setFocus();
}

int CTLGridView::SelAllGrdCels()
{
    // An empty grid returns 1 before SelRng could receive -1 as its last row and column.
    if (m_grd->GtNumRws() <= 0) return 1;
    m_grd->SelRng(0, 0, m_grd->GtNumCols() - 1, m_grd->GtNumRws() - 1);
    m_grd->RdrwAll();
    // The status bar counts what is now highlighted.
    UpdSelSts();
    return 1;
}

void CTLGridView::CnclEdt()
{
    if (m_grd->IsEdtng()) m_grd->EdtFnsh(QString(), 1, 0, 0, 0);
    // Cleared even when no editor was open; the view's PreTrnsltKey handles Delete and copy only
    // while this flag is 0.
    GlblSt::EdtOpnFlg = 0;
}
