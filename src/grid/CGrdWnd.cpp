/*
 * The grid widget: it owns the sheets, the parts a factory makes, the cell types and the data
 * sources, and it routes calls between them. Construction builds four built-in cell types, one
 * sheet and the parts. AttchDlgItm puts the grid in place of a child widget and raises the setup
 * notifications. AdjLyt computes the part rectangles for the current sheet, places the widgets and
 * recomputes the scroll limits. Cell reads layer defaults, data source, hook, format and style,
 * and the Nfy methods are overridable hooks with default answers.
 */
#include "CGrdWnd.h"

#include "CGrdCellTypes.h"
#include "CGrdDataSrc.h"
#include "CGrdFndDlg.h"
#include "CGrdLyt.h"
#include "platform/Win1252.h"

#include "GrdNum.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

// Gives the creation order and the index into the parts array; a kind missing from this list gives
// index 9.
constexpr std::array<CGrdPrtKnd, 9> kPrtOrdr = {CGrdPrtKnd::CellArea, CGrdPrtKnd::TopHdg, CGrdPrtKnd::SdHdg,
                                                 CGrdPrtKnd::Crnr,     CGrdPrtKnd::Tabs,   CGrdPrtKnd::VScrl,
                                                 CGrdPrtKnd::HScrl,    CGrdPrtKnd::Hint,   CGrdPrtKnd::Edt};

std::size_t PrtIdx(CGrdPrtKnd knd)
{
    return std::size_t(std::find(kPrtOrdr.begin(), kPrtOrdr.end(), knd) - kPrtOrdr.begin());
}

// Qt refuses negative sizes; a part squeezed out of the grid gets an empty rectangle.
QRect Plcmnt(const QRect& r) { return QRect(r.topLeft(), QSize(std::max(r.width(), 0), std::max(r.height(), 0))); }

}  // namespace

CGrdWnd::CGrdWnd(QWidget* parent, std::unique_ptr<CGrdPrtFctry> prts)
    : QWidget(parent), m_prtFctry(prts ? std::move(prts) : MkGrdPrtFctry()), m_popupMnu(std::make_unique<QMenu>())
{
    m_bltInTyps[0] = std::make_unique<CGrdCellType>();
    m_bltInTyps[1] = std::make_unique<CGrdDropListType>();
    m_bltInTyps[2] = std::make_unique<CGrdChkBoxType>();
    m_bltInTyps[3] = std::make_unique<CGrdPenCellType>();
    m_hlPn = QPen(ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnHighlight)), 1);
    m_shdwPn = QPen(ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnShadow)), 1);
    // The first sheet is made before any part exists, so it learns no edit control until CrtPrts
    // hands the edit to every sheet.
    StNumShts(1);
    // Normal, drop list, check box, pen: ids 0 to 3.
    for (auto& t : m_bltInTyps) AdCellTyp(t.get());
    // Creating the grid creates its parts but raises no setup notification.
    CrtPrts();
}

CGrdWnd::~CGrdWnd()
{
    // The parts' widgets are children; they go before the sheets they point to.
    // The edit may sit inside another part: it goes first.
    m_fndDlg.reset();
    for (auto it = m_prts.rbegin(); it != m_prts.rend(); ++it) it->reset();
}

// Returns 0 when there is no parent or no direct child carries the id, and 1 once the grid is
// attached.
int CGrdWnd::AttchDlgItm(int ctrlId, QWidget* parent)
{
    if (!parent) return 0;
    QWidget* ctl = nullptr;
    const auto kids = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids)
        if (k->property("ctrlId").toInt() == ctrlId && k->property("ctrlId").isValid()) {
            ctl = k;
            break;
        }
    if (!ctl) return 0;
    // The grid takes the placeholder's parent, geometry, layout slot and visibility. The
    // placeholder is hidden and deleted once control returns to the event loop. Attaching to
    // itself again only reruns the steps below.
    if (ctl != this) {
        const bool shwn = !ctl->isHidden();
        setParent(parent);
        setGeometry(ctl->geometry());
        if (QLayout* lyt = parent->layout()) delete lyt->replaceWidget(ctl, this);
        ctl->hide();
        ctl->deleteLater();
        setVisible(shwn);
    }
    setProperty("ctrlId", ctrlId);
    setFocusPolicy(Qt::StrongFocus);
    // CrtPrts makes only the parts still missing, so a second attach keeps the existing ones.
    CrtPrts();
    NfySetup();
    NfySheetSetup(0);
    return 1;
}

void CGrdWnd::CrtPrts()
{
    for (const CGrdPrtKnd knd : kPrtOrdr) {
        auto& p = m_prts[PrtIdx(knd)];
        // A kind for which the factory returns null stays empty and is asked for again on the next
        // call. Parts other than the hint and the edit start with an empty rectangle until the
        // layout places them.
        if (p) continue;
        p = m_prtFctry->Crt(knd, *this);
        if (!p) continue;
        p->LrnSht(m_sht);
        if (knd != CGrdPrtKnd::Hint && knd != CGrdPrtKnd::Edt) p->Wdgt()->setGeometry(QRect());
    }
    // Focus given to the grid passes on to the cell area.
    if (CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea)) setFocusProxy(ca->Wdgt());
    if (CGrdPrt* edt = GtPrt(CGrdPrtKnd::Edt))
        for (auto& s : m_shts) s->edtCtrl = edt->Wdgt();
    AdjLyt();
}

CGrdPrt* CGrdWnd::GtPrt(CGrdPrtKnd knd) const
{
    const std::size_t i = PrtIdx(knd);
    return i < m_prts.size() ? m_prts[i].get() : nullptr;
}

void CGrdWnd::AdjLyt()
{
    // Qt lays out hidden widgets too (first show, splitter moves); only a shown grid takes
    // the focus.
    CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea);
    if (ca && isVisible() && !ca->Wdgt()->hasFocus()) ca->Wdgt()->setFocus();

    CGrdLyt lyt = CalcLyt(*m_sht, size());
    auto& r = lyt.rcts;
    // The cell area's size is stored from the computed layout, before NfyAdjLayout can change the
    // rectangles at which the parts are then placed.
    m_sht->cellAreaWdth = std::max(r[CGrdSheet::kRctCellArea].width(), 0);
    m_sht->cellAreaHght = std::max(r[CGrdSheet::kRctCellArea].height(), 0);
    NfyAdjLayout(r[CGrdSheet::kRctCellArea], r[CGrdSheet::kRctTopHdg], r[CGrdSheet::kRctSdHdg], r[CGrdSheet::kRctCrnr],
                 r[CGrdSheet::kRctVScrl], r[CGrdSheet::kRctHScrl], r[CGrdSheet::kRctTabs]);
    m_sht->prtRcts = r;

    auto plc = [&](CGrdPrtKnd knd, CGrdSheet::Rct rct) {
        if (CGrdPrt* p = GtPrt(knd)) p->Wdgt()->setGeometry(Plcmnt(r[rct]));
    };
    // A layout for a widened tab strip places and refreshes only the horizontal bar and the tabs;
    // the other parts and the scroll limits are left as they are.
    if (m_tabRszLyt) {
        plc(CGrdPrtKnd::HScrl, CGrdSheet::kRctHScrl);
        plc(CGrdPrtKnd::Tabs, CGrdSheet::kRctTabs);
        if (CGrdPrt* p = GtPrt(CGrdPrtKnd::Tabs)) p->Rdrw();
        if (CGrdPrt* p = GtPrt(CGrdPrtKnd::HScrl)) p->Upd();
    } else {
        plc(CGrdPrtKnd::CellArea, CGrdSheet::kRctCellArea);
        plc(CGrdPrtKnd::TopHdg, CGrdSheet::kRctTopHdg);
        plc(CGrdPrtKnd::SdHdg, CGrdSheet::kRctSdHdg);
        plc(CGrdPrtKnd::Crnr, CGrdSheet::kRctCrnr);
        plc(CGrdPrtKnd::VScrl, CGrdSheet::kRctVScrl);
        plc(CGrdPrtKnd::HScrl, CGrdSheet::kRctHScrl);
        plc(CGrdPrtKnd::Tabs, CGrdSheet::kRctTabs);
        ++m_lytDpth;
        CalcMaxTopRw();
        CalcMaxLftCol();
        --m_lytDpth;
        RdrwPrts();
    }
    // The next position update must not scroll what this layout already shows.
    m_sht->prvTopRw = m_sht->topRw;
    m_sht->prvLftCol = m_sht->lftCol;
}

std::unique_ptr<CGrdSheet> CGrdWnd::MkSht()
{
    auto sht = std::make_unique<CGrdSheet>(this);
    if (CGrdPrt* edt = GtPrt(CGrdPrtKnd::Edt)) sht->edtCtrl = edt->Wdgt();
    return sht;
}

void CGrdWnd::StLrnSht()
{
    for (auto& p : m_prts)
        if (p) p->LrnSht(m_sht);
}

int CGrdWnd::StNumShts(int n)
{
    // Returns 1 for a count outside 1..kMaxShts, else 0. When the current sheet is among those
    // removed, m_sht is cleared before the resize so it never points at a freed sheet, and the
    // last remaining sheet is then selected.
    if (n < 1 || n > CGrdDefs::kMaxShts) return 1;
    const int oldIdx = m_curShtIdx;
    if (n < int(m_shts.size())) {
        if (oldIdx >= n) m_sht = nullptr;
        m_shts.resize(std::size_t(n));
    }
    // Each new sheet is made current while NfySheetSetup runs, so the parts and the hook act on
    // it; afterwards the old sheet is current again. Going from 1 to 3 sheets sets up sheets 1 and
    // 2 and then returns to sheet 0.
    for (int i = int(m_shts.size()); i < n; ++i) {
        m_shts.push_back(MkSht());
        m_sht = m_shts.back().get();
        m_curShtIdx = i;
        StLrnSht();
        NfySheetSetup(i);
    }
    if (oldIdx < n) {
        m_curShtIdx = oldIdx;
        m_sht = m_shts[std::size_t(oldIdx)].get();
        StLrnSht();
    } else {
        StShtNum(n - 1, 1);
    }
    return 0;
}

int CGrdWnd::StShtNum(int idx, int pnt)
{
    // Returns 1 for an index outside the sheets. With pnt 0, painting is off during the switch and
    // is restored afterwards.
    if (idx < 0 || idx >= int(m_shts.size())) return 1;
    const int oldPnt = m_pnt;
    if (!pnt) StPntMd(0);
    CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea);
    if (ca && isVisible()) ca->Wdgt()->setFocus();
    CGrdSheet* nw = m_shts[std::size_t(idx)].get();
    // The tab strip keeps its width across sheets.
    if (m_sht && m_sht != nw) nw->tabWdth = m_sht->tabWdth;
    m_sht = nw;
    m_curShtIdx = idx;
    StLrnSht();
    nw->prvTopRw = -1;
    nw->prvLftCol = -1;
    AdjLyt();
    if (m_pnt != oldPnt) StPntMd(oldPnt);
    return 0;
}

void CGrdWnd::StPntMd(int on)
{
    m_pnt = on;
    // Qt's updates follow the flag, and RdrwAll and RdrwPrts also do nothing while it is 0.
    setUpdatesEnabled(on != 0);
}

void CGrdWnd::RdrwAll()
{
    if (!m_pnt) return;
    update();
    for (auto& p : m_prts)
        if (p) p->Rdrw();
}

void CGrdWnd::RdrwPrts()
{
    if (!m_pnt) return;
    // Repaints the cell area, the corner and the tabs, refreshes both bars from the sheet, and
    // fits the headings.
    for (CGrdPrtKnd k : {CGrdPrtKnd::CellArea, CGrdPrtKnd::Crnr, CGrdPrtKnd::Tabs})
        if (CGrdPrt* p = GtPrt(k)) p->Rdrw();
    for (CGrdPrtKnd k : {CGrdPrtKnd::VScrl, CGrdPrtKnd::HScrl})
        if (CGrdPrt* p = GtPrt(k)) p->Upd();
    for (CGrdPrtKnd k : {CGrdPrtKnd::TopHdg, CGrdPrtKnd::SdHdg})
        if (CGrdPrt* p = GtPrt(k)) p->FtHdg();
}

void CGrdWnd::InvldtCells(int left, int top, int right, int bottom)
{
    if (CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea)) ca->InvldtCells(left, top, right, bottom);
}

void CGrdWnd::RdrwCell(int col, int row)
{
    // A negative column repaints the side heading, and otherwise a negative row repaints the top
    // heading; when both are negative, the side heading is picked.
    if (col < 0 || row < 0) {
        if (CGrdPrt* p = GtPrt(col < 0 ? CGrdPrtKnd::SdHdg : CGrdPrtKnd::TopHdg)) p->Rdrw();
        return;
    }
    RdrwRng(col, row, col, row);
}

void CGrdWnd::RdrwRw(int row) { RdrwRng(0, row, m_sht->nCols - 1, row); }

void CGrdWnd::RdrwRng(int left, int top, int right, int bottom)
{
    CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea);
    if (!ca) return;
    ca->InvldtCells(left, top, right, bottom);
    ca->Upd();
}

void CGrdWnd::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    update();
    // m_pnt is cleared directly rather than through StPntMd, so Qt updates stay on: RdrwPrts
    // inside the layout does nothing, while the update above repaints the grid.
    const int oldPnt = m_pnt;
    m_pnt = 0;
    AdjLyt();
    m_pnt = oldPnt;
}

void CGrdWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnFace)));
}

void CGrdWnd::changeEvent(QEvent* ev)
{
    QWidget::changeEvent(ev);
    if (ev->type() == QEvent::PaletteChange) OnSysClrChng();
}

void CGrdWnd::OnSysClrChng()
{
    // Free entries give null and are skipped.
    for (int i = 0; i < m_cellTyps.GtAlloc(); ++i)
        if (CGrdCellType* t = m_cellTyps.GtPtr(i)) t->OnSysClrChng();
    for (auto& s : m_shts) s->hdgDfltCell.StBkClr(ColorRef::sys(ColorRef::Sys::BtnFace));
    m_hlPn = QPen(ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnHighlight)), 1);
    m_shdwPn = QPen(ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnShadow)), 1);
}

Qt::KeyboardModifiers CGrdWnd::KyMods() const { return QGuiApplication::keyboardModifiers(); }

int CGrdWnd::AdCellTyp(CGrdCellType* typ)
{
    if (!typ) return -1;
    const int id = m_cellTyps.Ad(typ, 0);
    if (id >= 0) typ->StGrd(this, id);
    return id;
}

CGrdCellType* CGrdWnd::GtCellTyp(int id) const
{
    // An id of 0 or less, or one with no entry, gives the normal built-in type.
    if (id > 0)
        if (CGrdCellType* t = m_cellTyps.GtPtr(id)) return t;
    return m_bltInTyps[0].get();
}

CGrdCellType* CGrdWnd::GtCellTypOfCell(int col, int row)
{
    CGrdCell cell;
    // A failed read, or a cell without a type property, uses the normal type.
    if (GtCellIndrct(col, row, cell) != 0 || !cell.IsPrpSt(CGrdCell::kTyp)) return m_bltInTyps[0].get();
    return GtCellTyp(cell.GtCellTyp());
}

int CGrdWnd::AdDtaSrc(CGrdDataSrc* src)
{
    if (!src) return -1;
    src->StGrd(this);
    // Entry 0 is never used: a source id of 0 would read as "none".
    if (m_dtaSrcs.empty()) m_dtaSrcs.resize(16, nullptr);
    auto it = std::find(m_dtaSrcs.begin() + 1, m_dtaSrcs.end(), nullptr);
    if (it == m_dtaSrcs.end()) {
        const std::size_t old = m_dtaSrcs.size();
        m_dtaSrcs.resize(old + 16, nullptr);
        it = m_dtaSrcs.begin() + std::ptrdiff_t(old);
    }
    *it = src;
    const int id = int(it - m_dtaSrcs.begin());
    src->StId(id);
    return id;
}

void CGrdWnd::StUseHnts(int on) { m_sht->hnts = on; }

void CGrdWnd::StDrgDrp(int on)
{
    if (CGrdPrt* ca = GtPrt(CGrdPrtKnd::CellArea)) ca->Wdgt()->setAcceptDrops(on != 0);
}

void CGrdWnd::OnCmd(int cmdId)
{
    // Ids below 1000 are ignored; the others go to NfyMenuCmd with m_mnuCol, m_mnuRw and
    // m_mnuSctn.
    if (cmdId >= 1000) NfyMenuCmd(m_mnuCol, m_mnuRw, m_mnuSctn, cmdId);
}

void CGrdWnd::StDtaCol(int col, int dtaCol)
{
    // A column outside the sheet is ignored.
    if (col >= 0 && col < m_sht->nCols) m_sht->cols[std::size_t(col)].dtaCol = dtaCol;
}

int CGrdWnd::GtCellIndrct(int col, int row, CGrdCell& cell)
{
    const CGrdSheet& s = *m_sht;
    const bool body = col >= 0 && row >= 0 && col < s.nCols;
    // Builds a cell in layers. It starts from the column's default, or the heading default for
    // headings and columns past the end, then adds the data source, NfyGetCell, the cell's format
    // object and its style cell. A row past the end keeps only the default. The data source and
    // the hook get the data column, not the grid column. Always returns 0.
    cell.CpyInfoFrm(body ? s.cols[std::size_t(col)].dfltCell : s.hdgDfltCell);
    if (row >= s.nRws) return 0;
    const int dc = s.DtaCol(col);
    if (CGrdDataSrc* ds = s.ColDtaSrc(col)) ds->GtCell(dc, row, cell);
    NfyGetCell(dc, row, cell);
    if (const CGrdCellFmt* fmt = cell.GtFmtObj()) fmt->Fmt(cell);
    if (const CGrdCell* styl = cell.GtStylCell()) cell.AddInfoFrm(*styl);
    return 0;
}

int CGrdWnd::GtCell(int col, int row, CGrdCell& cell)
{
    if (col >= m_sht->nCols) return 1;
    // A direct read with no defaults: the flags are cleared so the cell holds only what the source
    // sets. Returns 1 for a column past the end or when there is no source.
    cell.StPrpFlgs(0);
    CGrdDataSrc* ds = m_sht->ColDtaSrc(col);
    return ds ? ds->GtCell(m_sht->DtaCol(col), row, cell) : 1;
}

int CGrdWnd::StCell(int col, int row, CGrdCell& cell)
{
    if (col >= m_sht->nCols) return 1;
    // The hook sees the cell, and may change it, before the data source writes it.
    NfySetCell(col, row, cell);
    CGrdDataSrc* ds = m_sht->ColDtaSrc(col);
    return ds ? ds->StCell(m_sht->DtaCol(col), row, cell) : 1;
}

int CGrdWnd::StMltSel(int on)
{
    m_sht->mltSel = on;
    // Off gives mode 0; on gives row or cell mode, following the sheet's row-selection setting.
    m_sht->sel.StMd(!on ? 0 : m_sht->rwSelMd ? CGrdMultiSel::kMdRw : CGrdMultiSel::kMdCell);
    return 0;
}

int CGrdWnd::StRwSelMd(int on)
{
    m_sht->rwSelMd = on;
    int md = m_sht->sel.GtMd();
    // Swaps the row and cell bits and keeps the others; it sets one of them even while multiple
    // selection is off.
    md = on ? (md & ~CGrdMultiSel::kMdCell) | CGrdMultiSel::kMdRw : (md & ~CGrdMultiSel::kMdRw) | CGrdMultiSel::kMdCell;
    m_sht->sel.StMd(md);
    return 0;
}

int CGrdWnd::ClrSel()
{
    m_sht->sel.ClrAll();
    m_sht->drgCol = m_sht->curCol;
    m_sht->drgRw = m_sht->curRw;
    return 0;
}

int CGrdWnd::Sel(int col, int row)
{
    m_sht->sel.StrtBlk(col, row);
    m_sht->sel.EndBlk(col, row);
    RdrwCell(col, row);
    return 0;
}

int CGrdWnd::SelRng(int left, int top, int right, int bottom)
{
    // The range is limited to the grid's cells: a heading cell (column or row -1) is never
    // highlighted, so a copy of the highlight holds the cells alone.
    const int nCols = m_sht->nCols, nRws = m_sht->nRws;
    if (nCols <= 0 || nRws <= 0) return 0;
    left = std::clamp(left, 0, nCols - 1);
    right = std::clamp(right, 0, nCols - 1);
    top = std::clamp(top, 0, nRws - 1);
    bottom = std::clamp(bottom, 0, nRws - 1);
    // The block is set only while multiple selection is on; the drag anchor and the repaint happen
    // either way. On a 10 by 10 sheet, SelRng(-1, -1, 3, 12) covers 0,0 to 3,9.
    if (m_sht->mltSel) {
        m_sht->sel.StrtBlk(left, top);
        m_sht->sel.EndBlk(right, bottom);
    }
    m_sht->drgCol = right;
    m_sht->drgRw = bottom;
    RdrwRng(left, top, right, bottom);
    return 0;
}

int CGrdWnd::DfltSortCmp(const CGrdCell* c1, const CGrdCell* c2, int flgs)
{
    // Descending order swaps the operands. In ascending order a null cell sorts before any cell,
    // and an empty text before any text. When the first cell's data type is 2, 3 or 5, the texts
    // are compared as numbers.
    if (flgs & CGrdDataSrc::kSrtDesc) std::swap(c1, c2);
    if (!c1 || !c2) return (c1 ? 1 : 0) - (c2 ? 1 : 0);
    const bool t1 = c1->GtTxtLen() > 0;
    const bool t2 = c2->GtTxtLen() > 0;
    if (!t1 || !t2) return int(t1) - int(t2);
    const int dt = c1->GtDtaTyp();
    if (dt == 2 || dt == 3 || dt == 5) {
        const double a = GrdNum::RdNum(c1->GtTxt());
        const double b = GrdNum::RdNum(c2->GtTxt());
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Byte order of the texts as the program stores them, without converting whole texts
    // for every comparison of a sort.
    const QString a = c1->GtTxt();
    const QString b = c2->GtTxt();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        // Two characters with no Windows-1252 byte both become '?' and count as equal, so the scan
        // goes on.
        const unsigned char x = Win1252::fromUnicode(a[i].unicode());
        const unsigned char y = Win1252::fromUnicode(b[i].unicode());
        // A character Windows-1252 cannot hold is stored as '?'.
        const unsigned char bx = x ? x : '?';
        const unsigned char by = y ? y : '?';
        if (bx != by) return bx < by ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter comes first: "ab" sorts before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Notification defaults.
void CGrdWnd::NfySetFocus(int) {}
// Hook defaults for a derived grid: the Can hooks answer 1 and allow the action, while the
// drag-and-drop hooks answer 0.
void CGrdWnd::NfySetup() {}
void CGrdWnd::NfySheetSetup(int) {}
int CGrdWnd::NfyCanMoveCell(int, int, int, int) { return 1; }
int CGrdWnd::NfyCanMoveView(int, int, int, int) { return 1; }
void CGrdWnd::NfyHitBottom(int, int, int) {}
void CGrdWnd::NfyRsrv1(int, int) {}
int CGrdWnd::NfyCanSizeCol(int) { return 1; }
void CGrdWnd::NfyColSizing(int, int&) {}
void CGrdWnd::NfyColSized(int, int&) {}
int CGrdWnd::NfyCanSizeRow(int) { return 1; }
void CGrdWnd::NfyRowSizing(int, int&) {}
void CGrdWnd::NfyRowSized(int, int&) {}
int CGrdWnd::NfyCanSizeTopHdg() { return 1; }
int CGrdWnd::NfyCanSizeSideHdg() { return 1; }
int CGrdWnd::NfyTopHdgSizing(int&) { return 1; }
int CGrdWnd::NfySideHdgSizing(int&) { return 1; }
int CGrdWnd::NfyTopHdgSized(int&) { return 1; }
int CGrdWnd::NfySideHdgSized(int&) { return 1; }
void CGrdWnd::NfyColChg(int, int) {}
void CGrdWnd::NfyRowChg(int, int) {}
void CGrdWnd::NfyCellChg(int, int, int, int) {}
void CGrdWnd::NfyLeftColChg(int, int) {}
void CGrdWnd::NfyTopRowChg(int, int) {}
void CGrdWnd::NfyLClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyRClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyDblClk(int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyMouseMove(int, int, const QPoint&, unsigned, int) {}
void CGrdWnd::NfyThLClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyThRClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyThDblClk(int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyShLClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyShRClk(int, int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyShDblClk(int, int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyCrnrLClk(int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyCrnrRClk(int, const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyCrnrDblClk(const QRect&, const QPoint&, int) {}
void CGrdWnd::NfyKeyDown(unsigned&, int) {}
void CGrdWnd::NfyCharDown(unsigned&, int) {}
void CGrdWnd::NfyGetCell(int, int, CGrdCell&) {}
void CGrdWnd::NfySetCell(int, int, CGrdCell&) {}
void CGrdWnd::NfyRsrv2(int, int, int) {}
int CGrdWnd::NfyCellTypeEvt(int, int, int, int, qintptr) { return 1; }
int CGrdWnd::NfyCanEdit(int, int, QWidget*&) { return 1; }
int CGrdWnd::NfyEditKey(int, int, QWidget*, unsigned&) { return 1; }
int CGrdWnd::NfyEditFinish(int, int, QWidget*, const QString&, int) { return 1; }
int CGrdWnd::NfyEditNext(int, int, int&, int&) { return 1; }
void CGrdWnd::NfyMenuCmd(int, int, int, int) {}
int CGrdWnd::NfyMenuStart(int, int, int) { return 1; }
int CGrdWnd::NfyGetHint(int col, int row, int, QString& txt)
{
    // Column 3, row 7 gives "Col:3 Row:7".
    txt = QStringLiteral("Col:%1 Row:%2").arg(col).arg(row);
    return 1;
}
int CGrdWnd::NfyVScrlHint(int, QString&) { return 1; }
int CGrdWnd::NfyHScrlHint(int, QString&) { return 1; }
int CGrdWnd::NfyDragEnter(const QMimeData*) { return 0; }
int CGrdWnd::NfyDragOver(const QMimeData*, int, int) { return 0; }
int CGrdWnd::NfyDrop(const QMimeData*, int, int) { return 0; }
// Sorting uses DfltSortCmp unless a derived grid overrides this hook.
int CGrdWnd::NfySortCmp(const CGrdCell* c1, const CGrdCell* c2, int flgs) { return DfltSortCmp(c1, c2, flgs); }
void CGrdWnd::NfyPaintDC(QPainter*, QPainter*, int) {}
void CGrdWnd::NfyAdjLayout(QRect&, QRect&, QRect&, QRect&, QRect&, QRect&, QRect&) {}
void CGrdWnd::NfyTabSel(int) {}
ColorRef::Value CGrdWnd::NfyGetBkColor(int sctn)
{
    // The cell area uses the window colour, and every other section uses the button face.
    return ColorRef::sys(sctn == CGrdDefs::kSctnCellArea ? ColorRef::Sys::Window : ColorRef::Sys::BtnFace);
}
void CGrdWnd::NfyDrawFocusRect(QPainter& dc, const QRect& rct)
{
    dc.save();
    dc.setPen(QPen(Qt::black, 1, Qt::DotLine));
    dc.setBrush(Qt::NoBrush);
    // One pixel narrower and lower than the cell, so the grid lines stay visible.
    dc.drawRect(QRect(rct.topLeft(), QSize(rct.width() - 1, rct.height() - 1)).adjusted(0, 0, -1, -1));
    dc.restore();
}
void CGrdWnd::NfyKillFocus(int) {}
int CGrdWnd::NfyCanDragCol(int) { return 1; }
int CGrdWnd::NfyColMoved(int, int) { return 1; }
void CGrdWnd::NfyTrkWndMoved(const QRect&, const QRect&) {}
