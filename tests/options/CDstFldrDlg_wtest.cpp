// The destination-folder dialog over a new user's working folder: the list read from and
// written to "destfolders.dat", rows named after their last path part, duplicates, deleting
// after a sort, the selected destination options kept in step (and put back by Cancel), the
// folder last selected in the browser, and folders the program's files cannot hold.
#include "OptFx.h"

#include "controls/CFldrDlg.h"
#include "core/SttngsAcc.h"
#include "options/CDstFldrDlg.h"
#include "options/OptRes.h"
#include "options/CTxtPrRptRec.h"
#include "platform/ColorRef.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace opttest;

namespace {

// kSep ends each folder in "destfolders.dat" and joins folders for WrtDstFldrs.
const QChar kSep(0xBB);

// The file's bytes: the text, then the NUL its writer adds.
QByteArray nul(const char* s) { return QByteArray(s) + QByteArray(1, '\0'); }

class DstFldrTest : public OptFx {
protected:
    // Every test starts with no last browsed folder, no selected destination options and boxes
    // answered Yes.
    void SetUp() override
    {
        OptFx::SetUp();
        StLstBrwsdFldr({});
        bus.ClrSelDstOpts();
        ans = QMessageBox::Yes;
    }
    // The dialog with recorded boxes (answered with ans) and a browser that hands out the
    // queued folders (an empty one: Cancel).
    std::unique_ptr<CDstFldrDlg> Dlg()
    {
        auto d = std::make_unique<CDstFldrDlg>(bus, nullptr);
        // Every message box is replaced: its text goes to bxs and the current ans is returned, so
        // confirmations need no user.
        d->StBxFn([this](QWidget*, QMessageBox::Icon, const QString&, const QString& txt, QMessageBox::StandardButtons) {
            bxs << txt;
            return int(ans);
        });
        // The browser stub logs "title @initial" and takes the next queued path. An empty queue
        // gives an empty path and 0, the same as Cancel.
        d->StBrwsFn([this](QWidget*, const QString& ttl, const QString& init, QString& pth, QString* shwn) {
            brwsd << ttl + QStringLiteral(" @") + init;
            const QString nxt = q.isEmpty() ? QString() : q.takeFirst();
            if (shwn) *shwn = nxt;
            pth = nxt;
            return nxt.isEmpty() ? 0 : 1;
        });
        return d;
    }
    static QString rws(const CDstFldrDlg& d)
    {
        QStringList out;
        for (int i = 0; i < d.Rpt()->topLevelItemCount(); ++i)
            out << d.Rpt()->topLevelItem(i)->text(0) + QStringLiteral("=") + d.Rpt()->topLevelItem(i)->text(1);
        return out.join('|');
    }
    static void selRw(CDstFldrDlg& d, const QString& pth)
    {
        // Only the rows whose path column equals pth end up selected.
        d.Rpt()->clearSelection();
        for (int i = 0; i < d.Rpt()->topLevelItemCount(); ++i)
            if (d.Rpt()->topLevelItem(i)->text(1) == pth) d.Rpt()->topLevelItem(i)->setSelected(true);
    }
    static QByteArray fl() { return tltest::readBytes(wrk(QStringLiteral("destfolders.dat"))); }

    QStringList q;
    QStringList brwsd;
    int ans = QMessageBox::Yes;
};

}  // namespace

TEST_F(DstFldrTest, TheFileListsItsFoldersByNameAndPathOnAlternatingRows)
{
    // The file's two separator-ended folders plus the NUL become two rows named after each path's
    // last part. The second row gets the odd-row colour and the first does not. With rows present,
    // Delete and Save are on.
    ASSERT_TRUE(tltest::writeBytes(wrk(QStringLiteral("destfolders.dat")), nul("/r/Sales\xBB/d/Out\xBB")));
    auto d = Dlg();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Talentra Pro  - Destination Selection"));
    EXPECT_EQ(rws(*d), QStringLiteral("Sales=/r/Sales|Out=/d/Out"));
    const QTreeWidget* r = d->Rpt();
    EXPECT_EQ(r->headerItem()->text(0), QStringLiteral("Folder Selected"));
    EXPECT_EQ(r->headerItem()->text(1), QStringLiteral("Complete Path"));
    EXPECT_EQ(r->columnWidth(0), 200);
    EXPECT_FALSE(r->header()->sectionsMovable());
    const auto bk = [r](int rw) { return r->topLevelItem(rw)->data(0, Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(bk(1), ColorRef::toQColor(CTxtPrRptRec::kOddRwClr));
    EXPECT_NE(bk(0), ColorRef::toQColor(CTxtPrRptRec::kOddRwClr));
    EXPECT_TRUE(d->Btn(CDstFldrDlg::kIdDel)->isEnabled());
    EXPECT_TRUE(d->Btn(CDstFldrDlg::kIdSv)->isEnabled());
    // The value form keeps its value as item 1's data.
    const CTxtPrRptRec v(QStringLiteral("a"), QStringLiteral("b"), 7);
    EXPECT_EQ(v.GtVal().toInt(), 7);
}

TEST_F(DstFldrTest, AnEmptyListCanBeSavedAndWritesTheDefaultFolder)
{
    // A missing file and a file holding only "Default Folder" both give an empty list, with Delete
    // and Save off.
    for (const char* name : {"missing file", "default folder only"}) {
        SCOPED_TRACE(name);
        // SetUp runs again so the second case starts from the fixture's fresh state.
        SetUp();
        if (QByteArray(name) != "missing file") tltest::writeBytes(wrk(QStringLiteral("destfolders.dat")), nul("Default Folder"));
        auto d = Dlg();
        EXPECT_EQ(rws(*d), QString());
        EXPECT_FALSE(d->Btn(CDstFldrDlg::kIdDel)->isEnabled());
        EXPECT_FALSE(d->Btn(CDstFldrDlg::kIdSv)->isEnabled());
        q << QStringLiteral("/home/u/cv/");
        d->OnAdd();
        // "/home/u/cv/" loses its trailing slash and becomes row "cv". Its option "/.../u/cv" is
        // selected at once.
        EXPECT_EQ(rws(*d), QStringLiteral("cv=/home/u/cv")) << "the trailing slash goes";
        EXPECT_TRUE(d->Btn(CDstFldrDlg::kIdSv)->isEnabled());
        EXPECT_EQ(bus.GtSelDstOptLst(), QStringList{QStringLiteral("/.../u/cv")});
        selRw(*d, QStringLiteral("/home/u/cv"));
        // Deleting the last folder falls back to the "Default Folder" option and leaves Save on.
        // Saving writes just "Default Folder" and the NUL, and no last transfer folder is stored.
        d->OnDel();
        EXPECT_EQ(rws(*d), QString());
        EXPECT_FALSE(d->Btn(CDstFldrDlg::kIdDel)->isEnabled());
        EXPECT_TRUE(d->Btn(CDstFldrDlg::kIdSv)->isEnabled()) << "the emptied list can be saved";
        EXPECT_EQ(bus.GtSelDstOptLst(), QStringList{QStringLiteral("Default Folder")});
        d->OnSave();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(fl(), nul("Default Folder"));
        EXPECT_EQ(ini("OTHER_SETTINGS", "LAST_TRANSFER_FOLDER"), QStringLiteral("<absent>"));
    }
}

TEST_F(DstFldrTest, TheRootHasNoNameAndOnlyTheExactSameFolderIsADuplicate)
{
    auto d = Dlg();
    // Five browses are queued in effect: the root, "/srv/Out", the same folder with a trailing
    // slash, a case variant, and finally nothing. The root's row has an empty name. The slashed
    // path matches the existing one and gives the duplicate box, but "/srv/OUT" is added.
    q << QStringLiteral("/") << QStringLiteral("/srv/Out") << QStringLiteral("/srv/Out/") << QStringLiteral("/srv/OUT");
    d->OnAdd();
    EXPECT_EQ(rws(*d), QStringLiteral("=/"));
    d->OnAdd();
    d->OnAdd();
    EXPECT_EQ(bxs, QStringList{QStringLiteral("The folder \"Out\" already exists. Please select another folder.")});
    d->OnAdd();
    EXPECT_EQ(rws(*d), QStringLiteral("=/|Out=/srv/Out|OUT=/srv/OUT")) << "another case is another folder";
    d->OnAdd();  // the browser is cancelled
    EXPECT_EQ(rws(*d), QStringLiteral("=/|Out=/srv/Out|OUT=/srv/OUT"));
    d->OnSave();
    // Each folder is written followed by the separator, then the NUL. LAST_TRANSFER_FOLDER gets
    // the last folder in the list, and GtRslt is the same text without the NUL.
    EXPECT_EQ(fl(), nul("/\xBB/srv/Out\xBB/srv/OUT\xBB"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "LAST_TRANSFER_FOLDER"), QStringLiteral("/srv/OUT"));
    EXPECT_EQ(d->GtRslt(), QStringLiteral("/\u00BB/srv/Out\u00BB/srv/OUT\u00BB"));
}

TEST_F(DstFldrTest, DeletingAfterASortRemovesTheChosenFoldersAndSaveKeepsTheAddOrder)
{
    // The file order is Zed, Mid, Top, and "/d/New" is added after them.
    ASSERT_EQ(WrtDstFldrs(QStringList{QStringLiteral("/c/Zed"), QStringLiteral("/a/Mid"), QStringLiteral("/b/Top")}.join(kSep) + kSep), 1);
    for (const char* o : {"/.../c/Zed", "/.../a/Mid", "/.../b/Top"}) bus.AddSelDstOpt(QString::fromLatin1(o));
    auto d = Dlg();
    q << QStringLiteral("/d/New");
    d->OnAdd();
    // The header signal is emitted by hand to sort by path. Sorted rows 1 and 2 are then Top and
    // Zed.
    d->Rpt()->header()->sectionClicked(1);  // sort by "Complete Path"
    EXPECT_EQ(rws(*d), QStringLiteral("Mid=/a/Mid|Top=/b/Top|Zed=/c/Zed|New=/d/New"));
    d->Rpt()->clearSelection();
    d->Rpt()->topLevelItem(1)->setSelected(true);
    d->Rpt()->topLevelItem(2)->setSelected(true);
    ans = QMessageBox::No;
    d->OnDel();
    // With the answer No, the confirmation removes nothing. With Yes, it removes both rows and
    // their options. Mid's option remains, so "Default Folder" is not added.
    EXPECT_EQ(rws(*d), QStringLiteral("Mid=/a/Mid|Top=/b/Top|Zed=/c/Zed|New=/d/New")) << "No deletes nothing";
    ans = QMessageBox::Yes;
    d->OnDel();
    EXPECT_EQ(rws(*d), QStringLiteral("Mid=/a/Mid|New=/d/New"));
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("/.../b/Top")), 0);
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("/.../c/Zed")), 0);
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("/.../a/Mid")), 1);
    EXPECT_EQ(bus.IsSelDstOpt(QStringLiteral("Default Folder")), 0) << "options are still selected";
    EXPECT_EQ(bxs.last(), QStringLiteral("Are you sure you want to delete the selected folder(s)?"));
    d->Rpt()->clearSelection();
    // With no row selected, OnDel only shows the "Select an item" box.
    d->OnDel();
    EXPECT_EQ(bxs.last(), QStringLiteral("Select an item to be deleted."));
    d->OnSave();
    // Save writes the remaining folders in their file and add order (Mid, New), not the sorted
    // order. The last one, "/d/New", becomes LAST_TRANSFER_FOLDER.
    EXPECT_EQ(fl(), nul("/a/Mid\xBB/d/New\xBB"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "LAST_TRANSFER_FOLDER"), QStringLiteral("/d/New"));
}

TEST_F(DstFldrTest, CancelWritesNothingAndPutsTheSelectedOptionsBack)
{
    ASSERT_EQ(WrtDstFldrs(QStringLiteral("/a/One") + kSep), 1);
    bus.AddSelDstOpt(QStringLiteral("/.../a/One"));
    const QByteArray before = fl();
    auto d = Dlg();
    q << QStringLiteral("/b/Two");
    d->OnAdd();
    selRw(*d, QStringLiteral("/a/One"));
    // Adding Two and deleting One leave only Two's option selected. reject puts back exactly the
    // list found at open, and the file bytes stay as they were.
    d->OnDel();
    EXPECT_EQ(bus.GtSelDstOptLst(), QStringList{QStringLiteral("/.../b/Two")});
    d->reject();
    EXPECT_EQ(bus.GtSelDstOptLst(), QStringList{QStringLiteral("/.../a/One")}) << "a folder not removed stays offered";
    EXPECT_EQ(fl(), before);
}

TEST_F(DstFldrTest, AFolderTheFilesCannotHoldIsRefusedByName)
{
    auto d = Dlg();
    // One name uses characters Windows-1252 lacks, and the other contains the separator. Each is
    // refused with one box quoting the full path. No row or option is added.
    const QStringList bad{QStringLiteral("/home/u/\u0420\u0435\u0437\u044e\u043c\u0435"), QStringLiteral("/home/u/a\u00BBb")};
    for (const QString& b : bad) {
        SCOPED_TRACE(qPrintable(b));
        bxs.clear();
        q << b;
        d->OnAdd();
        EXPECT_EQ(rws(*d), QString());
        EXPECT_EQ(bus.GtSelDstOptCnt(), 0);
        ASSERT_EQ(bxs.size(), 1);
        EXPECT_TRUE(bxs[0].contains(b)) << qPrintable(bxs[0]);
    }
    // Accented letters that Windows-1252 has are accepted, and the row keeps the name.
    q << QStringLiteral("/home/u/R\u00E9sum\u00E9s");  // Windows-1252 spells it
    d->OnAdd();
    EXPECT_EQ(rws(*d), QStringLiteral("R\u00E9sum\u00E9s=/home/u/R\u00E9sum\u00E9s"));
}

TEST_F(DstFldrTest, TheBrowserOpensAtTheFolderLastSelectedInItEvenWhenCancelled)
{
    // This test drives the real folder dialog, with folders A and B created in a temporary
    // directory.
    QTemporaryDir tmp;
    const QString a = tmp.filePath(QStringLiteral("A"));
    const QString b = tmp.filePath(QStringLiteral("B"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_TRUE(QDir().mkpath(b));
    CDstFldrDlg d(bus, nullptr);
    d.StBxFn(bxFn());
    QStringList opnd;
    // The real folder dialog: where it opened, then a folder shown and OK or Cancel.
    const auto brws = [&](const QString& to, bool accpt) {
        // The zero-delay action fires inside OnAdd's modal loop, so to and accpt, captured by
        // reference, are still alive. It records where the dialog opened, optionally navigates,
        // then accepts or rejects.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CFldrDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Select a folder"));
            opnd << OptNoTrlSep(dlg->GtFldr());
            if (!to.isEmpty()) dlg->Wnd()->NvgtTo(to);
            accpt ? dlg->accept() : dlg->reject();
        });
        d.OnAdd();
    };
    brws(QString(), false);
    // Opening and cancelling without moving stores no last browsed folder. Navigating to A before
    // Cancel stores A but adds no row and no option.
    EXPECT_EQ(GtLstBrwsdFldr(), QString()) << "opened and closed: nothing selected";
    brws(a, false);
    EXPECT_EQ(GtLstBrwsdFldr(), a);
    EXPECT_EQ(rws(d), QString()) << "a cancelled browser adds nothing";
    EXPECT_EQ(bus.GtSelDstOptCnt(), 0);
    brws(b, true);
    // The third browse opens at A, the folder selected before. Accepting B adds row "B" and stores
    // B as the last browsed folder.
    EXPECT_EQ(opnd.at(2), a) << "opened at the folder selected before";
    EXPECT_EQ(rws(d), QStringLiteral("B=") + b);
    EXPECT_EQ(GtLstBrwsdFldr(), b);
}
