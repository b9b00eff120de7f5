// The advanced keyword pages in a host of their own (the program never shows them): the
// keyword text conversions, the Job, Keyword Setup and Alternate Keywords pages on a new
// user's working folder, and the host's help and OK.
#include "OptFx.h"

#include "controls/CClrPckBtn.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "controls/CRchEdt.h"
#include "core/SttngsAcc.h"
#include "options/CCategoryPageEx.h"
#include "options/CKeywordPage.h"
#include "options/CKeywordPageEx.h"
#include "options/OptRes.h"
#include "options/CQvKeywordPage.h"
#include "platform/WinMsg.h"
#include "res/MsgIds.h"
#include "stores/CCtgExLst.h"
#include "stores/CKwdExLst.h"
#include "stores/CQvKwdExLst.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QUrl>

using namespace opttest;

namespace {

// Four 0xA3 characters separate keywords inside one record, the same four bytes the file tests
// look for.
const QString kSep(4, QChar(0xA3));

// Records every URL handed to the desktop opener instead of opening it, so the help test can check
// which page was asked for.
class UrlCatch : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

// One word per top-level row: its text, then "+" for checked or "-" for unchecked. A row with no
// check-state data gets no mark. Two checked rows give "Nurse+ Sales+".
QString rws(const CEdtLstCtrl& l)
{
    QStringList out;
    for (int i = 0; i < l.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = l.topLevelItem(i);
        const bool chk = it->data(0, Qt::CheckStateRole).isValid();
        out << it->text(0) + (!chk ? QString() : it->checkState(0) == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
    }
    return out.join(QLatin1Char(' '));
}

// Where a click on a row's text or on its check box lands.
QPoint rwPt(const CEdtLstCtrl& l, int row) { return l.visualItemRect(l.topLevelItem(row)).center() + QPoint(20, 0); }
// Builds a view-item option like the one the list paints with and asks the current style where the
// check indicator sits. A click there hits the box whatever the style's layout.
QPoint chkPt(const CEdtLstCtrl& l, int row)
{
    QStyleOptionViewItem opt;
    opt.initFrom(l.viewport());
    opt.rect = l.visualItemRect(l.topLevelItem(row));
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = l.topLevelItem(row)->text(0);
    return l.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &l).center();
}
// Item views take mouse input on their viewport, so the click is sent there, not to the list
// widget itself.
void clk(CEdtLstCtrl& l, const QPoint& pt) { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, pt); }

// Writes the records through the category list itself, so the page reads a file in its own format.
// SvCtgs must return 1.
void putCtgs(std::initializer_list<CtgExRec> recs)
{
    CCtgExLst l;
    for (const CtgExRec& r : recs) l.AddCtg(&r);
    ASSERT_EQ(l.SvCtgs(), 1);
}
// Defaults are colour 0xFFFF00 and highlighting off.
CtgExRec ctg(const char* nm, const QString& mst = {}, int hltClr = 0xFFFF00, int hlt = 0)
{
    CtgExRec r;
    r.Nm = QString::fromLatin1(nm);
    r.MstKwds = mst;
    r.HltClr = hltClr;
    r.Hlt = hlt;
    return r;
}
// Loads the category file into a fresh list and copies out every record in file order.
std::vector<CtgExRec> rdCtgs()
{
    CCtgExLst l;
    l.LdCtgs();
    std::vector<CtgExRec> out(static_cast<std::size_t>(l.GtCtgCnt()));
    for (int i = 0; i < l.GtCtgCnt(); ++i) l.GtCtg(i, &out[static_cast<std::size_t>(i)]);
    return out;
}
// One reader for both keyword-set files; the two list types share the load, count and get calls.
template <class Lst, class Rec>
std::vector<Rec> rdSts()
{
    Lst l;
    l.LdKwdSts();
    std::vector<Rec> out(static_cast<std::size_t>(l.GtKwdStCnt()));
    for (int i = 0; i < l.GtKwdStCnt(); ++i) l.GtKwdSt(i, &out[static_cast<std::size_t>(i)]);
    return out;
}

class KwdPgTest : public OptFx {
protected:
    // The GlblSt flags live for the whole run, so each test zeroes them. The yes/no dialog is
    // replaced by a recorder that returns ysAnswr.
    void SetUp() override
    {
        OptFx::SetUp();
        for (GlblSt::Flag* f : {&GlblSt::JbHltClr, &GlblSt::JbHltFlg, &GlblSt::JbIncAltKwds, &GlblSt::JbEntrQlfdJb,
                                &GlblSt::KwdHltClr, &GlblSt::KwdHltFlg, &GlblSt::KwdIncOccr, &GlblSt::KwdIncAltKwds,
                                &GlblSt::KwdEntrMtchng})
            *f = 0;
        qs.clear();
        ysAnswr = 1;
        GtUtls()->StYsNoDlgFn([this](QWidget*, const QString& txt, const QString&, int, int) {
            qs << txt;
            return ysAnswr;
        });
    }
    void TearDown() override
    {
        // An empty function restores the normal yes/no dialog, so the hook does not outlive the
        // fixture.
        GtUtls()->StYsNoDlgFn({});
        OptFx::TearDown();
    }

    // The host with its three tabs in the order Keyword Setup, Job, Alternate Keywords, as
    // the only page of a sheet on the screen; tab: the tab shown first.
    void MkHst(int tab)
    {
        // Assigning a new sheet destroys the previous one, so a test may call MkHst again to show
        // the pages as saved.
        sht = std::make_unique<COrvuPropertySheet>(QStringLiteral("Talentra Options"), nullptr, 0);
        // Message boxes go to the fixture's bxFn, which fills bxs.
        sht->StBxFn(bxFn());
        hst = new CQvKeywordPage;
        kwd = new CKeywordPage;
        jb = new CCategoryPageEx;
        alt = new CKeywordPageEx;
        // The order of adding gives the tab indices: 0 Keyword Setup, 1 Job, 2 Alternate Keywords.
        for (COptPg* p : std::initializer_list<COptPg*>{kwd, jb, alt}) hst->AddPg(p);
        hst->NstdSht()->setCurrentIndex(tab);
        sht->AddPg(hst, 0);
        sht->show();
        // The sheet must be on screen before the tests send mouse clicks to its widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sht.get()));
    }
    // OK on the sheet; true when it closed.
    bool Ok()
    {
        // A page may refuse OK, and then the sheet stays open; the result tells the two apart.
        sht->accept();
        return sht->result() == QDialog::Accepted;
    }

    std::unique_ptr<COrvuPropertySheet> sht;
    CQvKeywordPage* hst = nullptr;
    CKeywordPage* kwd = nullptr;
    CCategoryPageEx* jb = nullptr;
    CKeywordPageEx* alt = nullptr;
    // qs holds the text of every yes/no question asked. ysAnswr is the answer given: 1 for Yes, 0
    // for No.
    QStringList qs;
    int ysAnswr = 1;
};

}  // namespace

// ---- Keyword texts -------------------------------------------------------------------------

TEST(CnvKwdTxt, BetweenLinesAndSeparatorsWithTheEndsTrimmedAndTheCuts)
{
    struct Case {
        const char* name;
        QString in;
        int dir;
        QString out;
    };
    // x leaves six characters below kKwdMx. With "abc" and the four-character separator the text
    // reaches kKwdMx + 1, so the separator crosses the limit. With "ab" the separator ends exactly
    // at kKwdMx.
    const QString x(CKwdLstPg::kKwdMx - 6, QLatin1Char('x'));
    // To the record, lines are joined by kSep, CR LF counts as one break, and blanks and breaks
    // are trimmed only at the ends. An empty inner line gives two separators in a row.
    const Case cases[] = {
        {"three lines to the record", QStringLiteral("rn\nicu\ntriage"), CKwdLstPg::kToRec,
         QStringLiteral("rn") + kSep + QStringLiteral("icu") + kSep + QStringLiteral("triage")},
        {"CR LF lines to the record", QStringLiteral("rn\r\nicu"), CKwdLstPg::kToRec, QStringLiteral("rn") + kSep + QStringLiteral("icu")},
        {"blanks and breaks at the ends", QStringLiteral(" \r\n rn\nicu \n\n"), CKwdLstPg::kToRec,
         QStringLiteral("rn") + kSep + QStringLiteral("icu")},
        {"a lone line break", QStringLiteral("\n"), CKwdLstPg::kToRec, QString()},
        {"blank line inside kept", QStringLiteral("rn\n\nicu"), CKwdLstPg::kToRec,
         QStringLiteral("rn") + kSep + kSep + QStringLiteral("icu")},
        {"three keywords to the page", QStringLiteral("rn") + kSep + QStringLiteral("icu") + kSep + QStringLiteral("triage"),
         CKwdLstPg::kToPg, QStringLiteral("rn\nicu\ntriage")},
        {"record ends trimmed", QStringLiteral("  rn") + kSep + QStringLiteral("icu\r\n"), CKwdLstPg::kToPg,
         QStringLiteral("rn\nicu")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CKwdLstPg::CnvKwdTxt(c.in, c.dir), c.out);
    }

    struct Cut {
        const char* name;
        QString in;
        int len;
    };
    const Cut cuts[] = {
        {"at the limit", QString(CKwdLstPg::kKwdMx, QLatin1Char('a')), CKwdLstPg::kKwdMx},
        {"one over", QString(CKwdLstPg::kKwdMx + 1, QLatin1Char('a')), CKwdLstPg::kKwdMx},
        {"a separator across the limit goes whole", x + QStringLiteral("abc") + kSep + QStringLiteral("d"),
         CKwdLstPg::kKwdMx - 3},
        {"a separator ending at the limit stays", x + QStringLiteral("ab") + kSep + QStringLiteral("cd"), CKwdLstPg::kKwdMx},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        // The cut keeps a prefix of the input. A separator crossing the limit is dropped whole, so
        // 3 characters are lost, not 1.
        EXPECT_EQ(CKwdLstPg::CutKwdTxt(c.in), c.in.left(c.len));
    }
}

// ---- Job -----------------------------------------------------------------------------------

TEST_F(KwdPgTest, JobLinesRoundTripThroughTheCategoryFile)
{
    // Only the Job tab is shown; the other two pages are never made.
    MkHst(1);
    ASSERT_TRUE(jb->IsMd());
    EXPECT_FALSE(kwd->IsMd()) << "only the tabs shown are made";
    EXPECT_FALSE(alt->IsMd());
    EXPECT_FALSE(jb->MstBx()->isEnabled()) << "a missing file shows no category";
    EXPECT_FALSE(jb->RmvBtn()->isEnabled());
    // NmAnswrr supplies the listed names, in order, to the name prompts the page opens.
    NmAnswrr a({QStringLiteral("Nurse")});
    jb->AddBtn()->click();
    // A new row comes checked and becomes the shown row, which enables its fields.
    EXPECT_EQ(rws(*jb->Lst()), QStringLiteral("Nurse+"));
    EXPECT_TRUE(jb->MstBx()->isEnabled());
    EXPECT_TRUE(jb->RmvBtn()->isEnabled());
    jb->MstBx()->setPlainText(QStringLiteral("rn\nicu\ntriage\n"));
    jb->NcBx()->setPlainText(QStringLiteral("er"));
    // An empty least count must still save; see the read-back below.
    jb->MinCntEdt()->clear();
    ASSERT_TRUE(Ok()) << qPrintable(bxs.join('|'));

    const QByteArray f = tltest::readBytes(wrk(QStringLiteral("CategoryEx.ctg")));
    // Fields are split by four 0xA5 bytes and keywords by four 0xA3 bytes, and "##$$##" ends the
    // records. The trailing newline typed into the box has left no empty keyword.
    EXPECT_TRUE(f.startsWith("Nurse\xA5\xA5\xA5\xA5" "1\xA5\xA5\xA5\xA5" "0\xA5\xA5\xA5\xA5"
                             "rn\xA3\xA3\xA3\xA3icu\xA3\xA3\xA3\xA3triage\xA5\xA5\xA5\xA5" "0\xA5\xA5\xA5\xA5"
                             "er\xA5\xA5\xA5\xA5" "0\xA5\xA5\xA5\xA5##$$##"))
        << f.constData();

    // Showing the page again reads the file back: keywords one per line, and the cleared count as
    // 0.
    MkHst(1);
    EXPECT_EQ(rws(*jb->Lst()), QStringLiteral("Nurse+"));
    EXPECT_EQ(jb->MstBx()->toPlainText(), QStringLiteral("rn\nicu\ntriage"));
    EXPECT_EQ(jb->MinCntEdt()->text(), QStringLiteral("0")) << "an empty least count is stored as 0";
}

TEST_F(KwdPgTest, JobRenameRefusesAnotherRowsNameInAnyCaseAndTakesItsOwn)
{
    // A stored 0 skips the first-time rewrite of the category file.
    stIni("Settings", "CategoryFirstTime", QStringLiteral("0"));
    putCtgs({ctg("Nurse"), ctg("Sales")});
    MkHst(1);
    // Clicking row 1 selects Sales before the rename is started on it.
    clk(*jb->Lst(), rwPt(*jb->Lst(), 1));
    {
        // NURSE differs from row 0 only in case and is refused. SALES is the row's own name in
        // another case and is taken.
        NmAnswrr a({QStringLiteral("NURSE"), QStringLiteral("SALES")});
        jb->OnLstDblClk(1);
        EXPECT_EQ(a.opnd, 1);
    }
    EXPECT_EQ(bxs, QStringList{QStringLiteral("A Job with 'NURSE' already exists. Please use another name.")});
    EXPECT_EQ(rws(*jb->Lst()), QStringLiteral("Nurse+ SALES+"));
    ASSERT_TRUE(Ok());
    // The record file keeps the old name until OK saves the page.
    EXPECT_EQ(rdCtgs()[1].Nm, QStringLiteral("SALES")) << "the record takes the new name at its next save";
}

TEST_F(KwdPgTest, JobRemoveShowsTheRowBeforeAndTheLastLeavesEmptyDisabledFields)
{
    stIni("Settings", "CategoryFirstTime", QStringLiteral("0"));
    putCtgs({ctg("Nurse", QStringLiteral("rn")), ctg("Sales", QStringLiteral("quota"))});
    MkHst(1);
    CEdtLstCtrl& l = *jb->Lst();
    // Row 1 becomes the shown row, so Remove acts on Sales.
    clk(l, rwPt(l, 1));
    ASSERT_EQ(jb->ShwnIdx(), 1);
    // Answering No to the question must leave the list as it was.
    ysAnswr = 0;
    jb->RmvBtn()->click();
    EXPECT_EQ(rws(l), QStringLiteral("Nurse+ Sales+")) << "No keeps the row";
    ASSERT_EQ(qs.size(), 1);
    EXPECT_TRUE(qs[0].contains(QStringLiteral("\"Sales\""))) << qPrintable(qs[0]);
    ysAnswr = 1;
    jb->RmvBtn()->click();
    // Removing the shown row shows the row before it, with Nurse's keyword "rn".
    EXPECT_EQ(rws(l), QStringLiteral("Nurse+"));
    EXPECT_EQ(jb->ShwnIdx(), 0);
    EXPECT_EQ(jb->MstBx()->toPlainText(), QStringLiteral("rn"));
    // The context menu's Remove.
    SendMsg(jb, MsgIds::WM_COMMAND, CKwdLstPg::kIdMnRmv, 0);
    EXPECT_EQ(rws(l), QString());
    EXPECT_EQ(jb->ShwnIdx(), -1);
    EXPECT_TRUE(jb->MstBx()->toPlainText().isEmpty());
    // With no row left, the count box still shows 0 and the fields are disabled.
    EXPECT_EQ(jb->MinCntEdt()->text(), QStringLiteral("0"));
    EXPECT_FALSE(jb->MstBx()->isEnabled());
    EXPECT_FALSE(jb->RmvBtn()->isEnabled());
    jb->RmvBtn()->click();
    // Three questions were asked: the No, the Yes and the context menu. The fourth Remove, with
    // nothing selected, asked none.
    EXPECT_EQ(qs.size(), 3) << "nothing selected, nothing asked";
    ASSERT_TRUE(Ok());
    EXPECT_TRUE(rdCtgs().empty());
}

TEST_F(KwdPgTest, JobRewritesTheFileTheFirstTimeOnly)
{
    // A record holding only its name: the rewrite gives it all seven fields.
    const QByteArray shrt("Nurse\xA5\xA5\xA5\xA5##$$##");
    // No CategoryFirstTime key is stored yet, so showing the page rewrites the short record.
    tltest::writeBytes(wrk(QStringLiteral("CategoryEx.ctg")), shrt);
    MkHst(1);
    EXPECT_EQ(ini("Settings", "CategoryFirstTime"), QStringLiteral("0"));
    const QByteArray f = tltest::readBytes(wrk(QStringLiteral("CategoryEx.ctg")));
    const QByteArray trm("\xA5\xA5\xA5\xA5");
    // The rewrite gives every field and a closing zero byte. 16776960 is 0xFFFF00 in decimal.
    EXPECT_EQ(f, "Nurse" + trm + "1" + trm + "16776960" + trm + trm + "0" + trm + trm + "0" + trm + "##$$##" + QByteArray(1, '\0'));
    sht->reject();
    EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("CategoryEx.ctg"))), f) << "Cancel writes nothing";

    // The flag is now 0, so the same short file is only read and comes back unchanged after
    // Cancel.
    tltest::writeBytes(wrk(QStringLiteral("CategoryEx.ctg")), shrt);
    MkHst(1);
    EXPECT_EQ(rws(*jb->Lst()), QStringLiteral("Nurse+"));
    sht->reject();
    EXPECT_EQ(tltest::readBytes(wrk(QStringLiteral("CategoryEx.ctg"))), shrt) << "later showings only read";
}

TEST_F(KwdPgTest, JobSaveWritesThePageColourAndFlagIntoEveryRecord)
{
    struct Case {
        const char* name;
        int clr, flg;
    };
    // The first case keeps the zeroed start values. The second sets colour and flag as an earlier
    // showing of the page would have left them.
    const Case cases[] = {{"start values", 0, 0}, {"kept from an earlier showing", 0xFFFF00, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stIni("Settings", "CategoryFirstTime", QStringLiteral("0"));
        // The records carry colours and flags of their own, which saving must overwrite with the
        // page's.
        putCtgs({ctg("Nurse", {}, 255, 1), ctg("Sales", {}, 0x80FFFF, 0)});
        GlblSt::JbHltClr = c.clr;
        GlblSt::JbHltFlg = c.flg;
        MkHst(1);
        EXPECT_EQ(jb->ClrPck()->m_clrCur, quint32(c.clr));
        EXPECT_EQ(jb->HltBx()->isChecked(), c.flg == 1);
        // Ticking the include-alternates box changes a page flag, which is copied to GlblSt on OK.
        QTest::mouseClick(jb->Ctl(CCategoryPageEx::kIdIncAlt), Qt::LeftButton);
        ASSERT_TRUE(Ok());
        for (const CtgExRec& r : rdCtgs()) {
            SCOPED_TRACE(qPrintable(r.Nm));
            EXPECT_EQ(r.HltClr, c.clr);
            EXPECT_EQ(r.Hlt, c.flg);
        }
        EXPECT_EQ(GlblSt::JbIncAltKwds.load(), 1) << "the page flags are kept for the run";
        EXPECT_EQ(GlblSt::JbHltClr.load(), c.clr);
    }
}

TEST_F(KwdPgTest, JobSaveThatFailsRefusesOkWithABox)
{
    // A folder where the list file belongs: it can be neither read nor written.
    QDir(GtUtls()->GtWrkDir()).mkdir(QStringLiteral("CategoryEx.ctg"));
    MkHst(1);
    NmAnswrr a({QStringLiteral("Nurse")});
    jb->AddBtn()->click();
    // The failed save refuses OK and reports the file name through OptSvFldMsg.
    EXPECT_FALSE(Ok());
    EXPECT_EQ(bxs, QStringList{OptSvFldMsg(QStringLiteral("CategoryEx.ctg"))});
    // The sheet turns back to the host, and the host to its Job tab, where the failure lies.
    EXPECT_EQ(sht->GtActvPg(), hst);
    EXPECT_EQ(hst->NstdSht()->GtActvPg(), jb);
    // A failed save leaves the run's page colour at its zeroed start.
    EXPECT_EQ(GlblSt::JbHltClr.load(), 0);
}

// ---- Keyword Setup -------------------------------------------------------------------------

TEST_F(KwdPgTest, KeywordSetupInPlaceRenamePutsTheNameFirstOnce)
{
    struct Case {
        const char* name;
        const char* nme;
        const char* before;
        const char* after;
    };
    // The name becomes the first line once. A first line equal to it in any case takes the name's
    // case, and trailing blanks are trimmed. Other lines stay, including words that merely begin
    // like the name.
    const Case cases[] = {
        {"a new first line", "Nurse Lead", "icu", "Nurse Lead\nicu"},
        {"keywords sharing letters with the name stay", "Sales", "seller", "Sales\nseller"},
        {"the name already first in another case", "Sales", "sales\nquota", "Sales\nquota"},
        {"only the name", "Sales", "SALES  ", "Sales"},
        {"an empty box", "Sales", "", "Sales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A stored 0 skips the first-time rewrite of the keyword file.
        stIni("Settings", "KeywordFirstTime", QStringLiteral("0"));
        MkHst(0);
        {
            NmAnswrr a({QStringLiteral("Old")});
            kwd->AddBtn()->click();
        }
        kwd->KwdBx()->setPlainText(QString::fromLatin1(c.before));
        // What the list's in-place editor does when it writes a row back.
        kwd->Lst()->WrtBck(0, 0, QString::fromLatin1(c.nme));
        kwd->Lst()->OnEdtDn();
        EXPECT_EQ(kwd->KwdBx()->toPlainText(), QString::fromLatin1(c.after));
        const int end = int(QString::fromLatin1(c.after).size());
        // qWaitFor keeps the event loop running for up to 30 s until caret and focus are both set.
        // A move queued through the event loop is therefore still seen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return kwd->KwdBx()->textCursor().position() == end && sht->focusWidget() == kwd->KwdBx(); }, 30000))
            << "the caret goes after the last character";
        sht->reject();
    }
}

TEST_F(KwdPgTest, KeywordSetupLabelNamesTheShownSet)
{
    MkHst(0);
    // With no set shown, the label reads "Keyword" and the keyword box is disabled.
    EXPECT_EQ(kwd->NmLbl()->text(), QStringLiteral("Keyword"));
    EXPECT_FALSE(kwd->KwdBx()->isEnabled());
    NmAnswrr a({QStringLiteral("Java"), QStringLiteral("Perl")});
    kwd->AddBtn()->click();
    EXPECT_EQ(kwd->NmLbl()->text(), QStringLiteral("Java"));
    kwd->KwdBx()->setPlainText(QStringLiteral("spring\nmaven"));
    kwd->AddBtn()->click();
    EXPECT_EQ(kwd->NmLbl()->text(), QStringLiteral("Perl"));
    // A new set starts with an empty box, while Java's typed keywords stay with Java's row.
    EXPECT_TRUE(kwd->KwdBx()->toPlainText().isEmpty());
    clk(*kwd->Lst(), rwPt(*kwd->Lst(), 0));
    EXPECT_EQ(kwd->NmLbl()->text(), QStringLiteral("Java"));
    EXPECT_EQ(kwd->KwdBx()->toPlainText(), QStringLiteral("spring\nmaven"));
    ASSERT_TRUE(Ok());
    const auto sts = rdSts<CKwdExLst, KwdExRec>();
    ASSERT_EQ(sts.size(), 2u);
    EXPECT_EQ(sts[0].Nm, QStringLiteral("Java"));
    // The shown lines are stored joined by kSep.
    EXPECT_EQ(sts[0].Kwds, QStringLiteral("spring") + kSep + QStringLiteral("maven"));
    EXPECT_EQ(sts[0].Tckd, 1) << "the new row is checked and the record follows it";
    EXPECT_EQ(sts[1].Nm, QStringLiteral("Perl"));
}

TEST_F(KwdPgTest, KeywordSetupCheckBoxIsRefusedWhileAJobCategoryIsChosen)
{
    stIni("Settings", "KeywordFirstTime", QStringLiteral("0"));
    CKwdExLst l;
    KwdExRec r;
    r.Nm = QStringLiteral("Java");
    r.Tckd = 1;
    l.AddKwdSt(&r);
    // One checked set is saved first, so the page opens with a row whose check box can be clicked.
    ASSERT_EQ(l.SvKwdSts(), 1);
    MkHst(0);
    CSlyOptionsSheet ownr(1, QStringLiteral("owner"), nullptr, 0);
    // The page reads and sets the owner sheet's selection flags when its check boxes are clicked.
    kwd->StOwnrSht(&ownr);
    CEdtLstCtrl& lst = *kwd->Lst();

    // While the owner marks a job category as chosen, a check-box click is refused with a box and
    // changes neither flag.
    ownr.m_nCtgSelFlg = 1;
    clk(lst, chkPt(lst, 0));
    EXPECT_EQ(bxs, QStringList{QStringLiteral("Please select a Keyword Set or Job Category.")});
    EXPECT_EQ(ownr.m_nCtgSelFlg, 1);
    EXPECT_EQ(ownr.m_nKwdSelFlg, 0);
    EXPECT_EQ(rws(lst), QStringLiteral("Java+")) << "the refused click leaves the box";

    bxs.clear();
    ownr.m_nCtgSelFlg = 0;
    // Unticking leaves the keyword flag at 0, and ticking again sets it to 1.
    clk(lst, chkPt(lst, 0));
    EXPECT_EQ(rws(lst), QStringLiteral("Java-"));
    EXPECT_EQ(ownr.m_nKwdSelFlg, 0);
    clk(lst, chkPt(lst, 0));
    EXPECT_EQ(rws(lst), QStringLiteral("Java+"));
    EXPECT_EQ(ownr.m_nKwdSelFlg, 1);
    clk(lst, rwPt(lst, 0));
    EXPECT_EQ(ownr.m_nKwdSelFlg, 1) << "a click beside the box changes no flag";
    EXPECT_TRUE(bxs.isEmpty());
}

// ---- Alternate Keywords --------------------------------------------------------------------

TEST_F(KwdPgTest, AlternateKeywordsAddShowsTheKeywordFirstAndTheLeastCountStaysAtLeastOne)
{
    MkHst(2);
    // A new user's empty file shows no entry, so the entry fields and Remove are disabled.
    EXPECT_FALSE(alt->AltsEdt()->isEnabled()) << "an empty file shows no entry";
    EXPECT_FALSE(alt->MinCntSpn()->isEnabled());
    EXPECT_FALSE(alt->RmvBtn()->isEnabled());
    NmAnswrr a({QStringLiteral("nurse")});
    alt->AddBtn()->click();
    EXPECT_EQ(rws(*alt->Lst()), QStringLiteral("nurse"));
    EXPECT_EQ(alt->NmLbl()->text(), QStringLiteral("nurse"));
    // The new keyword is put first in its own alternates, and the least count starts at 1.
    EXPECT_EQ(alt->AltsEdt()->toPlainText(), QStringLiteral("nurse"));
    EXPECT_EQ(alt->MinCntSpn()->value(), 1);
    EXPECT_TRUE(alt->AltsEdt()->isEnabled() && alt->MinCntSpn()->isEnabled() && alt->RmvBtn()->isEnabled());

    // One step down from 1 stays at 1, the spin box's lowest value.
    alt->MinCntSpn()->stepBy(-1);
    EXPECT_EQ(alt->MinCntSpn()->text(), QStringLiteral("1")) << "down at 1 keeps 1";
    alt->MinCntSpn()->stepBy(1);
    EXPECT_EQ(alt->MinCntSpn()->text(), QStringLiteral("2"));
    alt->AltsEdt()->appendPlainText(QStringLiteral("rn"));
    ASSERT_TRUE(Ok());
    auto ents = rdSts<CQvKwdExLst, QvKwdExRec>();
    ASSERT_EQ(ents.size(), 1u);
    EXPECT_EQ(ents[0].Nm, QStringLiteral("nurse"));
    EXPECT_EQ(ents[0].Kwds, QStringLiteral("nurse") + kSep + QStringLiteral("rn"));
    EXPECT_EQ(ents[0].MinCnt, 2);
    // A new entry is saved with flag 1 and colour 0x80FFFF.
    EXPECT_EQ(ents[0].Flg, 1);
    EXPECT_EQ(ents[0].HltClr, 0x80FFFF);

    MkHst(2);
    // Clearing the spin box's own line edit leaves no number in it; the save still writes the
    // lowest count, 1.
    alt->MinCntSpn()->findChild<QLineEdit*>()->clear();
    ASSERT_TRUE(Ok());
    EXPECT_EQ((rdSts<CQvKwdExLst, QvKwdExRec>()[0].MinCnt), 1) << "an empty least count is stored as 1";
}

// ---- Names the files can keep ----------------------------------------------------------------

// Each page refuses only the names its file cannot read back, and keeps the others, the
// keyword text they begin included, exactly through the file.
TEST_F(KwdPgTest, EachPageRefusesOnlyNamesItsFileCannotKeepAndStoresTheOthersExactly)
{
    struct Case {
        const char* name;
        int tab;
        // kept is a member pointer into NmFlRow. Both keyword-set files read the kwdSt column and
        // the category file reads ctg.
        bool NmFlRow::*kept;
        const char* file;
        const char* knd;
    };
    const Case cases[] = {
        {"Keyword Setup", 0, &NmFlRow::kwdSt, "KeywordEx.ctg", "Skill Set"},
        {"Job", 1, &NmFlRow::ctg, "CategoryEx.ctg", "Job"},
        {"Alternate Keywords", 2, &NmFlRow::kwdSt, "QvKeywordEx.ctg", "Keyword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Both stored 0s skip the first-time rewrites, so only the names added here reach the
        // files.
        for (const char* k : {"KeywordFirstTime", "CategoryFirstTime"}) stIni("Settings", k, QStringLiteral("0"));
        MkHst(c.tab);
        // Each tab's page is handled through the shared CKwdLstPg base for Add and the list.
        const auto pg = [&]() -> CKwdLstPg* { return c.tab == 0 ? static_cast<CKwdLstPg*>(kwd) : c.tab == 1 ? static_cast<CKwdLstPg*>(jb) : alt; };
        QStringList kept;
        for (const NmFlRow& r : nmFlRows()) {
            SCOPED_TRACE(r.what);
            bxs.clear();
            {
                NmAnswrr a({r.nme});
                pg()->AddBtn()->click();
            }
            if (r.*c.kept) {
                EXPECT_TRUE(bxs.isEmpty()) << qPrintable(bxs.join('|'));
                kept << r.nme;
                // A second keyword after the name, which the keyword sets put first.
                if (c.tab == 0) kwd->KwdBx()->setPlainText(r.nme + QStringLiteral("\nrn"));
                if (c.tab == 2) alt->AltsEdt()->appendPlainText(QStringLiteral("rn"));
            } else {
                ASSERT_EQ(bxs.size(), 1);
                // The refusal names the kind of entry and quotes the refused name.
                EXPECT_TRUE(bxs[0].startsWith(QStringLiteral("A %1 cannot be named '%2':").arg(QLatin1String(c.knd), r.nme)))
                    << qPrintable(bxs[0]);
            }
        }
        ASSERT_TRUE(Ok()) << qPrintable(bxs.join('|'));
        QStringList nms;
        QStringList kwds;
        if (c.tab == 0) {
            for (const KwdExRec& r : rdSts<CKwdExLst, KwdExRec>()) {
                nms << r.Nm;
                kwds << r.Kwds;
            }
        } else if (c.tab == 1) {
            for (const CtgExRec& r : rdCtgs()) nms << r.Nm;
        } else {
            for (const QvKwdExRec& r : rdSts<CQvKwdExLst, QvKwdExRec>()) {
                nms << r.Nm;
                kwds << r.Kwds;
            }
        }
        EXPECT_EQ(nms, kept);
        if (c.tab != 1) {
            QStringList want;
            for (const QString& n : kept) want << n + kSep + QStringLiteral("rn");
            EXPECT_EQ(kwds, want);
        }
        // One byte each: the file is Windows-1252.
        EXPECT_TRUE(tltest::readBytes(wrk(QString::fromLatin1(c.file))).contains("Offer \xA3" "40k+"));

        // A new host reads the file back, and its rows must show exactly the kept names.
        MkHst(c.tab);
        QStringList shwn;
        for (int i = 0; i < pg()->Lst()->topLevelItemCount(); ++i) shwn << pg()->Lst()->CllTxt(i, 0);
        EXPECT_EQ(shwn, kept);
        sht->reject();
    }
}

// ---- Host ----------------------------------------------------------------------------------

TEST_F(KwdPgTest, HostHelpOpensTheTopicOfTheTabShown)
{
    const QString hlpDir = GtUtls()->GtExeDir() + QStringLiteral("KwdPgsHlp");
    QDir(hlpDir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(hlpDir));
    // One help page per tab is written into a folder named like the help file without its
    // extension.
    for (const char* pg : {"Setup_Options_Keyword_Setup.htm", "Setup_Options_Job.htm", "Setup_Options_Alternate_Keywords.htm"})
        tltest::writeBytes(hlpDir + QLatin1Char('/') + QString::fromLatin1(pg), "<html></html>");
    stIni("HELP_FILES", "ID_MAIN_HELP_FILE", QStringLiteral("KwdPgsHlp.chm"));
    UrlCatch cat;
    // The desktop opener is replaced so the test sees the URL instead of launching a browser.
    GtUtls()->StDskOpnFn([&cat](const QUrl& u) {
        cat.open(u);
        return true;
    });
    MkHst(0);
    QTabBar* tb = hst->NstdSht()->tabBar();
    ASSERT_EQ(tb->count(), 3);
    // Clicking tab 1 makes the Job page the shown tab before help is asked for.
    QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(1).center());
    SendMsg(hst, MsgIds::WM_COMMAND, CQvKeywordPage::kIdHlp, 0);
    // The hook and folder are reset before the ASSERT, which would return early and skip them.
    GtUtls()->StDskOpnFn({});
    QDir(hlpDir).removeRecursively();
    ASSERT_EQ(cat.urls.size(), 1);
    EXPECT_TRUE(cat.urls[0].toLocalFile().endsWith(QStringLiteral("/KwdPgsHlp/Setup_Options_Job.htm")))
        << qPrintable(cat.urls[0].toString());
    // Index 3 is past the three tabs and gives no topic.
    EXPECT_EQ(CQvKeywordPage::HlpTpc(3), QString());
}

TEST_F(KwdPgTest, HostOkSkipsTabsNeverShown)
{
    MkHst(0);
    ASSERT_TRUE(Ok());
    // Only the Keyword Setup tab was shown and made, so OK writes only its file. The Job page
    // never ran its first-time rewrite, so its key is absent too.
    EXPECT_TRUE(QFileInfo::exists(wrk(QStringLiteral("KeywordEx.ctg"))));
    EXPECT_FALSE(QFileInfo::exists(wrk(QStringLiteral("CategoryEx.ctg"))));
    EXPECT_FALSE(QFileInfo::exists(wrk(QStringLiteral("QvKeywordEx.ctg"))));
    EXPECT_EQ(ini("Settings", "CategoryFirstTime"), QStringLiteral("<absent>"));
}

TEST_F(KwdPgTest, TheOptionsSheetMakesTheKeywordPagesButNeverShowsThem)
{
    auto s = Sht(1, 0, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    ASSERT_NE(s->AdvKwdPg(), nullptr);
    for (const COptPg* p : std::initializer_list<const COptPg*>{s->AdvKwdPg(), s->KwdStpPg(), s->JbCtgPg(), s->AltKwdPg()}) {
        SCOPED_TRACE(qPrintable(p->GtTtl()));
        // The sheet holds all four keyword pages but builds and shows none of them.
        EXPECT_FALSE(p->IsMd());
        EXPECT_FALSE(p->isVisible());
    }
    const QTreeWidget* t = s->TskPnl();
    // No group in the task panel lists an "Advanced Keywords" entry, so the user cannot reach the
    // pages.
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int i = 0; i < t->topLevelItem(g)->childCount(); ++i)
            EXPECT_NE(t->topLevelItem(g)->child(i)->text(0), QStringLiteral("Advanced Keywords"));
    s->accept();
    // Pages that were never built save nothing on OK, so none of the three files appears.
    for (const char* f : {"CategoryEx.ctg", "KeywordEx.ctg", "QvKeywordEx.ctg"})
        EXPECT_FALSE(QFileInfo::exists(wrk(QString::fromLatin1(f)))) << f;
}

// The host as a user meets it: the three tabs, a category added with the mouse, renamed,
// a second added and removed, then OK; the screen is kept beside the test program.
TEST_F(KwdPgTest, HostAsAUserAddsRenamesRemovesAndSaves)
{
    MkHst(0);
    QTabBar* tb = hst->NstdSht()->tabBar();
    EXPECT_EQ(QStringList({tb->tabText(0), tb->tabText(1), tb->tabText(2)}),
              (QStringList{QStringLiteral("Keyword Setup"), QStringLiteral("Job"), QStringLiteral("Alternate Keywords")}));
    QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(1).center());
    ASSERT_TRUE(jb->isVisible());
    CEdtLstCtrl& l = *jb->Lst();
    {
        // Three names are used in order: "Nurse" for the first Add, "Nurse Lead" for the rename
        // and "Sales" for the second Add.
        NmAnswrr a({QStringLiteral("Nurse"), QStringLiteral("Nurse Lead"), QStringLiteral("Sales")});
        QTest::mouseClick(jb->AddBtn(), Qt::LeftButton);
        // The box takes a click first to get focus, so the typed keys reach it; Return starts the
        // second line.
        QTest::mouseClick(jb->MstBx()->viewport(), Qt::LeftButton);
        QTest::keyClicks(jb->MstBx(), QStringLiteral("rn"));
        QTest::keyClick(jb->MstBx(), Qt::Key_Return);
        QTest::keyClicks(jb->MstBx(), QStringLiteral("icu"));
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, rwPt(l, 0));
        // A click, then the double-click and its release, on row 0 start the rename prompt.
        QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, rwPt(l, 0));
        QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, rwPt(l, 0));
        QTest::mouseClick(jb->AddBtn(), Qt::LeftButton);
        EXPECT_EQ(a.opnd, 3);
    }
    EXPECT_EQ(rws(l), QStringLiteral("Nurse Lead+ Sales+"));
    EXPECT_TRUE(jb->IsMdfd());
    // Remove acts on Sales, the shown row, and the row before it is shown again with its two
    // lines.
    QTest::mouseClick(jb->RmvBtn(), Qt::LeftButton);
    EXPECT_EQ(rws(l), QStringLiteral("Nurse Lead+"));
    EXPECT_EQ(jb->MstBx()->toPlainText(), QStringLiteral("rn\nicu"));
    sht->grab().save(tltest::testBinDir() + QStringLiteral("/KwdPgs_host.png"));
    // Clicking the real OK button closes the sheet through the same path a user takes.
    QTest::mouseClick(sht->Btn(COrvuPropertySheet::kIdOk), Qt::LeftButton);
    EXPECT_FALSE(sht->isVisible());
    const auto cs = rdCtgs();
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0].Nm, QStringLiteral("Nurse Lead"));
    EXPECT_EQ(cs[0].MstKwds, QStringLiteral("rn") + kSep + QStringLiteral("icu"));
}

#include "KwdPgs_wtest.moc"
