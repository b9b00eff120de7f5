/*
 * Builds the destination-folder dialog in code and runs its buttons. Each row holds a folder's
 * name and full path and is stamped with a growing sequence number, so Save writes the folders in
 * the order they were added, whatever column the report is sorted by. m_Pths mirrors the listed
 * paths so duplicates are refused. Add and Delete change the business logic's selected destination
 * options at once, and the copy of those options taken at construction lets reject put them back.
 * Save joins the paths and writes them through WrtDstFldrs; for an empty list it writes the
 * default folder's name instead.
 */
#include "CDstFldrDlg.h"

#include "CTxtPrRptRec.h"
#include "OptRes.h"
#include "controls/IcnTbl.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/PrgFls.h"
#include "core/SttngsAcc.h"
#include "processing/CBusLgc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
// m_nSeq only grows, so numbers stay unique after rows are deleted; GtPthsInAddOrd sorts on them.
constexpr int kSeqRole = Qt::UserRole + 1;  // column 0: the order in which rows were added

// For "/home/a/Res" this gives "Res". A path without '/' gives itself, since lastIndexOf returns
// -1 and mid(0) is the whole string.
QString NmOf(const QString& pth)
{
    // The root has no name of its own.
    return pth.mid(pth.lastIndexOf(QLatin1Char('/')) + 1);
}
}  // namespace

CDstFldrDlg::CDstFldrDlg(CBusLgc& bus, QWidget* ownr) : QDialog(nullptr), m_bus(bus), m_pOwnr(ownr)
{
    setObjectName(QStringLiteral("DstFldrDlg"));
    setProperty("dlgId", 117);
    setSizeGripEnabled(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Setup your destination folders "), this));
    m_pRpt = new QTreeWidget(this);
    m_pRpt->setObjectName(QString::number(kIdRpt));
    m_pRpt->setProperty("ctrlId", int(kIdRpt));
    m_pRpt->setRootIsDecorated(false);
    m_pRpt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pRpt->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pRpt->setMinimumSize(450, 260);
    lay->addWidget(m_pRpt, 1);
    auto* btns = new QHBoxLayout;
    btns->addStretch(1);
    const std::array<std::pair<int, const char*>, 5> bs{
        {{kIdAdd, "Add"}, {kIdDel, "Delete"}, {kIdSv, "Save"}, {kIdCncl, "Cancel"}, {kIdHlp, "Help"}}};
    for (const auto& [id, txt] : bs) {
        auto* b = new QPushButton(QString::fromLatin1(txt), this);
        // Btn finds each button by this name, its control id as text.
        b->setObjectName(QString::number(id));
        b->setProperty("ctrlId", id);
        // No button becomes the default on focus, so Enter does not press whichever button was
        // clicked last.
        b->setAutoDefault(false);
        // Help is greyed while its page is not there.
        if (id == kIdHlp) b->setEnabled(!PrgFls::GtHlpPth(GtMnHlpFl(), GtHlpSysFldr()).isEmpty());
        btns->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, id = id] {
            switch (id) {
            case kIdAdd: OnAdd(); break;
            case kIdDel: OnDel(); break;
            case kIdSv: OnSave(); break;
            case kIdCncl: OnCncl(); break;
            default: OnHlp(); break;
            }
        });
    }
    // The buttons keep to the bottom-right corner as the dialog grows.
    lay->addLayout(btns);
    // Taken before any Add or Delete can change the business logic's list; reject replays it.
    m_SelOptsAtOpn = m_bus.GtSelDstOptLst();
    OnInitDialog();
}

CDstFldrDlg::~CDstFldrDlg() = default;

QPushButton* CDstFldrDlg::Btn(int id) const { return findChild<QPushButton*>(QString::number(id)); }

int CDstFldrDlg::Bx(int icn, const QString& txt, int btns)
{
    return ShOptBx(m_BxFn, this, QMessageBox::Icon(icn), QString::fromLatin1(kBxCptn), txt,
                   QMessageBox::StandardButtons(btns));
}

void CDstFldrDlg::OnInitDialog()
{
    setWindowTitle(QString::fromLatin1(kTtl));
    setWindowIcon(IcnTbl::PrgIcn());
    m_pRpt->setHeaderLabels({QStringLiteral("Folder Selected"), QStringLiteral("Complete Path")});
    QHeaderView* hdr = m_pRpt->header();
    hdr->setSectionsMovable(false);
    hdr->setSectionResizeMode(QHeaderView::Interactive);
    hdr->setStretchLastSection(false);
    hdr->setSectionsClickable(true);
    m_pRpt->setColumnWidth(0, 200);
    m_pRpt->setColumnWidth(1, 300);
    // A click on a heading sorts by it; the rows keep file order until then.
    connect(hdr, &QHeaderView::sectionClicked, this, [this, hdr](int col) {
        // A second click on the same heading switches between ascending and descending. A click on
        // another heading starts ascending: column 1 clicked twice sorts ascending, then
        // descending.
        m_SrtOrd = (m_nSrtCol == col && m_SrtOrd == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_nSrtCol = col;
        hdr->setSortIndicatorShown(true);
        hdr->setSortIndicator(col, m_SrtOrd);
        Rfrsh();
    });

    QStringList fldrs;
    GtDstFldrLst(fldrs);
    for (const QString& p : fldrs) {
        AdRw(p);
        m_Pths.insert(p, QString());
    }
    Rfrsh();
    const bool any = m_pRpt->topLevelItemCount() > 0;
    Btn(kIdDel)->setEnabled(any);
    Btn(kIdSv)->setEnabled(any);
    if (m_pOwnr) {
        // winId makes the native window, so windowHandle is not null when the transient parent is
        // set. The dialog is then centred on the owner's screen, or on the primary screen.
        winId();
        if (QWindow* own = m_pOwnr->window()->windowHandle()) windowHandle()->setTransientParent(own);
        adjustSize();
        const QScreen* scr = m_pOwnr->screen() ? m_pOwnr->screen() : QApplication::primaryScreen();
        if (scr) move(scr->availableGeometry().center() - rect().center());
    }
}

CTxtPrRptRec* CDstFldrDlg::AdRw(const QString& pth)
{
    auto* rec = new CTxtPrRptRec(NmOf(pth), pth);
    rec->setData(0, kSeqRole, m_nSeq++);
    m_pRpt->addTopLevelItem(rec);
    return rec;
}

void CDstFldrDlg::Rfrsh()
{
    // With no heading clicked (m_nSrtCol is -1) the rows keep insertion order. Otherwise a row
    // that AdRw appended at the end is moved to its sorted place.
    if (m_nSrtCol >= 0) m_pRpt->sortItems(m_nSrtCol, m_SrtOrd);
    m_pRpt->viewport()->update();
}

QStringList CDstFldrDlg::GtPthsInAddOrd() const
{
    // Each row's sequence number is paired with its column-1 path. Rows added as C, A, B and shown
    // sorted A, B, C come back as C, A, B.
    std::vector<std::pair<int, QString>> rws;
    for (int i = 0; i < m_pRpt->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_pRpt->topLevelItem(i);
        rws.emplace_back(it->data(0, kSeqRole).toInt(), it->text(1));
    }
    std::sort(rws.begin(), rws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& r : rws) out << r.second;
    return out;
}

int CDstFldrDlg::BrwsFldr(QString& pth)
{
    const QString lst = GtLstBrwsdFldr();
    QString shwn;
    const int ok = ShOptBrws(m_BrwsFn, this, QStringLiteral("Select a folder"), lst, pth, &shwn);
    // Every folder selected in the browser is kept, also when it was then cancelled.
    if (!shwn.isEmpty()) StLstBrwsdFldr(shwn);
    return ok;
}

void CDstFldrDlg::OnAdd()
{
    QString pth;
    if (BrwsFldr(pth) != 1) return;
    // The trailing separator is removed, so "/a/b/" and "/a/b" meet in m_Pths and NmOf finds a
    // name.
    pth = OptNoTrlSep(pth);
    if (pth.isEmpty()) return;
    if (const QString why = OptFldrRfsl(pth); !why.isEmpty()) {
        Bx(QMessageBox::Warning, why, QMessageBox::Ok);
        return;
    }
    const QString nme = NmOf(pth);
    // Paths are compared exactly: folders whose names differ only in case are different.
    const bool dup = m_Pths.contains(pth);
    if (!dup) {
        AdRw(pth);
        m_Pths.insert(pth, QString());
    }
    Rfrsh();
    // This is called for a duplicate too. The short-path form is also what OnDel passes to
    // RmvSelDstOpt, so the two calls stay paired.
    m_bus.AddSelDstOpt(CUtls::GtShrtPth(pth));
    if (m_pRpt->topLevelItemCount() > 0) {
        Btn(kIdDel)->setEnabled(true);
        Btn(kIdSv)->setEnabled(true);
    }
    if (dup) Bx(QMessageBox::Information, QString::fromLatin1(kDupMsg).arg(nme), QMessageBox::Ok);
}

void CDstFldrDlg::OnDel()
{
    QList<QTreeWidgetItem*> sel = m_pRpt->selectedItems();
    if (sel.isEmpty()) {
        Bx(QMessageBox::Information, QString::fromLatin1(kNoSelMsg), QMessageBox::Ok);
        return;
    }
    if (Bx(QMessageBox::Information, QString::fromLatin1(kDelAsk), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The rows as they are shown, the last first: the selected records go, whatever the sort.
    std::sort(sel.begin(), sel.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return m_pRpt->indexOfTopLevelItem(a) > m_pRpt->indexOfTopLevelItem(b);
    });
    for (QTreeWidgetItem* it : sel) {
        const QString pth = it->text(1);
        m_Pths.remove(pth);
        m_bus.RmvSelDstOpt(CUtls::GtShrtPth(pth));
        // Rows are removed from the highest shown index down, so the indexes of the selected rows
        // still to go do not shift.
        delete m_pRpt->takeTopLevelItem(m_pRpt->indexOfTopLevelItem(it));
    }
    Rfrsh();
    // If the report or the business logic's list ends up empty, the default folder's name is
    // added, so one option remains.
    if (m_pRpt->topLevelItemCount() == 0 || m_bus.GtSelDstOptCnt() == 0) m_bus.AddSelDstOpt(QString::fromLatin1(kDefFldr));
    // Save stays enabled after the last row goes, so an empty list can be saved; OnSave then
    // writes the default folder's name.
    Btn(kIdSv)->setEnabled(true);
    Btn(kIdDel)->setEnabled(m_pRpt->topLevelItemCount() > 0);
}

void CDstFldrDlg::OnSave()
{
    const QStringList pths = GtPthsInAddOrd();
    QString txt;
    // The 0xBB character follows every path, the last one too, so the text ends with a separator.
    for (const QString& p : pths) txt += p + QChar(0xBB);
    // A list that could not be written keeps the dialog open: the folders are not lost.
    if (WrtDstFldrs(txt.isEmpty() ? QString::fromLatin1(kDefFldr) : txt) != 1) {
        Bx(QMessageBox::Warning, OptSvFldMsg(QStringLiteral("destfolders.dat")), QMessageBox::Ok);
        return;
    }
    if (txt.isEmpty()) m_bus.AddSelDstOpt(QString::fromLatin1(kDefFldr));
    if (!pths.isEmpty()) StLstTrnsfrFldr(pths.last());
    // For an empty list, m_sRslt stays empty although the default folder's name was written.
    m_sRslt = txt;
    accept();
}

void CDstFldrDlg::OnHlp()
{
    CUtls* u = GtUtls();
    if (u) u->ShHlp(u->GtExeDir(), GtMnHlpFl(), GtHlpSysFldr());
}

void CDstFldrDlg::reject()
{
    // Add and Delete changed the selected options at once; a cancelled dialog leaves them as
    // they were, so that a folder it did not remove stays offered.
    m_bus.ClrSelDstOpts();
    for (const QString& o : m_SelOptsAtOpn) m_bus.AddSelDstOpt(o);
    QDialog::reject();
}
