// Quick cell setters, in-place editing, find, the clipboard, the pop-up menu and fonts.
#include "CGrdDataSrc.h"
#include "CGrdEdit.h"
#include "CGrdFndDlg.h"
#include "CGrdWnd.h"
#include "GrdFndWlk.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <utility>

using namespace CGrdDefs;

namespace {

// Longest face name a logical font holds, with its terminating zero.
constexpr int kFcLen = 32;

}  // namespace

// Quick setters.

QString CGrdWnd::QckGtTxt(int col, int row)
{
    // Delegates to the out-argument overload and drops its answer, which is always 0.
    QString t;
    QckGtTxt(col, row, t);
    return t;
}

int CGrdWnd::QckGtTxt(int col, int row, QString& txt)
{
    // The read goes through the shared work cell m_wrkCell, so the text is whatever GtCell leaves
    // there; the answer is 0 whatever GtCell returns.
    GtCell(col, row, m_wrkCell);
    txt = m_wrkCell.GtTxt();
    return 0;
}

namespace {

// Read-modify-write of one stored cell: GtCell fills the work cell, st changes one property, and
// StCell writes it back. The answer is 0 whatever either call returns.
template <class F>
int Qck(CGrdWnd& g, CGrdCell& wrk, int col, int row, F st)
{
    g.GtCell(col, row, wrk);
    st(wrk);
    g.StCell(col, row, wrk);
    return 0;
}

}  // namespace

int CGrdWnd::QckStTxt(int col, int row, const QString& txt)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StTxt(txt); });
}
int CGrdWnd::QckStBkClr(int col, int row, ColorRef::Value clr)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StBkClr(clr); });
}
int CGrdWnd::QckStBmp(int col, int row, const QPixmap* bmp)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StBmp(bmp); });
}
int CGrdWnd::QckStFnt(int col, int row, const QFont& fnt)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StFnt(fnt); });
}
int CGrdWnd::QckStFnt(int col, int row, int fntIdx)
{
    // The font is looked up first. An unknown index leaves the cell's font as it was, though the
    // cell is still read and written back.
    const QFont* f = GtFnt(fntIdx);
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) {
        if (f) c.StFnt(*f);
    });
}
int CGrdWnd::QckStAlgn(int col, int row, int algn)
{
    // The alignment is narrowed to 16 bits before it is stored.
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StAlgn(std::uint16_t(algn)); });
}
int CGrdWnd::QckStCellTyp(int col, int row, int id)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StCellTyp(id); });
}
int CGrdWnd::QckStCellTypPrm(int col, int row, int bits)
{
    return Qck(*this, m_wrkCell, col, row, [&](CGrdCell& c) { c.StCellTypPrm(bits); });
}

// Editing.

int CGrdWnd::EndEdt(int res)
{
    // Every early exit of StrtEdt goes through here, so a refused edit always leaves IsEdtng
    // false.
    m_edtng = false;
    return res;
}

int CGrdWnd::StrtEdt(int col, int row, unsigned frstChr)
{
    CGrdSheet& s = *m_sht;
    // This is set before the move, so anything GotoCell raises already sees an edit in progress.
    m_edtng = true;
    int l = 0, t = 0, r = 0, b = 0;
    // The old selection is repainted only when it is more than the single cell being edited. A
    // selection of just (2,3), with the edit at (2,3), is skipped; a selection of (0,0)-(4,4) is
    // redrawn.
    if (s.sel.GtTtlRng(l, t, r, b) == 0 && (l != r || t != b || l != col || t != row)) RdrwRng(l, t, r, b);
    ClrSel();
    // The current cell moves only when it differs from the edit cell; if GotoCell refuses, the
    // answer is 2.
    if ((col != s.curCol || row != s.curRw) && GotoCell(col, row) != 0) return EndEdt(2);
    m_edtCol = col;
    m_edtRw = row;
    CGrdCell cell;
    GtCellIndrct(col, row, cell);
    CGrdCellType* typ = GtCellTyp(cell.GtCellTyp());
    if (!typ) return EndEdt(1);
    QRect rct;
    CGrdPrtKnd prt = CGrdPrtKnd::CellArea;
    // The part is chosen by sign. A negative column with a real row means the side heading, and a
    // negative row with a real column means the top heading. The corner, where both are negative,
    // is refused.
    if (col < 0 && row >= 0) prt = CGrdPrtKnd::SdHdg;
    else if (col >= 0 && row < 0) prt = CGrdPrtKnd::TopHdg;
    else if (col < 0 || row < 0) return EndEdt(1);
    CGrdPrt* part = GtPrt(prt);
    if (!part || part->CellRct(col, row, rct) != 0) return EndEdt(1);
    // The rectangle loses one pixel at its right and bottom before the cell type adjusts it.
    rct.adjust(0, 0, -1, -1);
    typ->AdjEdtRct(rct);
    // The part is recorded before the read-only check, so GtEdtPrt changes even when a read-only
    // cell answers 1.
    m_edtPrt = prt;
    if (cell.GtRdOnly()) return EndEdt(1);
    QWidget* edt = s.edtCtrl;
    if (!edt) return EndEdt(1);
    CGrdDataSrc* ds = s.ColDtaSrc(col);
    // Consent comes in order: the data source first, then NfyCanEdit. NfyCanEdit may replace the
    // edit widget through its reference, and a null widget after it also refuses.
    if (ds && !ds->EdtStrt(s.DtaCol(col), row, edt)) return EndEdt(1);
    if (!NfyCanEdit(col, row, edt) || !edt) return EndEdt(1);
    m_edtWnd = edt;
    // Only a QPlainTextEdit is preloaded with the cell's text.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(edt)) pe->setPlainText(cell.GtTxt());
    // The editor takes the cell's own font, else the sheet's default, else keeps its own.
    if (const QFont* f = cell.GtFnt()) edt->setFont(*f);
    else if (s.dfltFnt) edt->setFont(*s.dfltFnt);
    // The editor is reparented to the part's widget because rct is in that part's coordinates.
    if (edt->parentWidget() != part->Wdgt()) edt->setParent(part->Wdgt());
    // A CGrdEdit places itself through Opn; any other widget gets the rectangle directly.
    if (auto* ge = dynamic_cast<CGrdEdit*>(edt)) ge->Opn(rct);
    else edt->setGeometry(rct);
    edt->show();
    edt->raise();
    edt->activateWindow();
    edt->setFocus();
    // A nonzero first character is replayed as one key press, so the key that started the edit
    // becomes its first typed character. It is sent as a single UTF-16 unit.
    if (frstChr > 0) {
        const QString t = QString(QChar(char16_t(frstChr)));
        QKeyEvent ke(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QCoreApplication::sendEvent(edt, &ke);
    }
    return 0;
}

int CGrdWnd::EdtFnsh(const QString& txt, int cncld, int mvOn, int newCol, int newRow)
{
    CGrdSheet& s = *m_sht;
    // A finish arriving while no edit is open is treated as a cancel.
    if (!m_edtng) cncld = 1;
    CGrdDataSrc* ds = s.ColDtaSrc(m_edtCol);
    // Both the data source (answering 1) and NfyEditFinish must agree. Otherwise the edit stays as
    // it is, and the answer is 0 while editing and 1 when not.
    if ((ds && ds->EdtFnsh(s.DtaCol(m_edtCol), m_edtRw, m_edtWnd, txt, cncld != 0) != 1) ||
        !NfyEditFinish(m_edtCol, m_edtRw, m_edtWnd, txt, cncld))
        return m_edtng ? 0 : 1;
    if (m_edtWnd) m_edtWnd->hide();
    // The accepted text is stored through QckStTxt, and so through StCell.
    if (!cncld) {
        QckStTxt(m_edtCol, m_edtRw, txt);
        RdrwCell(m_edtCol, m_edtRw);
    }
    // Moving on happens only from the cell area of a non-empty grid. Columns and rows wrap
    // separately: with 5 columns, -1 becomes 4 and 5 becomes 0, and the row is left unchanged.
    if (mvOn && m_edtPrt == CGrdPrtKnd::CellArea && s.nCols > 0 && s.nRws > 0) {
        if (newCol < 0) newCol = s.nCols - 1;
        else if (newCol >= s.nCols) newCol = 0;
        if (newRow < 0) newRow = s.nRws - 1;
        else if (newRow >= s.nRws) newRow = 0;
        // A target inside a joined block is shifted by the offsets GtJnInfo gives, landing on the
        // block's origin.
        if (s.jns) {
            CGrdCell cell;
            GtCellIndrct(newCol, newRow, cell);
            bool orgn = false;
            int co = 0, ro = 0;
            if (cell.GtJnInfo(orgn, co, ro) == 0 && !orgn) {
                newCol += co;
                newRow += ro;
            }
        }
        // The data source's EdtNxt must answer 1, and NfyEditNext must agree. NfyEditNext may
        // still change the target through its references.
        if ((!ds || ds->EdtNxt(m_edtCol, m_edtRw, newCol, newRow) == 1) && NfyEditNext(m_edtCol, m_edtRw, newCol, newRow)) {
            // The finished cell is kept so that OpnPndEdt can tell whether another edit happened
            // in between.
            m_pndEdt = CPndEdt{newCol, newRow, m_edtCol, m_edtRw};
            m_edtng = false;
            // The next edit opens once the focus change that finished this one is over: the
            // key that moved on opens it then (OpnPndEdt), else the event loop's next turn.
            QTimer::singleShot(0, this, [this] { OpnPndEdt(); });
            return 1;
        }
    }
    m_edtng = false;
    return 1;
}

void CGrdWnd::OpnPndEdt()
{
    // Taking the pending edit out clears it, so the timer and the key path open it at most once
    // between them.
    const std::optional<CPndEdt> p = std::exchange(m_pndEdt, std::nullopt);
    // Another edit opened or ended meanwhile: the move on is void.
    if (p && !m_edtng && m_edtCol == p->frmCol && m_edtRw == p->frmRw) StrtEdt(p->col, p->row, 0);
}

// Find.

int CGrdWnd::ShFndDlg()
{
    // Only one find dialog at a time; while it is open the answer is 1.
    if (m_fndOpn) return 1;
    m_fndOpn = m_fndNew = true;
    // A previous dialog goes to deleteLater instead of being destroyed at once, so it is freed
    // only back in the event loop.
    if (m_fndDlg) m_fndDlg.release()->deleteLater();
    m_fndDlg = std::make_unique<CGrdFndDlg>(this);
    // Each FndMsg runs the virtual OnFndRplc, so a derived grid's override hears every request.
    connect(m_fndDlg.get(), &CGrdFndDlg::FndMsg, this, [this] { OnFndRplc(); });
    m_fndDlg->show();
    return 0;
}

int CGrdWnd::OnFndRplc()
{
    if (!m_fndDlg) return 1;
    // On closing, both flags reset and the grid repaints, since the answer is 1 and no search
    // runs.
    if (m_fndDlg->IsClsng()) {
        m_fndOpn = m_fndNew = false;
        RdrwAll();
        return 1;
    }
    int flgs = 0;
    // The dialog's choices become search flags. Unchecked match case means case-insensitive,
    // unchecked whole cell means partial, and up means backward.
    if (!m_fndDlg->MtchCase()) flgs |= CGrdDataSrc::kFndNoCase;
    if (!m_fndDlg->EntrCell()) flgs |= CGrdDataSrc::kFndPart;
    if (!m_fndDlg->Dwn()) flgs |= CGrdDataSrc::kFndBack;
    if (m_fndAllCols) flgs |= CGrdDataSrc::kFndAllCols;
    m_fndNew = false;
    // The search starts from the current cell, and FndNxt looks only after it.
    int col = m_sht->curCol, row = m_sht->curRw;
    if (FndNxt(m_fndDlg->Txt(), col, row, flgs) != 0) {
        QMessageBox mb(QMessageBox::Warning, QStringLiteral("Talentra Pro"), QStringLiteral("Keyword not found."),
                       QMessageBox::Ok, m_fndDlg.get());
        mb.exec();
        // The dialog is checked again after the modal box, since the dialog may be gone by then.
        if (m_fndDlg) m_fndDlg->activateWindow();
    } else {
        GotoCell(col, row);
    }
    return 0;
}

int CGrdWnd::FndNxt(const QString& txt, int& col, int& row, int flgs)
{
    const CGrdSheet& s = *m_sht;
    const int nRws = s.nRws, nCols = s.nCols;
    // An empty grid or empty text answers 1 without walking.
    if (nRws <= 0 || nCols <= 0 || txt.isEmpty()) return 1;
    const bool back = flgs & CGrdDataSrc::kFndBack;
    const bool allCols = flgs & CGrdDataSrc::kFndAllCols;
    const Qt::CaseSensitivity cs = (flgs & CGrdDataSrc::kFndNoCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool part = flgs & CGrdDataSrc::kFndPart;
    // Only the column is clamped. A heading column of -1 starts the walk at column 0.
    int c0 = std::clamp(col, 0, nCols - 1);
    int r0 = row;
    CGrdCell cell;
    // The text as shown: what the data source holds and what the derived grid supplies.
    auto mtchs = [&](int c, int r) {
        GtCellIndrct(c, r, cell);
        const QString hay = cell.GtTxt();
        return part ? hay.contains(txt, cs) : hay.compare(txt, cs) == 0;
    };
    // The column filter accepts every column. On a match, the walk leaves c0 and r0 at the
    // matching cell.
    if (!GrdFndWlk(nRws, nCols, back, allCols, c0, r0, [](int) { return true; }, mtchs)) return 1;
    col = c0;
    row = r0;
    return 0;
}

// Clipboard.

int CGrdWnd::GtSelTxt(QString& txt, int cut)
{
    // Cells are joined with a tab within a row and a newline when the row changes. Cells a and b
    // in row 0 plus c in row 1 give "a\tb\nc".
    txt.clear();
    int col = 0, row = 0, prvRw = 0;
    bool frst = true;
    CGrdCell cell;
    for (int res = EnumFrstSel(col, row); res == 0; res = EnumNxtSel(col, row)) {
        if (!frst) txt += row == prvRw ? QLatin1Char('\t') : QLatin1Char('\n');
        frst = false;
        prvRw = row;
        GtCellIndrct(col, row, cell);
        txt += cell.GtTxt();
        // When cutting, each cell is replaced by a fresh cell with property flags 0, after its
        // text has been read.
        if (cut) {
            CGrdCell empty;
            empty.StPrpFlgs(0);
            StCell(col, row, empty);
        }
    }
    return 0;
}

int CGrdWnd::CpyToClpbrd(const QString& txt)
{
    // Nothing is written when the application has no clipboard.
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(txt);
    return 0;
}

int CGrdWnd::CpyCutSel(int cut)
{
    QString txt;
    GtSelTxt(txt, cut);
    CpyToClpbrd(txt);
    // Copying also clears the selection and repaints the whole grid, not only a cut.
    ClrSel();
    RdrwAll();
    return 0;
}

int CGrdWnd::Pst(const QString& txt)
{
    CGrdSheet& s = *m_sht;
    // Pasting starts at the current cell, with a heading position clamped to 0.
    const int c0 = std::max(s.curCol, 0), r0 = std::max(s.curRw, 0);
    int c = c0, r = r0;
    int maxC = c0, maxR = r0;
    QString fld;
    CGrdCell cell;
    auto wrt = [&] {
        // Fields that fall past the grid are dropped, but a non-empty one still widens the block,
        // so the block can reach past the grid.
        if (c < s.nCols && r < s.nRws) {
            GtCell(c, r, cell);
            cell.StTxt(fld);
            StCell(c, r, cell);
        }
        // Empty fields do not grow the pasted block.
        if (!fld.isEmpty()) {
            maxC = std::max(maxC, c);
            maxR = std::max(maxR, r);
        }
        fld.clear();
    };
    const qsizetype n = txt.size();
    bool pndng = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = txt[i];
        if (ch == QLatin1Char('\t')) {
            wrt();
            ++c;
            pndng = true;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // A CR followed by LF counts as one line break.
            if (ch == QLatin1Char('\r') && i + 1 < n && txt[i + 1] == QLatin1Char('\n')) ++i;
            wrt();
            ++r;
            c = c0;
            pndng = false;
        } else {
            fld += ch;
            pndng = true;
        }
    }
    // A trailing tab still writes one empty field, while a text ending in a line break writes
    // nothing more. "a\tb\n" writes a and b into c0 and c0+1 of row r0.
    if (pndng || !fld.isEmpty()) wrt();
    ClrSel();
    // The pasted block is selected only in multi-select mode.
    if (s.mltSel) {
        s.sel.StrtBlk(c0, r0);
        s.sel.EndBlk(maxC, maxR);
    }
    // The block may reach past the grid; the drag cell stays on a real cell.
    s.drgCol = std::min(maxC, s.nCols - 1);
    s.drgRw = std::min(maxR, s.nRws - 1);
    RdrwAll();
    return 0;
}

// Pop-up menu.

int CGrdWnd::StrtMnu(int col, int row, const QPoint& scrnPt, int sctn)
{
    if (!m_sht->popupMnu) return 1;
    // For a real cell inside a joined block, the menu is opened for the block's origin.
    if (m_sht->jns && col >= 0 && row >= 0) {
        CGrdCell cell;
        GtCellIndrct(col, row, cell);
        bool orgn = false;
        int co = 0, ro = 0;
        if (cell.GtJnInfo(orgn, co, ro) == 0 && !orgn) {
            col += co;
            row += ro;
        }
    }
    // If NfyMenuStart refuses, no menu opens and the answer is 2.
    if (!NfyMenuStart(col, row, sctn)) return 2;
    // The cell and section are kept so that OnCmd can hand them to NfyMenuCmd.
    m_mnuCol = col;
    m_mnuRw = row;
    m_mnuSctn = sctn;
    // exec blocks until a choice is made. The chosen action's data is its command id, and
    // dismissing the menu runs nothing.
    if (QAction* a = m_popupMnu->exec(scrnPt)) OnCmd(a->data().toInt());
    return 0;
}

// Fonts.

int CGrdWnd::AdFnt(int hght, int wght, const QString& fc)
{
    CGrdLogFnt lf;
    lf.hght = hght;
    lf.wght = wght;
    lf.fc = fc;
    return AdFntIndrct(lf);
}

int CGrdWnd::AdFntIndrct(const CGrdLogFnt& lfIn)
{
    CGrdLogFnt lf = lfIn;
    // A face name of kFcLen characters or more is emptied instead of truncated.
    if (lf.fc.size() >= kFcLen) lf.fc.clear();
    for (int i = 0; i < int(m_fntDscs.size()); ++i) {
        // A reuse needs an equal descriptor and a live slot. The slot's parameter is raised by one
        // for each further request.
        if (m_fntDscs[std::size_t(i)] == lf && m_fnts.GtPtr(i)) {
            m_fnts.StPrm(i, m_fnts.GtPrm(i) + 1);
            return i;
        }
    }
    auto f = std::make_unique<QFont>(GrdFnt::ToQFont(lf));
    // The list only points at the font, while m_fntObjs owns it. The list picks the index, and the
    // descriptor table is grown to reach it.
    const int idx = m_fnts.Ad(f.get(), 0);
    if (idx < 0) return -1;
    if (int(m_fntDscs.size()) <= idx) m_fntDscs.resize(std::size_t(idx) + 1);
    m_fntDscs[std::size_t(idx)] = lf;
    m_fntObjs.push_back(std::move(f));
    return idx;
}

const QFont* CGrdWnd::GtFnt(int idx) const { return m_fnts.GtPtr(idx); }

int CGrdWnd::StDefFnt(int idx)
{
    const QFont* f = GtFnt(idx);
    if (!f) return 1;
    // The sheet keeps a pointer to a font that m_fntObjs owns.
    m_sht->dfltFnt = f;
    return 0;
}

// After a paint that showed the last row.

void CGrdWnd::ChkBtm()
{
    CGrdSheet& s = *m_sht;
    // This is the row count before any rows are appended, so rows that are added can be told
    // apart.
    const int cnt = s.nRws;
    int added = 0;
    // The data source is asked for one row past the end and reports how many it added.
    if (s.dtaSrc) s.dtaSrc->AppndRws(cnt, 1, added);
    NfyHitBottom(cnt, 1, added);
    // Only the new rows are invalidated: 10 rows growing to 12 marks rows 10 to 11.
    if (s.nRws > cnt) InvldtCells(0, cnt, s.nCols - 1, s.nRws - 1);
}

void CGrdWnd::StTabWdth(int wdth)
{
    m_sht->tabWdth = wdth;
    // The flag is raised only for this AdjLyt, which then moves just the horizontal bar and the
    // tab strip.
    m_tabRszLyt = 1;
    AdjLyt();
    m_tabRszLyt = 0;
}
