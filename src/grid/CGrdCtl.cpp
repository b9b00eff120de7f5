/*
 * Fills and decorates the result grid's cells on demand from the current row table, and keeps the
 * grid's own state beside it: headings, bitmaps, text-size presets, user-column names and the
 * visited mark. Every cell read and write goes through GtTbl, which is fetched from the view's bus
 * on each call, and through the decoded-row cache m_cch; with a null table, reads give 0 or -1.
 * NfySetup builds the columns and headings, and LdGrdBmps then loads the pixmaps and sets the
 * heading bitmaps again. NfyGetCell relies on AddRwInGrd having set m_vstd for the row it has just
 * filled. Visited marking works two ways: a single-shot timer keyed by record number marks the row
 * the user stays on, and transferred rows found while painting are queued and written after the
 * paint.
 */
#include "CGrdCtl.h"

#include "CGrdBusSvc.h"
#include "CGrdEdit.h"
#include "CGrdPrvwSvc.h"
#include "CTLGridView.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "stores/CGrdRwTbl.h"

#include <QCursor>
#include <QMetaObject>
#include <array>

// Makes the grid resource bundle available; LdGrdBmps calls it before reading the :/grid/bmp
// pixmaps so that those paths resolve.
static void InitGrdRsrcs() { Q_INIT_RESOURCE(grid); }

// Placeholder heading of an unmapped user column; LdUsrClmnHdngs and StUsrClmnHdngs leave headings
// equal to it out of m_usdFlds.
const QString CGrdCtl::kUnmpd = QStringLiteral("-Click Here To Map-");

namespace {

// Initial heading text indexed by column (kNumCols entries): columns 0-7 show bitmaps or nothing,
// and columns 28-35 stay unmapped until NfySetup finds a caption for them.
const std::array<const char*, CGrdCtl::kNumCols> kHdgs = {
    "", "", "", "", "", "", "", "", "%", "Status", "First Name", "Last Name", "Email", "City", "State", "Zip",
    "Phone", "Exp.(Yrs)", "Resume Age", "Modified Date", "Job Category", "Keywords", "Address1", "Address2",
    "Country", "Phone1", "Fax", "Link", "-Click Here To Map-", "-Click Here To Map-", "-Click Here To Map-",
    "-Click Here To Map-", "-Click Here To Map-", "-Click Here To Map-", "-Click Here To Map-",
    "-Click Here To Map-"};

// Heading bitmaps of columns 1-7.
const std::array<int, 7> kHdgBmps = {CGrdCtl::kBmpHdg1, CGrdCtl::kBmpHdg2, CGrdCtl::kBmpHdg3, CGrdCtl::kBmpHdg4,
                                     CGrdCtl::kBmpHdg5, CGrdCtl::kBmpHdg6, CGrdCtl::kBmpHdg7};

// Hints of columns 1-8, read at index col - 1 by NfyGetHint.
const std::array<const char*, 8> kHnts = {"Resume Transferred Status", "Check Resume", "Comments exists or not",
                                          "Resume visited or not", "Preferred City State", "Hot Resume(s)",
                                          "Resume Filetype", "Resume Relevance Percentage"};

// Text-size presets: widths of the listed columns, default width, font height and weight.
struct CTxtSzPrst {
    std::array<int, 5> wdths;
};
// One column's width for each of the five presets; preset p reads wdth[p - 1], so preset 3 gives
// column 12 a width of 140.
struct CTxtSzCol {
    int col;
    std::array<int, 5> wdth;
};
const std::array<CTxtSzCol, 14> kPrstCols = {{
    {9, {120, 110, 100, 95, 92}},    {10, {90, 90, 70, 70, 60}},     {11, {90, 90, 70, 70, 62}},
    {12, {170, 160, 140, 120, 112}}, {13, {110, 100, 90, 70, 60}},   {15, {90, 90, 70, 70, 60}},
    {16, {110, 110, 90, 80, 75}},    {18, {90, 80, 70, 70, 65}},     {19, {90, 80, 75, 75, 75}},
    {20, {140, 130, 120, 90, 80}},   {21, {170, 160, 150, 120, 110}}, {22, {170, 160, 150, 120, 110}},
    {23, {170, 160, 150, 120, 110}}, {27, {170, 160, 150, 120, 110}},
}};
const std::array<int, 5> kPrstDfltWdth = {120, 110, 100, 60, 40};
const std::array<int, 5> kPrstFntHght = {16, 15, 14, 13, 12};
const std::array<int, 5> kPrstFntWght = {14, 13, 12, 11, 10};

// Fixed head of the Status drop list, one choice per line; AddRwInGrd appends the user's statuses
// and an Edit List... entry, and shows the first line when the field is blank.
const QString kStsLbl = QStringLiteral(
    "<Select Status>\nInterested\nRejected - Remove from grid\nNever Show - Remove from grid permanently\n");

// Grid font face from the stored style, Tahoma when none is stored.
QString GrdFntFc()
{
    const QString fc = GtGrdFntStyl();
    return fc.isEmpty() ? QStringLiteral("Tahoma") : fc;
}

// Field flag test: true only when the field's integer value is 1.
bool IsOne(const QString& v) { return CUtls::GtIntVal(v) == 1; }

}  // namespace

// The visited timer fires once, kVstMs (10 s) after it starts; the find timer repeats every
// kFndTmrMs (100 ms) until OnFndTmr stops it.
CGrdCtl::CGrdCtl(CTLGridView& vw) : CGrdWnd(&vw), m_vw(vw)
{
    m_vstTmr.setSingleShot(true);
    m_vstTmr.setInterval(kVstMs);
    connect(&m_vstTmr, &QTimer::timeout, this, [this] { OnVstTmr(); });
    m_fndTmr.setInterval(kFndTmrMs);
    connect(&m_fndTmr, &QTimer::timeout, this, [this] { OnFndTmr(); });
}

CGrdCtl::~CGrdCtl() = default;

// Asked of the view's bus on every call, so it follows a switched result set; every caller must
// handle null.
CGrdRwTbl* CGrdCtl::GtTbl() const { return m_vw.Bus().GtTLGrdDBPtr(); }

// Returns 0 without a table, else the cache's answer; callers use the row only when the answer is
// 1.
int CGrdCtl::GtCchRw(int row, QStringList& vals)
{
    const CGrdRwTbl* tbl = GtTbl();
    if (!tbl) return 0;
    return m_cch.GtRw(*tbl, row, vals);
}

int CGrdCtl::StVal(int row, int col, const QString& val)
{
    CGrdRwTbl* tbl = GtTbl();
    if (!tbl) return 0;
    return m_cch.StVal(*tbl, row, col, val);
}

// ---- Setup ------------------------------------------------------------------------------------

void CGrdCtl::NfySetup()
{
    m_blkPn = QPen(Qt::black, 1, Qt::SolidLine);
    m_whtPn = QPen(Qt::white, 1, Qt::SolidLine);

    // The default cell is read, given the highlight colours and the black border, and written
    // back, so these become the defaults for cells.
    CGrdCell dflt;
    GtGrdDefCell(dflt);
    dflt.StHlBkClr(kHlBkClr);
    dflt.StHlTxtClr(0x000000);
    dflt.StBrdrPn(m_blkPn);
    StGrdDefCell(dflt);
    m_inactHl = 0;

    // Default font index (height 13, weight 11); the StGrdTxtSz call at the end replaces it when
    // the stored preset is 1 to 5.
    m_grdFnt = AdFnt(13, 11, GrdFntFc());
    StDefFnt(m_grdFnt);
    // Registers the arrow cell type; NfyThLClk puts its id on the heading of the sorted column.
    m_arrTypId = AdCellTyp(&m_arrTyp);

    StTopHdgNumRws(1);
    StDefColWdth(100);
    StMltSel(1);
    StDrgDrp(1);
    StUseHnts(1);

    // Column -1, row -1 is the corner cell above the row numbers.
    QckStTxt(-1, -1, QStringLiteral("#"));
    QckStAlgn(-1, -1, 1);
    QckStBkClr(-1, -1, kHdgBkClr);

    StDefRwHght(16);
    StNumCols(kNumCols, 0);
    StNumRws(0, 0);
    // The used-name set is rebuilt from scratch while the headings below are filled.
    m_usdFlds.clear();
    for (int c = 0; c < kNumCols; ++c) {
        QString hdg = QString::fromLatin1(kHdgs[std::size_t(c)]);
        // A user column takes its caption from the bus only when RsrvUsrFldNm accepts it; a
        // caption already taken by an earlier column leaves this one unmapped.
        if (c >= kFrstUsrCol && hdg == kUnmpd) {
            QString cptn;
            int tg = 0;
            m_vw.Bus().GtFldUiSts(c, cptn, tg);
            hdg = (!cptn.isEmpty() && RsrvUsrFldNm(c, cptn) == 0) ? cptn : kUnmpd;
        }
        QckStTxt(c, -1, hdg);
        // GtBmp is null until LdGrdBmps has loaded the pixmaps, which is why LdGrdBmps sets these
        // bitmaps again.
        if (c >= 1 && c <= 7) QckStBmp(c, -1, GtBmp(kHdgBmps[std::size_t(c - 1)]));
        QckStFnt(c, -1, m_grdFnt);
        QckStBkClr(c, -1, kHdgBkClr);
        QckStAlgn(c, -1, 1);
    }
    StDefRwHght(18);
    StTxtOvrflw(0);
    StColDrgMv(0);
    StRwSelMd(1);
    StGrdTxtSz(GtGrdTxtSz());
    // In-place edits are limited to kEdtLmt (240) characters when the edit part is a CGrdEdit.
    if (auto* ed = dynamic_cast<CGrdEdit*>(GtPrt(CGrdPrtKnd::Edt))) ed->StMaxLen(kEdtLmt);
}

void CGrdCtl::LdGrdBmps()
{
    InitGrdRsrcs();
    // kBmpHdg4 is not listed but shares id 253 with kBmpNtVstd, so the heading bitmap of column 4
    // is loaded as well.
    for (const int id : {kBmpWrd, kBmpWeb, kBmpWebFfx, kBmpEml, kBmpTxt, kBmpPrfLoc, kBmpHot, kBmpTrn, kBmpNtVstd,
                         kBmpCmnt, kBmpHdg1, kBmpHdg2, kBmpHdg6, kBmpHdg7, kBmpHdg5, kBmpHdg3}) {
        QPixmap pm(QStringLiteral(":/grid/bmp/%1").arg(id));
        // A pixmap that fails to load is skipped; GtBmp then returns null for its id, the same
        // value cells get when they have no bitmap.
        if (!pm.isNull()) m_bmps.insert(id, pm);
    }
    for (int c = 1; c <= 7; ++c) QckStBmp(c, -1, GtBmp(kHdgBmps[std::size_t(c - 1)]));
    RdrwAll();
}

// Pointer into m_bmps, or null for an id that was not loaded.
const QPixmap* CGrdCtl::GtBmp(int id) const
{
    const auto it = m_bmps.constFind(id);
    return it == m_bmps.constEnd() ? nullptr : &*it;
}

// ---- Cells ----------------------------------------------------------------------------------

const QPixmap* CGrdCtl::GtFlTypBmp(int knd)
{
    // Chooses the bitmap from field 7's value: 2 and 4 share one bitmap, 32 picks a browser bitmap
    // by the default browser's name, and any unlisted value gives null.
    switch (knd) {
    case 2: case 4: return GtBmp(kBmpWrd);
    case 16: return GtBmp(kBmpTxt);
    case 32: {
        // defBrw is an optional callback; without it the plain web bitmap is used.
        const QString brw = m_vw.Svcs().defBrw ? m_vw.Svcs().defBrw() : QString();
        return GtBmp(brw.contains(QStringLiteral("firefox"), Qt::CaseInsensitive) ? kBmpWebFfx : kBmpWeb);
    }
    case 64: return GtBmp(kBmpEml);
    default: return nullptr;
    }
}

void CGrdCtl::AddRwInGrd(int col, int row, CGrdCell& cell)
{
    // Heading rows (row < 0) and rows the cache cannot read leave the cell as it came.
    RunGrdVoid("AddRwInGrd", [&] {
        if (row < 0) return;
        QStringList f;
        if (GtCchRw(row, f) != 1) return;
        // at(): the cached row is shared, and a non-const index would copy all of it per cell.
        auto fld = [&](int i) { return i >= 0 && i < f.size() ? f.at(i) : QString(""); };
        // Set on every filled cell of the row and read by NfyGetCell right after to colour visited
        // text.
        m_vstd = IsOne(fld(4)) ? 1 : 0;
        switch (col) {
        case 0: cell.StTxt(fld(0)); break;
        case 1:
            if (IsOne(fld(1))) {
                cell.StBmp(GtBmp(kBmpTrn));
                // A transferred row counts as visited; the write waits until the paint is over.
                if (fld(4) != QStringLiteral("1")) {
                    m_pndVst.append({row, fld(0)});
                    // Only the first queued row posts WrtPndVst; the flag prevents one post per
                    // painted cell, and the queued call runs after the paint returns.
                    if (!m_pndVstQd) {
                        m_pndVstQd = true;
                        QMetaObject::invokeMethod(this, [this] { WrtPndVst(); }, Qt::QueuedConnection);
                    }
                }
            } else {
                cell.StBmp(nullptr);
            }
            break;
        case 2:
            // NfyCellTypeEvt notes this cell's toggle, and NfyLClk writes the new state to the row
            // when the button is released.
            cell.StCellTyp(2);
            cell.StCellTypPrm(0x1100);
            cell.StBool(IsOne(fld(2)));
            break;
        case 3: cell.StBmp(IsOne(fld(3)) ? GtBmp(kBmpCmnt) : nullptr); break;
        case 4:
            cell.StBmp(m_vstd ? nullptr : GtBmp(kBmpNtVstd));
            break;
        case 5: cell.StBmp(IsOne(fld(5)) ? GtBmp(kBmpPrfLoc) : nullptr); break;
        case 6: cell.StBmp(IsOne(fld(6)) ? GtBmp(kBmpHot) : nullptr); break;
        // Shows the email bitmap when field 38 is 1, otherwise the bitmap for the value in field
        // 7.
        case 7: cell.StBmp(IsOne(fld(38)) ? GtBmp(kBmpEml) : GtFlTypBmp(CUtls::GtIntVal(fld(7)))); break;
        // A field 8 of "0" shows blank; "85" shows "85%".
        case 8: cell.StTxt(fld(8) == QStringLiteral("0") ? QString("") : fld(8) + QStringLiteral("%")); break;
        case 9: {
            // Type 1 is the drop list: NfyCellTypeEvt hands a chosen line to the view as a status
            // change for this row.
            cell.StCellTyp(1);
            cell.StLbl(kStsLbl + m_vw.GtUsrRecrtStsStr() + QStringLiteral("Edit List...\n"));
            const QString v = fld(9).trimmed();
            cell.StTxt(v.isEmpty() ? QStringLiteral("<Select Status>") : v);
            break;
        }
        case 20: {
            cell.StCellTyp(1);
            cell.StLbl(QStringLiteral("<Select Job>\n") + m_vw.GtUsrJbCtgStr() + QStringLiteral("Edit List...\n"));
            const QString v = fld(20).trimmed();
            cell.StTxt(v.isEmpty() ? QStringLiteral("<Select Job>") : v);
            break;
        }
        case 21:
            // Keyword counts are shown only while ChkKwdStr() or the global keyword flag is 1.
            cell.StTxt((ChkKwdStr() == 1 || GlblSt::KwdColFlg == 1) ? m_vw.GtFrmKwdStrCnt(row) : QString(""));
            break;
        default:
            // All other columns show the field whose index equals the column.
            if (col >= 0) cell.StTxt(fld(col));
            break;
        }
    });
}

void CGrdCtl::WrtPndVst()
{
    // The flag is cleared first so that rows queued from here on post a new call.
    m_pndVstQd = false;
    // Taking the list empties m_pndVst; when there is no table, the taken rows are dropped.
    const auto pnd = std::exchange(m_pndVst, {});
    CGrdRwTbl* tbl = GtTbl();
    if (!tbl) return;
    for (const auto& [row, recNo] : pnd) {
        QStringList f;
        // The row may have moved since it was painted: write only when it still is that record.
        if (GtCchRw(row, f) != 1 || f.size() <= 4 || f.at(0) != recNo || f.at(4) == QStringLiteral("1")) continue;
        StVal(row, 4, QStringLiteral("1"));
        RdrwRw(row);
    }
}

void CGrdCtl::NfyGetCell(int col, int row, CGrdCell& cell)
{
    AddRwInGrd(col, row, cell);
    // Keeps the whole-row flag set while the find dialog is open, since SelRwOnClk does nothing
    // without it.
    if (IsFndOpn()) GlblSt::WhlRwFlg = 1;
    if (row < 0) return;
    if (col == -1) {
        // The side heading shows 1-based numbers: row 0 reads 1.
        cell.StTxt(QString::number(row + 1));
        cell.StBkClr(kHdgBkClr);
        return;
    }
    if (col < 0) return;
    // m_edtRw starts as kNoEdtRw (-4), which no row matches.
    if (row == m_edtRw) cell.StBkClr(kHlBkClr);
    if (m_vstd == 1) cell.StTxtClr(kVstdTxtClr);
    // Grey highlight while the focus sits in the preview (m_inactHl is 1).
    if (m_inactHl == 1) cell.StHlBkClr(kInactHlBkClr);
}

int CGrdCtl::NfyGetHint(int col, int, int, QString& txt)
{
    // Only columns 1-8 get hint text; 1 is returned for every column.
    if (col >= 1 && col <= 8) txt = QString::fromLatin1(kHnts[std::size_t(col - 1)]);
    return 1;
}

void CGrdCtl::NfySetFocus(int)
{
    // The grey highlight stays while a grab is busy or the preview step flag is set; any other
    // focus restores the normal highlight.
    if (m_inactHl == 1 && (GlblSt::GrbBsyFlg == 1 || GlblSt::PrvwStpFlg == 1)) return;
    m_inactHl = 0;
}

// Columns 0-8 keep their widths; rows and both headings are never sized by the user.
int CGrdCtl::NfyCanSizeCol(int col) { return (col >= 0 && col <= 8) ? 0 : 1; }
int CGrdCtl::NfyCanSizeRow(int) { return 0; }
int CGrdCtl::NfyCanSizeTopHdg() { return 0; }
int CGrdCtl::NfyCanSizeSideHdg() { return 0; }

// ---- Visited marking ----------------------------------------------------------------------

int CGrdCtl::GtRecVstSts(int row)
{
    // Gives 1 only when field 4 of a readable row is 1; a missing table or an out-of-range row is
    // logged and gives 0.
    return RunGrd("GtRecVstSts", 0, [&] {
        const CGrdRwTbl* tbl = GtTbl();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- GtRecVstSts -- Could Not get Grid db Pointer -- "));
            return 0;
        }
        if (row < 0 || row >= tbl->GtRwCnt()) {
            WrtLg(QStringLiteral(" -- GtRecVstSts -- Invalid Row -- "));
            return 0;
        }
        QStringList f;
        return (GtCchRw(row, f) == 1 && f.size() > 4 && IsOne(f.at(4))) ? 1 : 0;
    });
}

void CGrdCtl::StRecVstSts(int row)
{
    RunGrdVoid("StRecVstSts", [&] {
        // A direct mark cancels a timer mark that is still waiting.
        m_vstTmr.stop();
        const CGrdRwTbl* tbl = GtTbl();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- StRecVstSts -- Could Not get Grid db Pointer -- "));
            return;
        }
        if (row < 0 || row >= tbl->GtRwCnt()) {
            WrtLg(QStringLiteral(" -- StRecVstSts -- Invalid Row -- "));
            return;
        }
        // Written even when field 4 is already 1.
        StVal(row, 4, QStringLiteral("1"));
        RdrwRw(row);
    });
}

void CGrdCtl::StrtTmr4RecVst(int row)
{
    RunGrdVoid("StrtTmr4RecVst", [&] {
        // The same row again keeps the running timer, so repeated moves onto it do not restart the
        // wait; StpVstTmr resets m_vstRw so that the row can start it again.
        if (row < 0 || row == m_vstRw) return;
        m_vstTmr.stop();
        m_vstRw = row;
        m_vstRecNo = -1;
        // m_vstRw stays set for an already visited row, so no timer starts for it until another
        // row is reached.
        if (GtRecVstSts(row) == 1) return;
        QStringList f;
        if (GtCchRw(row, f) != 1 || f.isEmpty()) return;
        // Example: landing on row 5, whose field 0 is 812, waits for record 812; if a sort moves
        // that record to row 40 within 10 s, OnVstTmr marks row 40.
        m_vstRecNo = CUtls::GtIntVal(f.at(0));
        m_vstTbl = GtTbl();
        m_vstTmr.start();
    });
}

void CGrdCtl::StpVstTmr()
{
    m_vstTmr.stop();
    m_vstRecNo = -1;
    m_vstRw = -1;
}

void CGrdCtl::OnVstTmr()
{
    RunGrdVoid("OnGrdTmr", [&] {
        // Another result set became current meanwhile: its rows are other candidates.
        if (GtTbl() != m_vstTbl || m_vstRecNo < 0) return;
        const int row = FndRw(m_vstRecNo);
        // The record was removed: nothing left to mark.
        if (row < 0) return;
        StRecVstSts(row);
    });
}

void CGrdCtl::StrtFndTmr() { m_fndTmr.start(); }

void CGrdCtl::OnFndTmr()
{
    // Polls every kFndTmrMs while the dialog is open; OnFndRplc calls this directly once the
    // dialog has just closed.
    if (IsFndOpn()) return;
    m_fndTmr.stop();
    // The find searched cell by cell; the grid highlights whole rows again, so the found row
    // is copied, extended and counted as a row reached any other way.
    StRwSelMd(1);
    ClrSel();
    // The range starts at column -1, the side heading, so the whole current row is highlighted.
    SelRng(-1, GtCurRw(), GtNumCols() - 1, GtCurRw());
    setFocus();
    RdrwAll();
}

// ---- Rows and records ---------------------------------------------------------------------

int CGrdCtl::FndRw(int recNo)
{
    const CGrdRwTbl* tbl = GtTbl();
    if (!tbl) return -1;
    // The row the timer started on is the likely place; else walk the table.
    if (m_vstRw >= 0 && m_vstRw < tbl->GtRwCnt()) {
        QStringList f;
        if (GtCchRw(m_vstRw, f) == 1 && !f.isEmpty() && CUtls::GtIntVal(f.at(0)) == recNo) return m_vstRw;
    }
    const int n = tbl->GtRwCnt();
    for (int r = 0; r < n; ++r) {
        // The walk reads column 0 straight from the table rather than through the cache, and skips
        // blank record numbers.
        const QString v = tbl->GtClTxt(r, 0);
        if (!v.trimmed().isEmpty() && CUtls::GtIntVal(v) == recNo) return r;
    }
    return -1;
}

int CGrdCtl::FndRwOfRecNo(int recNo)
{
    // A missing record gives row 0, so callers cannot tell it from a record in the first row.
    const int r = FndRw(recNo);
    return r < 0 ? 0 : r;
}

int CGrdCtl::GtCurRcGrdDbRowNo(QString* pth, int row)
{
    // The method's own checks return -1; the 0 passed to RunGrd is a separate fallback.
    return RunGrd("GtCurRcGrdDbRowNo", 0, [&] {
        const CGrdRwTbl* tbl = GtTbl();
        if (!tbl) {
            WrtLg(QStringLiteral(" -- GtCurRcGrdDbRowNo -- Could Not get Grid db Pointer -- "));
            return -1;
        }
        if (tbl->GtRwCnt() <= 0) {
            WrtLg(QStringLiteral(" -- GtCurRcGrdDbRowNo -- grid db is empty -- "));
            return -1;
        }
        // Row -1 means the current row.
        const int r = row == -1 ? GtCurRw() : row;
        QStringList f;
        if (r < 0 || GtCchRw(r, f) != 1 || f.isEmpty()) return -1;
        // The path comes from field 37 and is empty when the row is shorter.
        if (pth) *pth = f.size() > 37 ? f.at(37) : QString("");
        // A blank field 0 gives -1.
        return f.at(0).trimmed().isEmpty() ? -1 : CUtls::GtIntVal(f.at(0));
    });
}

void CGrdCtl::SelLstSelRec(int recNo)
{
    RunGrdVoid("SelLstSelRec", [&] {
        if (!GtTbl()) {
            WrtLg(QStringLiteral(" -- SelLstSelRec -- Could Not get Grid db Pointer -- "));
            return;
        }
        const int row = FndRw(recNo);
        // The row last told to the preview follows its record to its new place.
        m_lstPrvwRw = row;
        if (row < 0) return;
        // NfyThLClk calls this with the record noted before a sort, so the user stays on the same
        // record after the rows move.
        GotoRw(row);
        ClrSel();
        SelRng(GtCurCol(), row, GtCurCol(), row);
        m_vw.Prvw().StCurRecIdx(row);
    });
}

int CGrdCtl::GtSeltRws(QList<int>& rws)
{
    return RunGrd("GtSeltRws", 0, [&] {
        rws.clear();
        int row = -1;
        // The enumeration calls return 0 while a selected cell is found; a row selected across
        // several cells is listed once when its cells come one after another.
        for (int ok = EnumFrstSelRw(row); ok == 0; ok = EnumNxtSelRw(row)) {
            if (row < 0 || row >= GtNumRws()) continue;
            if (!rws.isEmpty() && rws.back() == row) continue;
            rws.append(row);
        }
        return int(rws.size());
    });
}

// ---- User columns -------------------------------------------------------------------------

QString CGrdCtl::Hdg(int col) { return QckGtTxt(col, -1); }

void CGrdCtl::StHdg(int col, const QString& txt) { QckStTxt(col, -1, txt); }

int CGrdCtl::RsrvUsrFldNm(int col, const QString& nm)
{
    // The name of any user column counts, this column's own included: choosing the name it already
    // shows returns 1.
    if (m_usdFlds.contains(nm)) return 1;
    // Ignore frees the column's current name without reserving a new one; the caller sets the
    // heading itself.
    const bool ign = nm.compare(QStringLiteral("Ignore"), Qt::CaseInsensitive) == 0;
    const QString cur = Hdg(col);
    if (!ign) {
        // Example: a column showing A that is asked for B frees A and reserves B.
        if (cur != kUnmpd) m_usdFlds.remove(cur);
        if (!nm.isEmpty()) m_usdFlds.insert(nm, QString());
    } else {
        m_usdFlds.remove(cur);
    }
    return 0;
}

void CGrdCtl::LdUsrClmnHdngs()
{
    m_usdFlds.clear();
    for (int c = kFrstUsrCol; c <= kLstUsrCol; ++c) {
        QString cptn;
        int tg = 0;
        m_vw.Bus().GtFldUiSts(c, cptn, tg);
        // An empty caption shows the placeholder and is not reserved.
        if (cptn.isEmpty()) cptn = kUnmpd;
        StHdg(c, cptn);
        if (cptn != kUnmpd) m_usdFlds.insert(cptn, QString());
    }
    RdrwAll();
}

void CGrdCtl::StUsrClmnHdngs(const QMap<int, QString>& mp)
{
    if (mp.isEmpty()) {
        // An empty map resets the headings only when the clrUsrFldFlg callback exists and returns
        // 1; otherwise nothing changes.
        if (m_vw.Svcs().clrUsrFldFlg && m_vw.Svcs().clrUsrFldFlg() == 1) RstUsrClmnHdngs();
        return;
    }
    m_usdFlds.clear();
    for (int c = kFrstUsrCol; c <= kLstUsrCol; ++c) {
        const auto it = mp.constFind(c);
        if (it == mp.constEnd()) {
            // An absent column keeps its heading, which stays in use.
            const QString cur = Hdg(c);
            if (!cur.isEmpty() && cur != kUnmpd) m_usdFlds.insert(cur, QString());
            continue;
        }
        StHdg(c, *it);
        if (!it->isEmpty() && *it != kUnmpd) m_usdFlds.insert(*it, QString());
    }
    RdrwAll();
}

void CGrdCtl::GtUsrClmnHdngs(QMap<int, QString>& mp)
{
    mp.clear();
    for (int c = kFrstUsrCol; c <= kLstUsrCol; ++c) mp.insert(c, Hdg(c));
}

void CGrdCtl::RstUsrClmnHdngs()
{
    for (int c = kFrstUsrCol; c <= kLstUsrCol; ++c) StHdg(c, kUnmpd);
    m_usdFlds.clear();
    RdrwAll();
}

void CGrdCtl::RldGrdDbUsrFlds(int frc)
{
    RunGrdVoid("RldGrdDbUsrFlds", [&] {
        CGrdBusSvc& bus = m_vw.Bus();
        if (GlblSt::FldTgMnuFlg == 0) bus.ShTmpMnu(2, this, 0, 0);
        const int clr = m_vw.Svcs().clrUsrFldFlg ? m_vw.Svcs().clrUsrFldFlg() : 0;
        // Goes on when forced (frc 1), or when the clear flag is 0 and no saved search result is
        // open.
        if (frc != 1 && !(clr == 0 && IsSvdSrchResOpn() == 0)) return;
        QHash<int, int> mp;
        mp.reserve(17);
        for (int c = kFrstUsrCol; c <= kLstUsrCol; ++c) {
            const QString h = Hdg(c);
            if (h.isEmpty() || h == kUnmpd) continue;
            // Only mapped columns go into the map, each with the tag id of its heading name.
            mp.insert(c, bus.GtTgIdByNm(h));
        }
        bus.AssgnNwClmnMp(mp);
        // The cache is flushed so that rows are decoded again under the new column mapping.
        m_cch.Flsh();
        RdrwAll();
    });
}

// ---- Text size ------------------------------------------------------------------------------

void CGrdCtl::StGrdTxtSz(int preset)
{
    // Example: preset 2 uses index 1, so column 9 gets 110, the default column width is 110, and
    // the font has height 15 and weight 13.
    if (preset >= 1 && preset <= 5) {
        const std::size_t i = std::size_t(preset - 1);
        for (const CTxtSzCol& c : kPrstCols) StColWdth(c.col, c.wdth[i]);
        StDefColWdth(kPrstDfltWdth[i]);
        m_grdFnt = AdFnt(kPrstFntHght[i], kPrstFntWght[i], GrdFntFc());
        if (preset == 5) RdrwAll();
    }
    // Any value: the font in force goes to the sheet and the headings and is stored.
    if (m_grdFnt >= 0) {
        StDefFnt(m_grdFnt);
        for (int c = 0; c < GtNumCols(); ++c) QckStFnt(c, -1, m_grdFnt);
    }
    RdrwAll();
    // Values outside 1-5 are stored as well, though they change no widths.
    m_txtSz = preset;
    GlblSt::GrdTxtSz = preset;
    ::StGrdTxtSz(preset);
}

// ---- Focus and repaint ----------------------------------------------------------------------

void CGrdCtl::RfrshVScrlBr()
{
    CGrdPrt* vs = GtPrt(CGrdPrtKnd::VScrl);
    if (!vs || !vs->Wdgt()) return;
    QWidget* w = vs->Wdgt();
    if (w->mapFromGlobal(QCursor::pos()).x() > w->width()) vs->Rdrw();
}

void CGrdCtl::StFcsToPrvWnd()
{
    RunGrdVoid("StFcsToPrvWnd", [&] {
        // Moves the focus to the preview window; the key handlers pair it with m_inactHl = 1 so
        // that the grid shows the grey highlight.
        if (auto* w = qobject_cast<QWidget*>(m_vw.Prvw().GtWnd())) w->setFocus();
    });
}
