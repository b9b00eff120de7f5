// The Destination Setup page over two test product drivers whose fields fall into several
// buckets of the page's field map: the rows and what they show, the check that refuses a grid
// column chosen twice, what is saved, switching the destination, OK, Cancel, and the setup
// that follows when the options come from the destination list.
#include "OptFx.h"
#include "PrdFx.h"

#include "core/SttngsAcc.h"
#include "options/CDestinationSetup.h"
#include "options/CDstTplMnuWnd.h"
#include "options/CTxtPrRptRec.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>

using namespace opttest;

namespace {

// kNtMpd is the text a row shows for a field that has no mapping.
const QString kNtMpd = QStringLiteral("-Click Here To Map-");

class DstStpTest : public OptFx {
protected:
    void SetUp() override
    {
        Rst();
        // The field-tag menu window is installed on bus before the drivers are added, so the page
        // has a menu to build when it opens.
        bus.StDstTplMnu(std::make_unique<CDstTplMnuWnd>());
        // Field ids by bucket ((id >> 4) mod 17): 272 in 0, 300 in 1, 40 and 44 in 2, 48 in 3;
        // 1 is one of the program's own fields.
        drvs.Ad(QStringLiteral("alpha.prd"), {QStringLiteral("LinkName=Alpha Contacts"),
                                              QStringLiteral("Tags=1:First Name,40:Hobby,44:Skills,48:Rating,272:Region Code,300:Source"),
                                              QStringLiteral("Template=64:Skills,64:Hobby")});
        // beta has a single field, 500, which is the only row expected after switching to it.
        drvs.Ad(QStringLiteral("beta.prd"), {QStringLiteral("LinkName=Beta Sheet"), QStringLiteral("Tags=500:Notes"),
                                             QStringLiteral("Template=64:Notes")});
    }
    // A new user's working folder with the first driver current.
    void Rst()
    {
        OptFx::SetUp();
        GlblSt::FldTgMnuFlg = 0;
        GlblSt::CurDstDrvIdx = 0;
        StCurrDst(2);
    }
    void TearDown() override
    {
        GlblSt::CurDstDrvIdx = 0;
        StCurrDst(0);
        GlblSt::FldTgMnuFlg = 0;
        OptFx::TearDown();
    }

    CDestinationSetup& Pg(CSlyOptionsSheet& s) { return *s.DstPg(); }
    // "name=value" of every row, in order.
    static QString rws(const CDestinationSetup& p)
    {
        // rws returns each row as column 0, '=', column 1, joined with '|'.
        QStringList out;
        for (int r = 0; r < p.Rpt()->topLevelItemCount(); ++r)
            out << p.Rpt()->topLevelItem(r)->text(0) + QLatin1Char('=') + p.Rpt()->topLevelItem(r)->text(1);
        return out.join(QLatin1Char('|'));
    }
    static QTreeWidgetItem* rw(const CDestinationSetup& p, const QString& nme)
    {
        for (int r = 0; r < p.Rpt()->topLevelItemCount(); ++r)
            if (p.Rpt()->topLevelItem(r)->text(0) == nme) return p.Rpt()->topLevelItem(r);
        return nullptr;
    }
    static void st(const CDestinationSetup& p, const QString& nme, const QString& val)
    {
        // st writes column 1 the way a typed default would appear. A missing row fails the test
        // and returns before the null item is used.
        QTreeWidgetItem* it = rw(p, nme);
        ASSERT_NE(it, nullptr) << nme.toStdString();
        it->setText(1, val);
    }
    // The user picks the item of that text in the destination box.
    static void pck(CDestinationSetup& p, const QString& txt)
    {
        // setCurrentIndex alone does not emit activated, which is Qt's signal for a user's choice.
        // So pck emits it by hand to run the page's switch.
        const int i = p.Cmb()->findText(txt);
        ASSERT_GE(i, 0) << txt.toStdString();
        p.Cmb()->setCurrentIndex(i);
        emit p.Cmb()->activated(i);
    }
    // The stored mapping of a field of the current destination: "value/code", "none".
    QString mpng(const QString& nme)
    {
        // The user fields are reloaded from storage, so mpng reports what was saved rather than
        // the page's rows. cd starts at -99, so a field that GtFldInf does not fill reads "none".
        // A Skills row saved as "Keywords" reads "/21": an empty value and code 21.
        bus.LdUsrFlds(1);
        QString val = QStringLiteral("none");
        int cd = -99;
        bus.GtFldInf(nme, val, cd);
        return cd == -99 ? QStringLiteral("none") : val + QLatin1Char('/') + QString::number(cd);
    }

    PrdDrvs drvs;
};

}  // namespace

TEST_F(DstStpTest, RowsFollowTheFieldMapsOrderAndShowTheStoredMappings)
{
    ASSERT_EQ(bus.LdUsrFlds(1), 1);
    // Four mappings are stored first: Source as the text "Web Site" with code -1, Skills as code
    // 21, Rating as 0 and Hobby as 99. In the rows, Source shows its text, Skills shows
    // "Keywords", and both 0 and 99 show as not mapped.
    bus.StFldInf(300, QStringLiteral("Source"), QStringLiteral("Web Site"), -1);
    bus.StFldInf(44, QStringLiteral("Skills"), QString(), 21);
    bus.StFldInf(48, QStringLiteral("Rating"), QString(), 0);
    bus.StFldInf(40, QStringLiteral("Hobby"), QString(), 99);
    ASSERT_EQ(bus.SvMpngs(), 1);

    // The sheet is opened with page 4 active.
    auto s = Sht(1, 4);
    CDestinationSetup& p = Pg(*s);
    ASSERT_EQ(s->GtActvIdx(), 4);
    EXPECT_EQ(rws(p), QStringLiteral("Region Code=%1|Source=Web Site|Skills=Keywords|Hobby=%1|Rating=%1").arg(kNtMpd))
        << "buckets ascending, the newest id first inside one; the program's own field has no row";
    // Each row is a CTxtPrRptRec whose value holds the field id; for Skills that is 44.
    EXPECT_EQ(static_cast<CTxtPrRptRec*>(rw(p, QStringLiteral("Skills")))->GtVal().toInt(), 44);
    EXPECT_EQ(p.Rpt()->headerItem()->text(0), QStringLiteral("Select Fields"));
    EXPECT_EQ(p.Rpt()->headerItem()->text(1), QStringLiteral("Enter Default Value"));

    QStringList itms;
    for (int i = 0; i < p.Cmb()->count(); ++i) itms << QStringLiteral("%1 %2").arg(p.Cmb()->itemText(i)).arg(p.Cmb()->itemData(i).toInt());
    // The box lists the drivers by their link names, with System Folders after them, each with its
    // own item data.
    EXPECT_EQ(itms.join(QLatin1Char('|')), QStringLiteral("Alpha Contacts 15700|Beta Sheet 15701|System Folders 15702"));
    EXPECT_EQ(p.Cmb()->currentIndex(), 0);
    // Opening the page for a product destination builds the field-tag menu. The menu then maps a
    // field name back to its id.
    EXPECT_EQ(GlblSt::FldTgMnuFlg.load(), 1) << "the field-tag menu is built for the destination";
    EXPECT_EQ(bus.GtDstTplMnu()->GtTgId(QStringLiteral("Skills")), 44);
}

TEST_F(DstStpTest, AGridColumnChosenTwiceIsRefusedAndNothingIsSaved)
{
    struct Case {
        const char* name;
        const char* skills;
        const char* hobby;
        bool ok;
    };
    const Case cases[] = {
        {"two Keywords", "Keywords", "Keywords", false},
        {"equal default texts", "Same", "Same", true},
        {"a choice and the same default text", "Resume Age", "resume age", true},
        {"not mapped twice", "-Click Here To Map-", "-Click Here To Map-", true},
    };
    // Each case starts with a fresh folder and compares a snapshot of the stored settings. A
    // refused OK must leave every byte as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rst();
        auto s = Sht(1, 4);
        CDestinationSetup& p = Pg(*s);
        const QMap<QString, QByteArray> before = snpsht();
        st(p, QStringLiteral("Skills"), QString::fromLatin1(c.skills));
        st(p, QStringLiteral("Hobby"), QString::fromLatin1(c.hobby));
        // OK with two rows on the same grid choice ("Keywords") is refused: the sheet is not
        // accepted and one critical box shows kDupMsg. Equal free texts pass. So does "resume age"
        // beside the choice "Resume Age", because it differs in case.
        s->accept();
        EXPECT_EQ(s->result() == QDialog::Accepted, c.ok);
        if (!c.ok) {
            EXPECT_EQ(bxs, QStringList{QString::fromLatin1(CDestinationSetup::kDupMsg)});
            EXPECT_EQ(icns.back(), QMessageBox::Critical);
            EXPECT_EQ(cptns.back(), QStringLiteral("Talentra Pro v5.0"));
            EXPECT_EQ(snpsht(), before) << "nothing saved";
            continue;
        }
        EXPECT_TRUE(bxs.isEmpty());
        // ChcOf gives a text's index in kChcs, or a negative value for free text. A choice is
        // saved as an empty value with that choice's code. Free text is saved as itself with code
        // -1, e.g. "Same" gives "Same/-1".
        const int skCd = CDestinationSetup::ChcOf(QString::fromLatin1(c.skills));
        EXPECT_EQ(mpng(QStringLiteral("Skills")),
                  skCd < 0 ? QString::fromLatin1(c.skills) + QStringLiteral("/-1")
                           : QStringLiteral("/%1").arg(CDestinationSetup::kChcs[std::size_t(skCd)].cd));
        // Hobby is expected to share the Skills code only when the Skills text is choice 0.
        // Otherwise its text is saved as a default text with code -1.
        EXPECT_EQ(mpng(QStringLiteral("Hobby")).section(QLatin1Char('/'), 1), skCd == 0 ? QStringLiteral("0") : QStringLiteral("-1"));
    }
}

TEST_F(DstStpTest, ADefaultTextTheFieldMapCannotKeepIsRefusedAndNothingIsSaved)
{
    struct Case {
        const char* name;
        QString typed;
        bool ok;
    };
    const Case cases[] = {
        {"outside Windows-1252", QStringLiteral("\u0141\u00F3d\u017A"), false},
        {"the map's field separator", QStringLiteral("North\u00BB7"), false},
        {"a line break", QStringLiteral("North\n<<1\u00BBFirst Name"), false},
        {"Windows-1252 beyond Latin-1 kept", QStringLiteral("Z\u00FCrich \u20AC \u0160"), true},
    };
    // A default text with a character outside Windows-1252, the map's separator, or a line break
    // is refused. The one box starts with the field name and the quoted text, and nothing is
    // written. Windows-1252 letters beyond Latin-1, such as the euro sign, are kept and saved with
    // code -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rst();
        auto s = Sht(1, 4);
        CDestinationSetup& p = Pg(*s);
        const QMap<QString, QByteArray> before = snpsht();
        st(p, QStringLiteral("Region Code"), c.typed);
        s->accept();
        EXPECT_EQ(s->result() == QDialog::Accepted, c.ok);
        if (c.ok) {
            EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
            EXPECT_EQ(mpng(QStringLiteral("Region Code")), c.typed + QStringLiteral("/-1"));
            continue;
        }
        ASSERT_EQ(bxs.size(), 1);
        EXPECT_TRUE(bxs[0].startsWith(QStringLiteral("Region Code: \"%1\" cannot be saved").arg(c.typed))) << qPrintable(bxs[0]);
        EXPECT_EQ(snpsht(), before) << "nothing saved";
    }
}

TEST_F(DstStpTest, AClearedValueIsUnmappedAgainAndATypedChoiceIsTheChoice)
{
    auto s = Sht(1, 4);
    CDestinationSetup& p = Pg(*s);
    // Clearing Rating saves code 0. "Job Category" typed in full is saved as choice 20, not as
    // text. " North " keeps its spaces and code -1.
    st(p, QStringLiteral("Rating"), QString());
    st(p, QStringLiteral("Source"), QStringLiteral("Job Category"));
    st(p, QStringLiteral("Region Code"), QStringLiteral(" North "));
    // The cleared row shows kNtMpd again only after a click on some row, here Hobby.
    emit p.Rpt()->itemClicked(rw(p, QStringLiteral("Hobby")), 0);
    EXPECT_EQ(rw(p, QStringLiteral("Rating"))->text(1), kNtMpd) << "shown again after the next click";
    s->accept();
    ASSERT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(mpng(QStringLiteral("Rating")), QStringLiteral("/0"));
    EXPECT_EQ(mpng(QStringLiteral("Source")), QStringLiteral("/20")) << "the choice, not a default text";
    EXPECT_EQ(mpng(QStringLiteral("Region Code")), QStringLiteral(" North /-1"));

    // Shown as saved the next time.
    auto again = Sht(1, 4);
    // A second sheet reads the saved mappings back. Rating's code 0 shows as not mapped, just like
    // the untouched fields.
    EXPECT_EQ(rws(Pg(*again)), QStringLiteral("Region Code= North |Source=Job Category|Skills=%1|Hobby=%1|Rating=%1").arg(kNtMpd));
}

TEST_F(DstStpTest, SystemFoldersAndOkStoreTheDestinationForTheWindows)
{
    auto s = Sht(1, 4);
    CDestinationSetup& p = Pg(*s);
    st(p, QStringLiteral("Skills"), QStringLiteral("Keywords"));
    // Picking System Folders switches at once: the index becomes 2, the destination option 0, the
    // rows are removed and the menu is dropped. The Skills edit made before the switch is saved as
    // the switch happens, which the test reads by pointing the index back at driver 0 for a
    // moment.
    pck(p, QStringLiteral("System Folders"));
    EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 2);
    EXPECT_EQ(GtCurrDst(), 0);
    EXPECT_EQ(p.Rpt()->topLevelItemCount(), 0);
    EXPECT_EQ(bus.GtDstTplMnu()->GtMnu(), 0u) << "no field tags without a product driver";
    GlblSt::CurDstDrvIdx = 0;
    EXPECT_EQ(mpng(QStringLiteral("Skills")), QStringLiteral("/21")) << "the destination left behind was saved";
    GlblSt::CurDstDrvIdx = 2;
    s->accept();
    ASSERT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(ini("UISETTINGS", "LAST_SAVED_DESTPRDNAME"), QStringLiteral("System Folders"));
    // OK stores the entry's name and runs the window calls in this order. wnds.l records each
    // call.
    EXPECT_EQ(wnds.l.join('|'), QStringLiteral("reset headings|reload grab bar|grab bar 0|reload combo|combo 0"));

    // Back to a driver: its file name is stored; without the tool window nothing is.
    auto s2 = Sht(1, 4);
    pck(Pg(*s2), QStringLiteral("Beta Sheet"));
    wnds.l.clear();
    s2->accept();
    EXPECT_EQ(ini("UISETTINGS", "LAST_SAVED_DESTPRDNAME"), QStringLiteral("beta.prd"));
    auto s3 = Sht(1, 4);
    pck(Pg(*s3), QStringLiteral("Alpha Contacts"));
    wnds.tl = false;
    wnds.l.clear();
    s3->accept();
    // With wnds.tl false the file name stays "beta.prd", and only headings and the combo are
    // refreshed.
    EXPECT_EQ(ini("UISETTINGS", "LAST_SAVED_DESTPRDNAME"), QStringLiteral("beta.prd"));
    EXPECT_EQ(wnds.l.join('|'), QStringLiteral("reset headings|reload combo|combo 0"));
}

TEST_F(DstStpTest, ARefusedSwitchKeepsTheDestinationAndCancelRestoresIt)
{
    auto s = Sht(1, 4);
    CDestinationSetup& p = Pg(*s);
    st(p, QStringLiteral("Skills"), QStringLiteral("Keywords"));
    st(p, QStringLiteral("Hobby"), QStringLiteral("Keywords"));
    // The switch is refused while Skills and Hobby both hold "Keywords". There is one box, the box
    // goes back to "Alpha Contacts", and the index and option keep 0 and 2.
    pck(p, QStringLiteral("Beta Sheet"));
    EXPECT_EQ(bxs.size(), 1);
    EXPECT_EQ(p.Cmb()->currentText(), QStringLiteral("Alpha Contacts")) << "the current one selected again";
    EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 0);
    EXPECT_EQ(GtCurrDst(), 2);

    st(p, QStringLiteral("Hobby"), QStringLiteral("Resume Age"));
    // With Hobby changed to "Resume Age" the same switch succeeds, and beta's single row and menu
    // replace alpha's.
    pck(p, QStringLiteral("Beta Sheet"));
    EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 1);
    EXPECT_EQ(GtCurrDst(), 0);
    EXPECT_EQ(rws(p), QStringLiteral("Notes=%1").arg(kNtMpd));
    EXPECT_EQ(bus.GtDstTplMnu()->GtTgId(QStringLiteral("Notes")), 500);
    // Cancel brings back index 0, option 2 and alpha's menu. The rows show the two edits that were
    // saved when the switch was made, and the file name was never written.
    s->reject();
    EXPECT_EQ(GlblSt::CurDstDrvIdx.load(), 0);
    EXPECT_EQ(GtCurrDst(), 2) << "the destination option comes back with the product";
    EXPECT_EQ(rws(p).section(QLatin1Char('|'), 2, 3), QStringLiteral("Skills=Keywords|Hobby=Resume Age"));
    EXPECT_EQ(bus.GtDstTplMnu()->GtTgId(QStringLiteral("Skills")), 44) << "the menu is the product's again";
    EXPECT_EQ(ini("UISETTINGS", "LAST_SAVED_DESTPRDNAME"), QStringLiteral("<absent>"));
}

TEST_F(DstStpTest, FromTheDestinationListTheDestinationsSetupOpensOnceTheSheetShows)
{
    // With the flag at 0 the sheet opens on page 0 and no timer runs. With 1 it opens on page 4
    // and arms a 100 ms single-shot timer. The driver's DoSetupEx call shows up in its log only
    // after that timer fires.
    for (const int frmDst : {0, 1}) {
        SCOPED_TRACE(frmDst);
        GlblSt::OptsFrmDstFlg = frmDst;
        QElapsedTimer t;
        t.start();
        auto s = Sht(1, 0, true);
        CDestinationSetup& p = Pg(*s);
        EXPECT_EQ(s->GtActvIdx(), frmDst ? 4 : 0);
        if (!frmDst) {
            EXPECT_FALSE(p.Tmr().isActive());
            continue;
        }
        EXPECT_TRUE(p.Tmr().isActive());
        EXPECT_EQ(p.Tmr().interval(), 100);
        EXPECT_TRUE(p.Tmr().isSingleShot());
        const QString setup = QStringLiteral("DoSetupEx Talentra Pro v5.0 1");
        EXPECT_FALSE(drvs.Lg(QStringLiteral("alpha.prd")).contains(setup));
        // qWaitFor keeps the event loop running so the timer can fire. 30 s is only an upper
        // bound.
        EXPECT_TRUE(QTest::qWaitFor([&] { return drvs.Lg(QStringLiteral("alpha.prd")).contains(setup); }, 30000));
        // At least 90 ms must pass, which shows the setup waited for the timer rather than running
        // when the sheet opened.
        EXPECT_GE(t.elapsed(), 90);
        EXPECT_TRUE(s->isEnabled()) << "the sheet is enabled again after the setup";
        // Four separators mean five rows, alpha's full set, loaded again after the setup.
        EXPECT_EQ(rws(p).count(QLatin1Char('|')), 4) << "the rows are loaded again";
        s->reject();
    }
}
