// The Document Setup page on a new user's working folder: which controls the saving choice,
// the name box and the location enable; the generated name's example; what is stored at once
// (the format, a browsed folder) and what only on OK.
#include "OptFx.h"

#include "controls/CFldrDlg.h"
#include "controls/CLblStatic.h"
#include "core/SttngsAcc.h"
#include "options/CDocumentSetup.h"
#include "options/CFlNmFmtCmbBx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace opttest;

namespace {

// Fixture helpers that open the Document Setup page on a sheet and reach its controls by id, so
// each test can act on the widgets directly.
class DocStpTest : public OptFx {
protected:
    CDocumentSetup& Pg(CSlyOptionsSheet& s)
    {
        // Page 5 is made active first so the page is shown. A failed switch is only recorded, and
        // the test goes on to read DocPg.
        EXPECT_TRUE(s.StActvPg(5));
        return *s.DocPg();
    }
    // qobject_cast yields null when the id's control is not a QLineEdit, so edt suits only the
    // text and path boxes.
    static QLineEdit* edt(CDocumentSetup& p, int id) { return qobject_cast<QLineEdit*>(p.Ctl(id)); }
    // The cast goes through QAbstractButton, so the same helper clicks check boxes, radio buttons
    // and push buttons, each emitting its normal signals.
    static void clk(CDocumentSetup& p, int id) { qobject_cast<QAbstractButton*>(p.Ctl(id))->click(); }
    // The ids of the dependent controls that are enabled, ascending.
    static QList<int> enbld(CDocumentSetup& p)
    {
        QList<int> on;
        for (const int id : CDocumentSetup::kGrp0)
            if (p.Ctl(id)->isEnabled()) on << id;
        // Sorting makes the result independent of the order of kGrp0. Each caller sorts its
        // expected list the same way before comparing.
        std::sort(on.begin(), on.end());
        return on;
    }
};

}  // namespace

TEST_F(DocStpTest, TheSavingChoiceTheNameBoxAndTheLocationEnableTheirGroups)
{
    using D = CDocumentSetup;
    // Enabled set for saving on, no generated name, location 1. Prefix, suffix, format and all
    // three location-2 controls stay off, while both location radios stay on.
    const QList<int> lctn1Nm{D::kIdRtf, D::kIdGnrt, D::kIdLctn1Nme, D::kIdLctn1Pth, D::kIdExmpl, D::kIdLctn1Brws,
                             D::kIdLctn1, D::kIdLctn2};
    // svRsm, gnrt and lctn are the stored option values written before the sheet opens. on lists
    // the ids expected enabled afterwards.
    struct Case {
        const char* name;
        int svRsm, gnrt, lctn;
        QList<int> on;
    };
    // Only svRsm 0 enables anything; 1 and 2 turn the whole group off whatever the other two
    // values are. Between the last two cases, gnrt 1 adds prefix, suffix and format, and lctn 0
    // trades location 1's name, path and browse for location 2's.
    const Case cases[] = {
        {"link existing: all off", 1, 1, 1, {}},
        {"don't link: all off", 2, 1, 1, {}},
        {"save, no new name, location 1", 0, 0, 1, lctn1Nm},
        {"save, new name, location 2", 0, 1, 0,
         {D::kIdPrfx, D::kIdSfx, D::kIdLctn2Nme, D::kIdLctn2Pth, D::kIdRtf, D::kIdGnrt, D::kIdExmpl, D::kIdLctn2Brws,
          D::kIdFrmt, D::kIdLctn1, D::kIdLctn2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so each case starts from the fixture's start state, not from the
        // options the previous case stored.
        SetUp();
        // The options are stored before Sht() so the page reads them when it is built.
        StOptSvRsm(c.svRsm);
        StOptGnrtNwFlNme(c.gnrt);
        StOptSelLctn(c.lctn);
        auto s = Sht();
        CDocumentSetup& p = Pg(*s);
        QList<int> want = c.on;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(enbld(p), want);
        // Cancel closes the sheet before the next case builds a new one.
        s->reject();
    }

    // "Don't link Resume": the RTF label does nothing; choosing "Save resume and link" by its
    // label enables the groups as the boxes say.
    StOptSvRsm(2);
    StOptGnrtNwFlNme(0);
    StOptSelLctn(1);
    auto s = Sht();
    CDocumentSetup& p = Pg(*s);
    clkLbl(p, 1058);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(p.Ctl(D::kIdRtf))->isChecked());
    clkLbl(p, 1055);
    // The label click has selected the save radio, so with gnrt 0 and lctn 1 still stored, the
    // enabled set matches lctn1Nm exactly.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(p.Ctl(D::kIdSvLnk))->isChecked());
    QList<int> want = lctn1Nm;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(enbld(p), want);
    clkLbl(p, 1059);  // the new-name box by its label brings the name controls
    // Format only enables with a generated name, so its state shows the new-name box is now
    // checked.
    EXPECT_TRUE(p.Ctl(D::kIdFrmt)->isEnabled());
    clk(p, D::kIdLctn2);
    EXPECT_FALSE(p.Ctl(D::kIdLctn1Brws)->isEnabled());
    EXPECT_TRUE(p.Ctl(D::kIdLctn2Brws)->isEnabled());
    // Link existing turns the whole group off again, as in the first case.
    clk(p, D::kIdLnkExst);
    EXPECT_EQ(enbld(p), QList<int>{});
    // OK stores what the clicks left, not the starting 2, 0, 1. The link-existing radio gives
    // saving choice 1, the checked box gives 1, and the location-2 radio gives location 0.
    s->accept();
    EXPECT_EQ(ini("OTHER_SETTINGS", "optSaveResume"), QStringLiteral("1"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "optGenerateNewFileName"), QStringLiteral("1"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "optSelectedLocation"), QStringLiteral("0"));
}

TEST_F(DocStpTest, TheExampleJoinsPrefixFormatAndSuffixAndTheFormatIsStoredAtOnce)
{
    struct Case {
        const char* name;
        const char* prfx;
        const char* sfx;
        int frmt;
        const char* exmpl;
    };
    // Format 4 joins prefix, "Candidate Harold Brennick" and suffix with single blanks. Format 5
    // keeps only "Candidate", and format 0 puts last name, first name and a date. Empty affixes
    // still leave the joining blanks at both ends.
    const Case cases[] = {
        {"format 4", "Dr", "cv", 4, "Dr Candidate Harold Brennick cv"},
        {"format 5", "Dr", "cv", 5, "Dr Candidate cv"},
        {"format 0", "Dr", "cv", 0, "Dr Brennick Harold 06-23-02 cv"},
        {"no affixes keep their blanks", "", "", 4, " Candidate Harold Brennick "},
    };
    // One sheet serves every case, so the stored format carries from one case to the next.
    auto s = Sht();
    CDocumentSetup& p = Pg(*s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edt(p, CDocumentSetup::kIdPrfx)->setText(QString::fromLatin1(c.prfx));
        edt(p, CDocumentSetup::kIdSfx)->setText(QString::fromLatin1(c.sfx));
        // The combo box is set by its stored value rather than by row, the same value then
        // expected in the settings.
        p.FrmtBx()->SlByDta(c.frmt);
        EXPECT_EQ(p.ExmplTxt(), QString::fromLatin1(c.exmpl));
        // Each selection writes the format to the settings at once, while the sheet is still open.
        EXPECT_EQ(ini("OTHER_SETTINGS", "optFormatFilename"), QString::number(c.frmt)) << "stored before OK";
    }
    s->reject();
    // The last case selected 4. Because the format is written on selection, Cancel has nothing to
    // undo.
    EXPECT_EQ(ini("OTHER_SETTINGS", "optFormatFilename"), QStringLiteral("4")) << "Cancel keeps the stored format";
    // "<absent>" is the fixture's answer for a key never written: typed prefixes and suffixes
    // reach the settings only through OK.
    EXPECT_EQ(ini("OTHER_SETTINGS", "optPrefix"), QStringLiteral("<absent>")) << "the affixes wait for OK";

    // The examples for a file name of its own, and none for a format outside the six.
    QString ex = QStringLiteral("kept");
    // ex starts as "kept" to show each call overwrites it. An empty name makes format 4 show the
    // placeholder file name before the person's name.
    CFlNmFmtCmbBx::GtExmpl(4, QString(), ex);
    EXPECT_EQ(ex, QStringLiteral("My_FileName Harold Brennick"));
    CFlNmFmtCmbBx::GtExmpl(5, QStringLiteral("cv"), ex);
    EXPECT_EQ(ex, QStringLiteral("cv"));
    // Format 6 is past the six formats and yields the name alone, the same as format 5.
    CFlNmFmtCmbBx::GtExmpl(6, QStringLiteral("cv"), ex);
    EXPECT_EQ(ex, QStringLiteral("cv"));
}

// A stored 9 matches no entry, so the box falls back to row 0, whose value is 0, and it still
// holds exactly kFrmtCnt entries.
TEST_F(DocStpTest, AStoredFormatOutsideTheSixSelectsTheFirst)
{
    StOptFrmtFlNme(9);
    auto s = Sht();
    CDocumentSetup& p = Pg(*s);
    EXPECT_EQ(p.FrmtBx()->currentIndex(), 0);
    EXPECT_EQ(p.FrmtBx()->currentText(), QStringLiteral("Last_Name First_Name - Date"));
    EXPECT_EQ(p.FrmtBx()->GtSelDta(), 0);
    EXPECT_EQ(p.FrmtBx()->count(), CFlNmFmtCmbBx::kFrmtCnt);
}

TEST_F(DocStpTest, AnEmptyLocationShowsTheWorkingFolderWhichOkStores)
{
    // The stored path has blanks on both sides, which the page trims when it shows the path.
    StOptLctn1Pth(QStringLiteral("  /srv/cv1  "));
    auto s = Sht();
    CDocumentSetup& p = Pg(*s);
    EXPECT_EQ(edt(p, CDocumentSetup::kIdLctn1Pth)->text(), QStringLiteral("/srv/cv1"));
    // An empty location 2 shows the working folder with "SavedResume2" appended, in a box the user
    // cannot type into.
    EXPECT_EQ(edt(p, CDocumentSetup::kIdLctn2Pth)->text(), GtUtls()->GtWrkDir() + QStringLiteral("SavedResume2"));
    EXPECT_TRUE(edt(p, CDocumentSetup::kIdLctn2Pth)->isReadOnly());
    EXPECT_EQ(edt(p, CDocumentSetup::kIdPrfx)->maxLength(), 20);
    s->accept();
    // OK writes the shown fallback path for location 2 and the trimmed location 1. It also writes
    // the paste-to-notes value 1, which the test never touched.
    EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation2Path"), GtUtls()->GtWrkDir() + QStringLiteral("SavedResume2"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation1Path"), QStringLiteral("/srv/cv1"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "optPasteResumeToNotes"), QStringLiteral("1"));
}

// Each case types one text into one field. All but the last contain characters the settings cannot
// keep, and the last uses Windows-1252 letters beyond Latin-1, which are kept.
TEST_F(DocStpTest, TextsTheSettingsCannotKeepRefuseOkAndStoreNothing)
{
    struct Case {
        const char* name;
        int id;
        const char* key;
        QString typed;
        const char* what;  // the field the refusal names; null: kept
    };
    const Case cases[] = {
        {"prefix", CDocumentSetup::kIdPrfx, "optPrefix", QStringLiteral("\u0414\u0440"), "Prefix"},
        {"suffix", CDocumentSetup::kIdSfx, "optSuffix", QStringLiteral("cv \u7B80\u5386"), "Suffix"},
        {"location 1 name", CDocumentSetup::kIdLctn1Nme, "optLocation1Name", QStringLiteral("\u0141\u00F3d\u017A"), "Location 1 name"},
        {"location 2 name", CDocumentSetup::kIdLctn2Nme, "optLocation2Name", QStringLiteral("Out \U0001F4C1"), "Location 2 name"},
        {"Windows-1252 beyond Latin-1 kept", CDocumentSetup::kIdLctn1Nme, "optLocation1Name",
         QStringLiteral("Z\u00FCrich \u20AC \u0160"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one case's refusal box and stored keys out of the next.
        SetUp();
        // Saving choice 0 enables the prefix, suffix and location name boxes so they can be typed
        // into.
        StOptSvRsm(0);
        auto s = Sht();
        CDocumentSetup& p = Pg(*s);
        edt(p, c.id)->setText(c.typed);
        // A second change on the page, so the test can show that a refusal stores none of the
        // page, not just the bad field.
        clk(p, CDocumentSetup::kIdPstNts);
        s->accept();
        // The sheet closes only when the text is kept. A refusal leaves the dialog result not
        // Accepted.
        EXPECT_EQ(s->result() == QDialog::Accepted, !c.what);
        if (!c.what) {
            EXPECT_EQ(ini("OTHER_SETTINGS", c.key), c.typed);
            EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
            continue;
        }
        EXPECT_EQ(ini("OTHER_SETTINGS", c.key), QStringLiteral("<absent>"));
        EXPECT_EQ(ini("OTHER_SETTINGS", "optPasteResumeToNotes"), QStringLiteral("<absent>")) << "nothing of the page is stored";
        ASSERT_EQ(bxs.size(), 1);
        // The refusal names the field, then quotes the typed text, then says it cannot be saved.
        EXPECT_TRUE(bxs[0].startsWith(QStringLiteral("%1: \"%2\" cannot be saved").arg(QLatin1String(c.what), c.typed)))
            << qPrintable(bxs[0]);
        // After the refusal the sheet keeps this page active, so the user sees the field at fault.
        EXPECT_EQ(s->GtActvPg(), static_cast<QWidget*>(&p));
    }
}

TEST_F(DocStpTest, ABrowsedFolderIsStoredAtOnceWithoutItsTrailingSlashUnlessRefused)
{
    QTemporaryDir tmp;
    const QString ok = tmp.filePath(QStringLiteral("Resumes"));
    // A Cyrillic folder name and one containing » are both expected to be refused when chosen.
    const QString cyr = tmp.filePath(QStringLiteral("\u0420\u0435\u0437\u044e\u043c\u0435"));
    const QString sep = tmp.filePath(QStringLiteral("a\u00BBb"));
    for (const QString& d : {ok, cyr, sep}) ASSERT_TRUE(QDir().mkpath(d));
    StOptSvRsm(0);
    auto s = Sht();
    CDocumentSetup& p = Pg(*s);
    // The real folder dialog: shown at the folder, then OK or Cancel.
    const auto brws = [&](int lctn, const QString& to, bool accpt) {
        // The zero-delay timer fires inside the modal dialog's own event loop, once OnBrws has
        // opened it. The reference captures stay valid because OnBrws does not return until the
        // dialog closes.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CFldrDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Select a Folder"));
            dlg->Wnd()->NvgtTo(to);
            accpt ? dlg->accept() : dlg->reject();
        });
        p.OnBrws(lctn);
    };
    brws(2, ok, true);
    // The chosen folder is written at once, without the trailing slash a folder path may carry.
    EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation2Path"), ok) << "stored before OK, no trailing slash";
    EXPECT_EQ(edt(p, CDocumentSetup::kIdLctn2Pth)->text(), ok);
    // Cancelling the dialog on another folder leaves both the stored path and the shown one alone.
    brws(2, tmp.path(), false);
    EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation2Path"), ok) << "Cancel keeps the folder";
    for (const QString& bad : {cyr, sep}) {
        // The box list is cleared so each refused folder must raise exactly one box of its own.
        bxs.clear();
        brws(1, bad, true);
        // A refused folder is never stored, so location 1 stays unwritten.
        EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation1Path"), QStringLiteral("<absent>"));
        ASSERT_EQ(bxs.size(), 1);
        EXPECT_TRUE(bxs[0].contains(bad)) << qPrintable(bxs[0]);
    }
    // Cancel on the sheet does not undo a folder already stored by browsing.
    s->reject();
    EXPECT_EQ(ini("OTHER_SETTINGS", "optLocation2Path"), ok) << "Cancel keeps a browsed folder";
}
