// The Preferences pages on a new user's working folder: each setting they edit is loaded,
// changed, stored by OK and read back, and Cancel changes no file; then each page's own cases.
#include "OptFx.h"

#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "core/SttngsAcc.h"
#include "options/CBlackListPage.h"
#include "options/CPreffCityState.h"
#include "options/CQvMiscSettingsPage.h"
#include "options/CSetupJobsranks.h"
#include "platform/Win1252.h"
#include "stores/CFtrMgr.h"
#include "stores/StrObjs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace opttest;

namespace {

// Returns the literal's bytes unchanged, with no trailing NUL, so a test can write a list file
// exactly as a user's folder might hold it. The escapes in the callers are already single
// Windows-1252 bytes.
QByteArray w1252(const char* s) { return QByteArray(s); }
// A list file as the category and filter object writes it: its lines, then one NUL.
QByteArray lstFl(const char* s) { return QByteArray(s) + QByteArray(1, '\0'); }

// Linear search over the top-level rows by first-column text. The first match wins, and the result
// is -1 when no row has that text.
int rwOf(const CEdtLstCtrl& l, const QString& txt)
{
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        if (l.CllTxt(i, 0) == txt) return i;
    return -1;
}

// Sets one named row's check box. The ASSERT only ends this helper, not the calling test, so the
// test goes on after a missing row, with the failure recorded.
void stChk(CEdtLstCtrl& l, const QString& txt, bool on)
{
    const int r = rwOf(l, txt);
    ASSERT_GE(r, 0) << qPrintable(txt);
    l.topLevelItem(r)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Clearing first makes the given texts the whole selection, and an empty list leaves no row
// selected. Every text must name an existing row.
void sel(CEdtLstCtrl& l, const QStringList& txts)
{
    l.clearSelection();
    for (const QString& t : txts) l.topLevelItem(rwOf(l, t))->setSelected(true);
}

// Renders the list as text in row order, one entry per row with "+" for checked and "-" otherwise.
// For example, "Hired+ Called-" means the first row is checked and the second is not.
QString rws(const CEdtLstCtrl& l)
{
    QStringList out;
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        out << l.CllTxt(i, 0) + (COptPg::IsChkd(l, i) ? QStringLiteral("+") : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}

// Adds typed access to the Miscellaneous page's controls on top of the shared fixture.
class PgTest : public OptFx {
protected:
    CQvMiscSettingsPage& Misc(CSlyOptionsSheet& s) { return *s.MiscPg(); }
    // qobject_cast yields nullptr when the control with that id is not a W, so callers see a null
    // rather than a wrong type.
    template <class W>
    W* ctl(CQvMiscSettingsPage& m, int id)
    {
        return qobject_cast<W*>(m.Ctl(id));
    }
};

}  // namespace

// ---- Every setting of the four pages ---------------------------------------------------------

TEST_F(PgTest, EveryKeyLoadsChangesStoresOnOkAndStaysOnCancel)
{
    // One setting: the page it lives on, files or keys stored before the sheet opens, the edit
    // made on the open sheet, and the check run after OK.
    struct Case {
        const char* name;
        int pg;
        std::function<void()> before;  // what is stored before the sheet opens
        std::function<void(CSlyOptionsSheet&)> chng;
        std::function<void()> chk;     // after OK
    };
    const Case cases[] = {
        {"cities, one a line", 0, [] { stIni("PREFF_CITY_STATE", "KEY_PREFF_CITY", QStringLiteral("Boston")); },
         [](CSlyOptionsSheet& s) {
             // The stored city must already show in the edit, which proves loading before anything
             // is changed.
             EXPECT_EQ(s.PrefPg()->CtyEdt()->toPlainText(), QStringLiteral("Boston"));
             s.PrefPg()->CtyEdt()->setPlainText(QStringLiteral("Boston\nDallas , \r\n\nAustin\n"));
         },
         [] {
             EXPECT_EQ(ini("PREFF_CITY_STATE", "KEY_PREFF_CITY"), QStringLiteral("Boston,Dallas,Austin"));
             // A fresh feature manager rereads the stored settings and counts three cities. This
             // shows the comma-joined form is read back as separate entries.
             CFtrMgr f;
             f.RldAllFtrs();
             EXPECT_EQ(f.GtPrefCtyCnt(), 3);
         }},
        {"postal codes", 0, [] {},
         [](CSlyOptionsSheet& s) { s.PrefPg()->ZipEdt()->setPlainText(QStringLiteral("02110, 75201")); },
         [] { EXPECT_EQ(ini("PREFF_CITY_STATE", "KEY_PREFF_ZIP"), QStringLiteral("02110, 75201")); }},
        {"preferred states", 0, [] {},
         [](CSlyOptionsSheet& s) { stChk(*s.PrefPg()->Lst(), QStringLiteral("Texas"), true); },
         [] {
             const QByteArray f = tltest::readBytes(wrk(QStringLiteral("PrefStateCity.ctg")));
             // Each state is written as name, separator, flag, then the four-byte record end.
             // Texas carries 1 after the check, and only the first 80 bytes are printed on
             // failure.
             EXPECT_TRUE(f.contains("Texas\xBB" "1\xA5\xA5\xA5\xA5")) << f.left(80).constData();
             // Unchecked states are written too, with flag 0, not left out.
             EXPECT_TRUE(f.contains("Alabama\xBB" "0\xA5\xA5\xA5\xA5"));
         }},
        {"hot words", 1, [] { tltest::writeBytes(wrk(QStringLiteral("srchblacklist.ctg")), w1252("Java\xBB" "1\r\n")); },
         [](CSlyOptionsSheet& s) {
             // The single word in the file loads as checked because its stored flag is 1.
             EXPECT_EQ(rws(*s.HtPg()->Lst()), QStringLiteral("Java+"));
             stChk(*s.HtPg()->Lst(), QStringLiteral("Java"), false);
         },
         [] {
             // After OK the same word is kept but its flag byte becomes 0.
             EXPECT_TRUE(tltest::readBytes(wrk(QStringLiteral("srchblacklist.ctg"))).contains("Java\xBB" "0"));
         }},
        {"statuses and job categories", 2,
         [] {
             // Two lists on one page, each seeded with different flags so that loading both lists
             // can be told apart.
             tltest::writeBytes(wrk(QStringLiteral("myranks.ctg")), w1252("Hired\xBB" "1\r\nCalled\xBB" "1\r\n"));
             tltest::writeBytes(wrk(QStringLiteral("myjobs.ctg")), w1252("Java\xBB" "0\r\n"));
         },
         [](CSlyOptionsSheet& s) {
             // Statuses show in file order rather than sorted, which is why Hired comes before
             // Called.
             EXPECT_EQ(rws(*s.JbPg()->StsLst()), QStringLiteral("Hired+ Called+"));
             EXPECT_EQ(rws(*s.JbPg()->JbLst()), QStringLiteral("Java-"));
             stChk(*s.JbPg()->StsLst(), QStringLiteral("Called"), false);
             stChk(*s.JbPg()->JbLst(), QStringLiteral("Java"), true);
         },
         [] {
             // The whole file is compared: every line rewritten with its current flag, then the
             // single NUL the list writer appends.
             EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("myranks.ctg"))), lstFl("Hired\xBB" "1\r\nCalled\xBB" "0\r\n"));
             EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("myjobs.ctg"))), lstFl("Java\xBB" "1\r\n"));
             QStringList sts;
             // The global feature manager's status list is read after OK. It now holds only the
             // checked status, so it is reading the new file, not a copy kept in memory.
             GtFtrMgrPtr()->GtAlRcrtStsInArr(sts);
             EXPECT_EQ(sts, QStringList{QStringLiteral("Hired")}) << "the grid's list reads the new file";
         }},
        {"switches", 3, [] {},
         [](CSlyOptionsSheet& s) {
             // Each label click toggles the switch the label belongs to, so all five switches flip
             // away from their defaults.
             for (const int lbl : {1025, 1026, 1028, 1035, 1052}) clkLbl(*s.MiscPg(), lbl);
         },
         [] {
             EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"), QStringLiteral("0"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_REJECT_REPORT"), QStringLiteral("1"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "DO_VALIDATION"), QStringLiteral("1"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "AUTO_SOURCE_SELECTION"), QStringLiteral("0"));
             EXPECT_EQ(ini("OTHER_SETTINGS", "DONT_SHOW_IN_FUTURE"), QStringLiteral("1"));
         }},
        {"hidden switches carried", 3,
         [] {
             // These keys have no control on the page. Setting them to 1 beforehand lets the check
             // prove that OK carries them through unchanged.
             for (const char* k : {"SHOW_ERROR_REPORT", "SHOW_SLY_FORMAT", "NATIVE_FORMAT_OPTION", "ShowGridBeforeTransfer"})
                 stIni("OPTIONSETTINGS", k, QStringLiteral("1"));
         },
         [](CSlyOptionsSheet&) {},
         [] {
             for (const char* k : {"SHOW_ERROR_REPORT", "SHOW_SLY_FORMAT", "NATIVE_FORMAT_OPTION", "ShowGridBeforeTransfer"})
                 EXPECT_EQ(ini("OPTIONSETTINGS", k), QStringLiteral("1")) << k;
             // An untouched switch is still written on OK, with its default value.
             EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"), QStringLiteral("1")) << "its default";
         }},
        {"move resumes", 3, [] {}, [](CSlyOptionsSheet& s) { clkLbl(*s.MiscPg(), 1031); },
         [] { EXPECT_EQ(ini("OTHER_SETTINGS", "TRANSFER_FOLDER_OPTION"), QStringLiteral("1")); }},
        {"days filter", 3, [] { stIni("OPTIONSETTINGS", "editPrevDays", QStringLiteral("7")); },
         [](CSlyOptionsSheet& s) { clkLbl(*s.MiscPg(), 1048); },
         [] {
             EXPECT_EQ(ini("OPTIONSETTINGS", "Key_Date_Filter_Criteria"), QStringLiteral("2"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "editPrevDays"), QStringLiteral("7"));
         }},
        {"date range", 3,
         [] {
             // Dates are stored as month/day/year with no leading zeros, so "1/15/2024" is January
             // 15.
             stIni("OPTIONSETTINGS", "From_Datestamp", QStringLiteral("1/15/2024"));
             stIni("OPTIONSETTINGS", "To_Datestamp", QStringLiteral("12/1/2024"));
         },
         [](CSlyOptionsSheet& s) {
             // The stored text is parsed as month first, so the From box shows January 15, not an
             // invalid 15th month.
             EXPECT_EQ(s.MiscPg()->Frm()->date(), QDate(2024, 1, 15));
             // Label 1049 chooses the date-range mode, stored as criterion 3.
             clkLbl(*s.MiscPg(), 1049);
             s.MiscPg()->To()->setDate(QDate(2024, 2, 3));
         },
         [] {
             EXPECT_EQ(ini("OPTIONSETTINGS", "Key_Date_Filter_Criteria"), QStringLiteral("3"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "From_Datestamp"), QStringLiteral("1/15/2024"));
             // February 3 is written as "2/3/2024", with no zero padding on month or day.
             EXPECT_EQ(ini("OPTIONSETTINGS", "To_Datestamp"), QStringLiteral("2/3/2024"));
         }},
    };
    // Each case runs twice, Cancel first and then OK. SetUp is called by hand so that every run
    // starts from an emptied folder and reset globals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool ok : {false, true}) {
            SetUp();
            c.before();
            // The snapshot is taken after the case's own files are written, so any difference
            // afterwards comes from the sheet.
            const auto was = snpsht();
            auto s = Sht(1, c.pg);
            // Sht stored CurPage before building the sheet. This confirms the sheet opened on the
            // remembered page instead of its first one.
            ASSERT_EQ(s->GtActvIdx(), c.pg);
            c.chng(*s);
            if (ok) {
                s->accept();
                // Any message boxes raised during OK are printed, since a refused OK usually
                // explains itself in one.
                ASSERT_EQ(s->result(), QDialog::Accepted) << qPrintable(bxs.join('|'));
                c.chk();
            } else {
                s->reject();
                auto now = snpsht();
                // Opening a list page makes its missing list file, empty, as loading always does;
                // the sheet's own remembered page is written on close.
                for (auto it = now.begin(); it != now.end();) {
                    // erase returns the next iterator, so the loop advances only in the branch
                    // that keeps the entry.
                    if (!was.contains(it.key()) && it.value().isEmpty()) it = now.erase(it);
                    else ++it;
                }
                // The settings file is dropped from both snapshots because closing the sheet
                // rewrites it with the remembered page. The keys the cases care about are checked
                // one by one below instead.
                now.remove(QStringLiteral("TLSettings.ini"));
                auto wasNoIni = was;
                wasNoIni.remove(QStringLiteral("TLSettings.ini"));
                EXPECT_EQ(now, wasNoIni) << "Cancel changes no file";
                // Neither key is set by any case before the sheet opens, so after Cancel both must
                // still be missing.
                EXPECT_EQ(ini("PREFF_CITY_STATE", "KEY_PREFF_ZIP"), QStringLiteral("<absent>"));
                EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"), QStringLiteral("<absent>"));
            }
            // Neither the Cancel run nor the OK run may raise a message box for these valid edits.
            EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
        }
    }
}

// ---- Preferred State/City/Zip -------------------------------------------------------------------

TEST_F(PgTest, WithoutAStateFileTheStatesOfTheProgramFolderShowUncheckedAndSelectAllFollows)
{
    // Page 0, with no state file in the working folder.
    auto s = Sht(1, 0);
    CPreffCityState& p = *s->PrefPg();
    CEdtLstCtrl& l = *p.Lst();
    // The states come from the program folder's list, which holds at least 50 entries, with
    // Alabama first.
    ASSERT_GE(l.topLevelItemCount(), 50);
    EXPECT_EQ(l.CllTxt(0, 0), QStringLiteral("Alabama"));
    EXPECT_FALSE(p.SelAll()->isChecked());
    for (int i = 0; i < l.topLevelItemCount(); ++i) EXPECT_FALSE(COptPg::IsChkd(l, i));
    // Checking every row by hand must turn Select All on, without the box itself being touched.
    for (int i = 0; i < l.topLevelItemCount(); ++i) l.topLevelItem(i)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(p.SelAll()->isChecked()) << "every state checked by hand";
    // Unchecking any single row turns Select All off again.
    l.topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(p.SelAll()->isChecked());
    // Clicking the Select All label checks the box and every row with it.
    clkLbl(p, CPreffCityState::kIdSelAllLbl);
    EXPECT_TRUE(p.SelAll()->isChecked());
    EXPECT_TRUE(COptPg::AllChkd(l));
    // Clicking the box while it is checked unchecks every row, so no "+" is left.
    p.SelAll()->click();
    EXPECT_EQ(rws(l).count(QLatin1Char('+')), 0);
}

TEST_F(PgTest, StoredStatesShowSortedWithTheirMarks)
{
    // Three records in the name, separator, flag, record-end form, with one name in lowercase.
    tltest::writeBytes(wrk(QStringLiteral("PrefStateCity.ctg")),
                       w1252("Texas\xBB" "1\xA5\xA5\xA5\xA5" "alaska\xBB" "0\xA5\xA5\xA5\xA5" "Ohio\xBB" "1\xA5\xA5\xA5\xA5"));
    auto s = Sht(1, 0);
    // The order is case-insensitive. By plain byte order "alaska" would come after "Texas", but
    // here it comes first. Each row's flag becomes its check state.
    EXPECT_EQ(rws(*s->PrefPg()->Lst()), QStringLiteral("alaska- Ohio+ Texas+"));
    // Select All stays off while one row is unchecked.
    EXPECT_FALSE(s->PrefPg()->SelAll()->isChecked());
}

// ---- Hot Resumes --------------------------------------------------------------------------------

TEST_F(PgTest, HotWordChangesTellTheBusinessLogicWhenTheyCanAffectTheCurrentSet)
{
    // One edit to the hot-word list: whether it ends in OK, the value HtWrdChgdFlg must then hold,
    // and the file expected after OK.
    struct Case {
        const char* name;
        std::function<void(CBlackListPage&)> act;
        bool ok;
        int flg;
        QByteArray file;  // after OK
    };
    const Case cases[] = {
        {"active word switched off", [](CBlackListPage& p) { stChk(*p.Lst(), QStringLiteral("Java"), false); }, true, 1,
         lstFl("C++\xBB" "0\r\nJava\xBB" "0\r\n")},
        {"inactive word switched on", [](CBlackListPage& p) { stChk(*p.Lst(), QStringLiteral("C++"), true); }, true, 0,
         lstFl("C++\xBB" "1\r\nJava\xBB" "1\r\n")},
        {"added, then cancelled",
         [](CBlackListPage& p) {
             // The answerer lives only while OnAdd runs. It types "Perl" into the one dialog and
             // presses OK.
             NmAnswrr a({QStringLiteral("Perl")});
             p.OnAdd();
         },
         false, 1, {}},
        {"one removed, another added",
         [](CBlackListPage& p) {
             // Both rows are selected, so one Remove call empties the list.
             sel(*p.Lst(), {QStringLiteral("C++"), QStringLiteral("Java")});
             p.OnRmv();
             NmAnswrr a({QStringLiteral("Perl")});
             p.OnAdd();
             // Exactly one name dialog opened, meaning the first name was accepted.
             EXPECT_EQ(a.opnd, 1);
         },
         true, 1, lstFl("Perl\xBB" "1\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The seed lists Java before C++, which lets the expected files show that writing sorts
        // the names.
        tltest::writeBytes(wrk(QStringLiteral("srchblacklist.ctg")), w1252("Java\xBB" "1\r\nC++\xBB" "0\r\n"));
        auto s = Sht(1, 1);
        c.act(*s->HtPg());
        if (c.ok) s->accept();
        else s->reject();
        // The flag is read after the sheet closes, so edits made on the page count only once OK or
        // Cancel has run.
        EXPECT_EQ(GlblSt::HtWrdChgdFlg.load(), c.flg);
        if (c.ok) {
            // The file is compared only after OK, since a cancelled sheet is expected to leave it
            // as seeded.
            EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("srchblacklist.ctg"))), c.file);
        }
    }
}

TEST_F(PgTest, AnEmptyHotWordListHidesSelectAllAndDisablesRemove)
{
    // No hot-word file exists, so the list starts empty.
    auto s = Sht(1, 1);
    CBlackListPage& p = *s->HtPg();
    EXPECT_FALSE(p.RmvBtn()->isEnabled());
    // isVisibleTo is relative to the page, because the sheet was only made and never shown on
    // screen.
    EXPECT_FALSE(p.SelAll()->isVisibleTo(&p));
    EXPECT_FALSE(p.SelAllLbl()->isVisibleTo(&p));
    {
        // Three answers to one dialog, which stays open after each refusal. A blank name is
        // refused as missing. "Interested" is refused as existing even though the list is empty. "
        // Java " is accepted after trimming.
        NmAnswrr a({QStringLiteral("  "), QStringLiteral("Interested"), QStringLiteral(" Java ")});
        p.OnAdd();
    }
    EXPECT_EQ(bxs, (QStringList{QStringLiteral("Please specify 'Keyword'."),
                                QStringLiteral("A Keyword with 'Interested' already exists. Please use another name.")}));
    // The accepted name is stored trimmed and starts out checked.
    EXPECT_EQ(rws(*p.Lst()), QStringLiteral("Java+"));
    // With one row present, Remove is enabled and Select All appears, checked because its only row
    // is checked.
    EXPECT_TRUE(p.RmvBtn()->isEnabled());
    EXPECT_TRUE(p.SelAll()->isVisibleTo(&p));
    EXPECT_TRUE(p.SelAll()->isChecked());
}

// ---- Setup Status / Job Categories --------------------------------------------------------------

TEST_F(PgTest, ANameInUseRefusesTheWholeRemoveAndNamesIt)
{
    // Three statuses and two job categories are seeded so that removals can be mixed between names
    // in use and names not in use.
    tltest::writeBytes(wrk(QStringLiteral("myranks.ctg")), w1252("Called\xBB" "1\r\nHired\xBB" "1\r\nLost\xBB" "0\r\n"));
    tltest::writeBytes(wrk(QStringLiteral("myjobs.ctg")), w1252("Java\xBB" "1\r\nSales\xBB" "1\r\n"));
    // The use counters mark Hired and Sales as assigned to resumes, which is what the page checks
    // before it removes anything.
    bus.IncRcrtStsUse(QStringLiteral("Hired"));
    bus.IncJbCtgUse(QStringLiteral("Sales"));
    auto s = Sht(1, 2);
    CSetupJobsranks& p = *s->JbPg();
    sel(*p.StsLst(), {QStringLiteral("Called"), QStringLiteral("Hired")});
    // The removal covers Called and Hired. Hired is in use, so nothing is removed, not even
    // Called. One warning names only the name in use.
    p.OnRmvSts();
    EXPECT_EQ(bxs, QStringList{QStringLiteral("Recruitment status \"Hired\" is already assigned to few resume(s), please "
                                              "change the status of those resume(s) and try again.")});
    EXPECT_EQ(icns.at(0), QMessageBox::Warning);
    EXPECT_EQ(rws(*p.StsLst()), QStringLiteral("Called+ Hired+ Lost-")) << "nothing went";
    // Job categories follow the same rule with their own message text.
    sel(*p.JbLst(), {QStringLiteral("Sales")});
    p.OnRmvJb();
    EXPECT_EQ(bxs.last(), QStringLiteral("Job Category \"Sales\" is already assigned to few resume(s), please change the "
                                         "status of those resume(s) and try again."));

    bxs.clear();
    // Once no selected name is in use, both selected rows go, leaving Hired.
    sel(*p.StsLst(), {QStringLiteral("Called"), QStringLiteral("Lost")});
    p.OnRmvSts();
    EXPECT_TRUE(bxs.isEmpty());
    EXPECT_EQ(rws(*p.StsLst()), QStringLiteral("Hired+"));
    sel(*p.JbLst(), {QStringLiteral("Java")});
    p.OnRmvJb();
    // Remove with an empty selection removes nothing, so Sales stays.
    sel(*p.JbLst(), {});
    p.OnRmvJb();
    EXPECT_EQ(rws(*p.JbLst()), QStringLiteral("Sales+"));
    // Dropping the last use of Sales makes it removable, which empties the job list.
    bus.DecJbCtgUse(QStringLiteral("Sales"));
    sel(*p.JbLst(), {QStringLiteral("Sales")});
    p.OnRmvJb();
    // With its list empty the job Remove button is disabled, while the status side keeps its own
    // enabled state.
    EXPECT_FALSE(p.Ctl(CSetupJobsranks::kIdJbRmv)->isEnabled()) << "an empty list";
    EXPECT_TRUE(p.Ctl(CSetupJobsranks::kIdStsRmv)->isEnabled());
}

TEST_F(PgTest, AddedNamesAreCheckedAndDuplicatesOfEitherListRefused)
{
    tltest::writeBytes(wrk(QStringLiteral("myranks.ctg")), w1252("Hired\xBB" "1\r\n"));
    auto s = Sht(1, 2);
    CSetupJobsranks& p = *s->JbPg();
    {
        // One status dialog with three answers. "interested" is refused like "Interested" in the
        // hot words, and "HIRED" is refused as matching "Hired" whatever the case. Only "Called"
        // is added.
        NmAnswrr a({QStringLiteral("interested"), QStringLiteral("HIRED"), QStringLiteral("Called")});
        p.OnAdSts();
    }
    {
        // "Sales" is taken as a job category, which the status list does not hold.
        NmAnswrr a({QStringLiteral("Sales")});
        p.OnAdJb();
    }
    EXPECT_EQ(bxs, (QStringList{
                       QStringLiteral("A Recruitment Status with 'interested' already exists. Please use another name."),
                       QStringLiteral("A Recruitment Status with 'HIRED' already exists. Please use another name.")}));
    // Added names are appended unsorted and checked.
    EXPECT_EQ(rws(*p.StsLst()), QStringLiteral("Hired+ Called+"));
    EXPECT_EQ(rws(*p.JbLst()), QStringLiteral("Sales+"));
    EXPECT_TRUE(p.Ctl(CSetupJobsranks::kIdJbRmv)->isEnabled());
}

TEST_F(PgTest, EachEditListShowsItsHalfAtTheTop)
{
    // OptShwChc picks which half of the combined page is shown: 0 for statuses, 1 for job
    // categories.
    for (const int chc : {0, 1}) {
        SCOPED_TRACE(chc);
        SetUp();
        GlblSt::OptShwChc = chc;
        // Shown on the screen: the one page is made while it already shows.
        auto s = Sht(0, -1, true);
        CSetupJobsranks& p = *s->JbPg();
        // kJbToSts pairs each job control id with its status counterpart. Exactly one control of
        // each pair is visible.
        for (const auto& [jb, sts] : CSetupJobsranks::kJbToSts) {
            EXPECT_EQ(p.Ctl(jb)->isVisible(), chc == 1) << jb;
            EXPECT_EQ(p.Ctl(sts)->isVisible(), chc == 0) << sts;
            if (chc == 1) {
                // When job categories show, each job control takes the exact geometry of its
                // status counterpart, so the job half sits at the top.
                EXPECT_EQ(p.Ctl(jb)->geometry(), p.Ctl(sts)->geometry()) << jb;
            }
        }
    }
}

// ---- Miscellaneous ------------------------------------------------------------------------------

TEST_F(PgTest, MiscellaneousRefusesWrongFiltersAndPutsSoundValuesBack)
{
    // The current date is taken once and captured by value in the cases that compare against
    // today.
    const QDate tdy = QDate::currentDate();
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void(CQvMiscSettingsPage&)> act;  // on the shown page
        // The message the action must raise exactly once, or none when empty. md is the filter
        // mode GtDtMd must then report.
        QString msg;     // the one message, empty for none
        int md;          // the mode checked afterwards
        bool ok;         // the OK goes through
        std::function<void(CQvMiscSettingsPage&)> chk;
    };
    const QString mnths = QString::fromLatin1(CQvMiscSettingsPage::kMnthsMsg);
    const QString dys = QString::fromLatin1(CQvMiscSettingsPage::kDysMsg);
    const QString dts = QString::fromLatin1(CQvMiscSettingsPage::kDtMsg);
    // Shorthands that cast a page control by id. Both yield nullptr if the id names another kind
    // of widget.
    const auto edt = [](CQvMiscSettingsPage& m, int id) { return qobject_cast<QLineEdit*>(m.Ctl(id)); };
    const auto box = [](CQvMiscSettingsPage& m, int id) { return qobject_cast<QAbstractButton*>(m.Ctl(id)); };
    const Case cases[] = {
        {"empty months, chosen", [] {}, [](CQvMiscSettingsPage& m) { m.OnDtMd(1); }, mnths, 1, true,
         [&](CQvMiscSettingsPage& m) {
             EXPECT_EQ(edt(m, CQvMiscSettingsPage::kIdMnthsEdt)->text(), QStringLiteral("12"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "editPrevMonths"), QStringLiteral("12"));
         }},
        {"empty months, All Files", [] {}, [](CQvMiscSettingsPage& m) { m.OnDtMd(0); }, {}, 0, true,
         [](CQvMiscSettingsPage&) {
             EXPECT_EQ(ini("OPTIONSETTINGS", "editPrevMonths"), QStringLiteral("<absent>"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "Key_Date_Filter_Criteria"), QStringLiteral("0"));
         }},
        {"days 0", [] { stIni("OPTIONSETTINGS", "editPrevDays", QStringLiteral("0")); },
         [](CQvMiscSettingsPage& m) { m.OnDtMd(2); }, dys, 2, true,
         [&](CQvMiscSettingsPage& m) { EXPECT_EQ(edt(m, CQvMiscSettingsPage::kIdDysEdt)->text(), QStringLiteral("31")); }},
        {"days 32 typed", [] { stIni("OPTIONSETTINGS", "Key_Date_Filter_Criteria", QStringLiteral("2")); },
         [&](CQvMiscSettingsPage& m) {
             // With days already the stored mode, typing 32 makes the check before leaving the
             // page fail. The page puts back 31, which OK stores.
             edt(m, CQvMiscSettingsPage::kIdDysEdt)->setText(QStringLiteral("32"));
             EXPECT_FALSE(m.OnKillActive());
         },
         dys, 2, true, [](CQvMiscSettingsPage&) { EXPECT_EQ(ini("OPTIONSETTINGS", "editPrevDays"), QStringLiteral("31")); }},
        {"to before from",
         [] {
             stIni("OPTIONSETTINGS", "From_Datestamp", QStringLiteral("3/5/2024"));
             stIni("OPTIONSETTINGS", "To_Datestamp", QStringLiteral("3/4/2024"));
         },
         [](CQvMiscSettingsPage& m) { m.OnDtMd(3); }, dts, 3, true,
         [=](CQvMiscSettingsPage& m) {
             EXPECT_EQ(m.Frm()->date(), tdy);
             EXPECT_EQ(m.To()->date(), tdy);
         }},
        {"from in the future", [] {},
         [=](CQvMiscSettingsPage& m) {
             // A From date after today is also refused and reset to today.
             m.Frm()->setDate(tdy.addDays(1));
             m.OnDtMd(3);
         },
         dts, 3, true, [=](CQvMiscSettingsPage& m) { EXPECT_EQ(m.Frm()->date(), tdy); }},
        {"a range to today passes", [] {},
         [=](CQvMiscSettingsPage& m) {
             m.Frm()->setDate(tdy.addDays(-3));
             m.To()->setDate(tdy);
             m.OnDtMd(3);
         },
         {}, 3, true,
         [=](CQvMiscSettingsPage&) {
             // A To date equal to today passes and is stored in M/d/yyyy form.
             EXPECT_EQ(ini("OPTIONSETTINGS", "To_Datestamp"), tdy.toString(QStringLiteral("M/d/yyyy")));
         }},
        {"kinds 2 and 16", [] { stIni("OPTIONSETTINGS", "Chk_FileType", Win1252::toUnicode("2\xBB" "16\xBB")); },
         [](CQvMiscSettingsPage&) {}, {}, 0, true,
         [&](CQvMiscSettingsPage& m) {
             EXPECT_TRUE(box(m, CQvMiscSettingsPage::kIdDoc)->isChecked());
             EXPECT_FALSE(box(m, CQvMiscSettingsPage::kIdRtf)->isChecked());
             EXPECT_TRUE(box(m, CQvMiscSettingsPage::kIdTxt)->isChecked());
             EXPECT_FALSE(box(m, CQvMiscSettingsPage::kIdHtm)->isChecked());
         }},
        {"none left", [] { stIni("OPTIONSETTINGS", "Chk_FileType", Win1252::toUnicode("16\xBB")); },
         [](CQvMiscSettingsPage& m) { clkLbl(m, 1039); }, QString::fromLatin1(CQvMiscSettingsPage::kKndMsg), 0, true,
         [](CQvMiscSettingsPage&) { EXPECT_EQ(ini("OPTIONSETTINGS", "Chk_FileType"), Win1252::toUnicode("2\xBB")); }},
        {"PDF and grabbed text kept",
         [] { stIni("OPTIONSETTINGS", "Chk_FileType", Win1252::toUnicode("2\xBB" "8\xBB" "128\xBB")); },
         [&](CQvMiscSettingsPage& m) {
             box(m, CQvMiscSettingsPage::kIdRtf)->click();
             box(m, CQvMiscSettingsPage::kIdDoc)->click();
         },
         {}, 0, true,
         [](CQvMiscSettingsPage&) {
             EXPECT_EQ(ini("OPTIONSETTINGS", "Chk_FileType"), Win1252::toUnicode("4\xBB" "8\xBB" "128\xBB"));
         }},
        {"missing key: as the settings read it", [] {}, [](CQvMiscSettingsPage&) {}, {}, 0, true,
         [&](CQvMiscSettingsPage& m) {
             QList<int> rd;
             // SetUp empties the folder again, so GtChkFlTypArr reads the kinds that apply when
             // the key is missing. The same missing key is what the page loaded from.
             SetUp();
             GtChkFlTypArr(rd);
             const int ids[] = {CQvMiscSettingsPage::kIdDoc, CQvMiscSettingsPage::kIdRtf, CQvMiscSettingsPage::kIdTxt,
                                CQvMiscSettingsPage::kIdHtm};
             // kKnds and ids share one index order, so box i must be checked exactly when its kind
             // appears in what was read.
             for (std::size_t i = 0; i < CQvMiscSettingsPage::kKnds.size(); ++i)
                 EXPECT_EQ(box(m, ids[i])->isChecked(), rd.contains(CQvMiscSettingsPage::kKnds[i])) << ids[i];
             // Stored whole after OK: the page's kinds and PDF and grabbed text as read.
             QString all;
             for (const int k : rd) all += QString::number(k) + QChar(0xBB);
             // An apply on the emptied folder writes every kind read, including those without a
             // box, in read order.
             m.OnApply();
             EXPECT_EQ(ini("OPTIONSETTINGS", "Chk_FileType"), all);
         }},
        {"a stored empty list stays none", [] { stIni("OPTIONSETTINGS", "Chk_FileType", QString()); },
         [](CQvMiscSettingsPage&) {}, {}, 0, true,
         [](CQvMiscSettingsPage&) { EXPECT_EQ(ini("OPTIONSETTINGS", "Chk_FileType"), QString()); }},
        {"German locale",
         [] {
             // Under a German default locale, the stored date text must still be parsed month
             // first.
             QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
             stIni("OPTIONSETTINGS", "From_Datestamp", QStringLiteral("3/5/2024"));
         },
         [=](CQvMiscSettingsPage& m) {
             EXPECT_EQ(m.Frm()->date(), QDate(2024, 3, 5));
             m.To()->setDate(QDate(2024, 11, 20));
             m.OnDtMd(3);
         },
         {}, 3, true,
         [](CQvMiscSettingsPage&) {
             // The locale is reset before the assertions, so a failing check cannot leave German
             // in place for later cases. Both dates are still written as M/d/yyyy.
             QLocale::setDefault(QLocale::c());
             EXPECT_EQ(ini("OPTIONSETTINGS", "From_Datestamp"), QStringLiteral("3/5/2024"));
             EXPECT_EQ(ini("OPTIONSETTINGS", "To_Datestamp"), QStringLiteral("11/20/2024"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder. before() then writes its keys before the sheet
        // loads them.
        SetUp();
        c.before();
        auto s = Sht(1, 3);
        CQvMiscSettingsPage& m = *s->MiscPg();
        c.act(m);
        // The message list is compared whole, so an extra box fails as surely as a missing one.
        EXPECT_EQ(bxs, c.msg.isEmpty() ? QStringList() : QStringList{c.msg});
        EXPECT_EQ(m.GtDtMd(), c.md);
        // Cleared so the result message below shows only boxes raised by the accept.
        bxs.clear();
        s->accept();
        EXPECT_EQ(s->result() == QDialog::Accepted, c.ok) << qPrintable(bxs.join('|'));
        c.chk(m);
    }
    // Reset once more in case a German case stopped before its own reset.
    QLocale::setDefault(QLocale::c());
}

TEST_F(PgTest, ARefusedApplyKeepsTheSwitchesAndFiltersAlreadyStored)
{
    auto s = Sht(1, 3);
    CQvMiscSettingsPage& m = *s->MiscPg();
    // Two switches are flipped and the months filter is chosen before the apply that will be
    // refused.
    clkLbl(m, 1025);
    clkLbl(m, 1031);
    m.OnDtMd(1);
    qobject_cast<QLineEdit*>(m.Ctl(CQvMiscSettingsPage::kIdMnthsEdt))->setText(QStringLiteral("13"));
    // Choosing months with none stored has already raised the months message. Clearing here leaves
    // only what the apply raises.
    bxs.clear();
    // Applied while another page is shown, so that the page's own check before leaving is
    // not what refuses.
    EXPECT_FALSE(m.OnApply());
    EXPECT_EQ(bxs, QStringList{QString::fromLatin1(CQvMiscSettingsPage::kMnthsMsg)});
    // The refused 13 is put back to 12, the same value the empty-months case restores.
    EXPECT_EQ(qobject_cast<QLineEdit*>(m.Ctl(CQvMiscSettingsPage::kIdMnthsEdt))->text(), QStringLiteral("12"));
    // The switches and filter mode are stored even though the apply as a whole returns false.
    EXPECT_EQ(ini("OPTIONSETTINGS", "SHOW_SPLASH_SCREEN"), QStringLiteral("0"));
    EXPECT_EQ(ini("OTHER_SETTINGS", "TRANSFER_FOLDER_OPTION"), QStringLiteral("1"));
    EXPECT_EQ(ini("OPTIONSETTINGS", "Key_Date_Filter_Criteria"), QStringLiteral("1"));
}

TEST_F(PgTest, WithoutX11TheAutoSourceBoxKeepsItsValueAndSaysWhy)
{
    // The fake windows report that automatic source selection is unavailable.
    wnds.autoSrc = false;
    auto s = Sht(1, 3);
    CQvMiscSettingsPage& m = *s->MiscPg();
    QWidget* b = m.Ctl(CQvMiscSettingsPage::kIdAutoSrc);
    EXPECT_FALSE(b->isEnabled());
    // A disabled box still shows the stored or default value, not a forced off.
    EXPECT_TRUE(qobject_cast<QCheckBox*>(b)->isChecked()) << "the default 1";
    EXPECT_EQ(b->toolTip(), QString::fromLatin1(CQvMiscSettingsPage::kNoAutoSrcTip));
    // Clicking the label of a disabled box changes nothing, so OK writes back the unchanged 1.
    clkLbl(m, 1035);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(b)->isChecked());
    s->accept();
    EXPECT_EQ(ini("OPTIONSETTINGS", "AUTO_SOURCE_SELECTION"), QStringLiteral("1"));
}

// ---- Texts the files cannot keep -------------------------------------------------------------

TEST_F(PgTest, EveryListRefusesNamesItsFileCannotKeepAndStoresTheOthersExactly)
{
    struct Case {
        const char* name;
        int pg;
        std::function<void(CSlyOptionsSheet&)> add;
        const char* file;
        const char* knd;
    };
    const Case cases[] = {
        {"hot words", 1, [](CSlyOptionsSheet& s) { s.HtPg()->OnAdd(); }, "srchblacklist.ctg", "Keyword"},
        {"statuses", 2, [](CSlyOptionsSheet& s) { s.JbPg()->OnAdSts(); }, "myranks.ctg", "Recruitment Status"},
        {"job categories", 2, [](CSlyOptionsSheet& s) { s.JbPg()->OnAdJb(); }, "myjobs.ctg", "Jobs category"},
    };
    // Three names the list files cannot keep: one holding the field separator, one Cyrillic and
    // one Han, neither of which has Windows-1252 bytes.
    const QString sep = QStringLiteral("Sales\u00BBLead");
    const QString cyr = QStringLiteral("\u041F\u0440\u043E\u0434\u0430\u0436\u0438");
    const QString han = QStringLiteral("\u9500\u552E");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto s = Sht(1, c.pg);
        {
            // Two words that would both be stored as "??" would also merge into one.
            NmAnswrr a({sep, cyr, han, QStringLiteral("Edit List..."), QStringLiteral("Sales-Lead \u20AC")});
            c.add(*s);
        }
        // Four refusals: three for names that cannot be kept, and one for "Edit List...", which
        // counts as already existing in every list.
        ASSERT_EQ(bxs.size(), 4) << qPrintable(bxs.join('|'));
        const QString knd = QString::fromLatin1(c.knd);
        for (int i = 0; i < 3; ++i) {
            const QString nme = QStringList{sep, cyr, han}[i];
            // Each refusal starts with the list's own kind and the name as typed. The text after
            // the colon is not compared.
            EXPECT_TRUE(bxs[i].startsWith(QStringLiteral("A %1 cannot be named '%2':").arg(knd, nme))) << qPrintable(bxs[i]);
        }
        EXPECT_EQ(bxs[3], QStringLiteral("A %1 with 'Edit List...' already exists. Please use another name.").arg(knd));
        s->accept();
        // The euro sign is kept as its single Windows-1252 byte, and the refused names leave no
        // trace in the file.
        EXPECT_EQ(tltest::readBytes(wrk(QString::fromLatin1(c.file))), lstFl("Sales-Lead \x80\xBB" "1\r\n"));
    }
}

// The lists of name and flag separate only with 0xBB: a pound or yen sign, alone or in runs,
// is kept and comes back byte for byte.
TEST_F(PgTest, ListsOfNameAndFlagRefuseOnlyTheirSeparatorAndKeepEveryOtherNameExactly)
{
    struct Case {
        const char* name;
        int pg;
        std::function<void(CSlyOptionsSheet&)> add;
        std::function<CEdtLstCtrl*(CSlyOptionsSheet&)> lst;
        const char* file;
        const char* knd;
        bool srtd;  // the file keeps the names sorted
    };
    const Case cases[] = {
        {"hot words", 1, [](CSlyOptionsSheet& s) { s.HtPg()->OnAdd(); }, [](CSlyOptionsSheet& s) { return s.HtPg()->Lst(); },
         "srchblacklist.ctg", "Keyword", true},
        {"statuses", 2, [](CSlyOptionsSheet& s) { s.JbPg()->OnAdSts(); }, [](CSlyOptionsSheet& s) { return s.JbPg()->StsLst(); },
         "myranks.ctg", "Recruitment Status", false},
        {"job categories", 2, [](CSlyOptionsSheet& s) { s.JbPg()->OnAdJb(); }, [](CSlyOptionsSheet& s) { return s.JbPg()->JbLst(); },
         "myjobs.ctg", "Jobs category", false},
    };
    const auto nms = [](const CEdtLstCtrl& l) {
        QStringList out;
        for (int i = 0; i < l.topLevelItemCount(); ++i) out << l.CllTxt(i, 0);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto s = Sht(1, c.pg);
        QStringList kept;
        // Every row is tried on the same open sheet, so the accepted names pile up in one list.
        // Only the nmFlg column matters to these files.
        for (const NmFlRow& r : nmFlRows()) {
            SCOPED_TRACE(r.what);
            // Cleared per row so each row's messages are judged alone.
            bxs.clear();
            {
                NmAnswrr a({r.nme});
                c.add(*s);
            }
            // An accepted name must raise no box, and it is remembered in the order added.
            if (r.nmFlg) {
                EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
                kept << r.nme;
            } else {
                // A refused name raises exactly one box, whose start names the list's kind and the
                // name.
                ASSERT_EQ(bxs.size(), 1);
                EXPECT_TRUE(bxs[0].startsWith(QStringLiteral("A %1 cannot be named '%2':").arg(QLatin1String(c.knd), r.nme)))
                    << qPrintable(bxs[0]);
            }
        }
        // On screen the names stay in the order added, even for the list whose file is sorted.
        EXPECT_EQ(nms(*c.lst(*s)), kept);
        s->accept();
        // Only the hot-word file sorts its names, so only there is the expected order sorted.
        if (c.srtd) kept.sort();
        QByteArray want;
        // Each kept name becomes its Windows-1252 bytes, then 0xBB, flag 1 and CRLF, so a pound or
        // yen sign stays one byte.
        for (const QString& n : kept) want += Win1252::fromUnicode(n) + "\xBB" "1\r\n";
        const QByteArray got = tltest::readBytes(wrk(QString::fromLatin1(c.file)));
        EXPECT_EQ(got, want + QByteArray(1, '\0'));
        // "Offer £40k+" must appear as a whole record, either at the file's start or after a line
        // end, so its pound byte was not read as part of a separator.
        EXPECT_TRUE(got.contains("\nOffer \xA3" "40k+\xBB" "1\r\n") || got.startsWith("Offer \xA3" "40k+\xBB" "1\r\n"));
        // Reassigning destroys the old sheet before a new one loads the same file, so the names
        // come back from disk, not from memory.
        s = Sht(1, c.pg);
        EXPECT_EQ(nms(*c.lst(*s)), kept) << "read back as typed";
    }
}

TEST_F(PgTest, CityAndPostalCodeTheSettingsCannotKeepRefuseOkAndStoreNothing)
{
    struct Case {
        const char* name;
        bool cty;
        QString typed;
        QString stored;  // "<absent>": refused
    };
    // Three inputs hold characters Windows-1252 lacks and must refuse OK. The last holds letters
    // that Windows-1252 has but Latin-1 lacks, and must be stored as typed.
    const Case cases[] = {
        {"Polish city", true, QStringLiteral("\u0141\u00F3d\u017A, Krak\u00F3w"), QStringLiteral("<absent>")},
        {"Cyrillic city", true, QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"), QStringLiteral("<absent>")},
        {"postal code with a CJK digit", false, QStringLiteral("02110, \u4E00"), QStringLiteral("<absent>")},
        {"Windows-1252 beyond Latin-1 kept", true, QStringLiteral("\u0160ibenik, Z\u00FCrich"),
         QStringLiteral("\u0160ibenik, Z\u00FCrich")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto s = Sht(1, 0);
        CPreffCityState& p = *s->PrefPg();
        (c.cty ? p.CtyEdt() : p.ZipEdt())->setPlainText(c.typed);
        // Checking a state gives the page one more pending change, which the refusal must also
        // hold back.
        stChk(*p.Lst(), QStringLiteral("Texas"), true);
        // The state file is read before OK, as it stands once the page has loaded it, to compare
        // after a refusal.
        const QByteArray sts = tltest::readBytes(wrk(QStringLiteral("PrefStateCity.ctg")));
        s->accept();
        const char* key = c.cty ? "KEY_PREFF_CITY" : "KEY_PREFF_ZIP";
        EXPECT_EQ(ini("PREFF_CITY_STATE", key), c.stored);
        const bool refused = c.stored == QStringLiteral("<absent>");
        // A refused value leaves the key missing and the sheet not accepted.
        EXPECT_EQ(s->result() == QDialog::Accepted, !refused);
        if (refused) {
            ASSERT_EQ(bxs.size(), 1);
            // The message starts with the field's name and the quoted text.
            EXPECT_TRUE(bxs[0].startsWith(QStringLiteral("%1: \"").arg(c.cty ? "City" : "Postal Code"))) << qPrintable(bxs[0]);
            // The checked state is not written either, so a refusal stores nothing of the page.
            EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("PrefStateCity.ctg"))), sts) << "nothing of the page is written";
            // The sheet stays on the page that refused, so the user sees the field at fault.
            EXPECT_EQ(s->GtActvPg(), static_cast<QWidget*>(&p));
        } else {
            EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
        }
    }
}
