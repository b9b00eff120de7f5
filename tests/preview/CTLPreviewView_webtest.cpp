// The preview in the web engine: which page each row and fixed page shows, the snippet links
// and their undo, the page's own scripts kept off while the program's run, what outside HTML
// may load, where links lead, and the find bar's search and highlight.
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "platform/WinMsg.h"
#include "preview/COrgVwCch.h"
#include "preview/CPrevwFndBar.h"
#include "preview/CPrevwHdrBar.h"
#include "preview/CPrevwPopUpBar.h"
#include "grid/CTLGridView.h"
#include "preview/CPrvwBmps.h"
#include "preview/CPrvwMnWnd.h"
#include "preview/CPrevwPg.h"
#include "preview/CTLPreviewView.h"
#include "processing/CBusLgc.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CKwdDta.h"
#include "stores/CGrddbFctry.h"
#include "stores/CMlDbStr.h"
#include "stores/CMlMsg.h"
#include "stores/StrObjs.h"
#include "controls/CLblStatic.h"

#include "PumpWait.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>

namespace {

using tltest::pumpUntil;

// The snippet builder as the preview drives it: it writes the given page and notes the steps;
// a More step also changes the live page through the document it was handed.
struct FakeBldr : CSnptBldrSvc {
    QByteArray page;
    QString pth;
    QStringList calls;
    CPrvwDocPtr doc;
    int StHtmlDoc(CPrvwDocPtr d) override
    {
        doc = std::move(d);
        return doc ? 1 : -1;
    }
    void StOutPth(const QString& p) override { pth = p; }
    // No page: the builder's answer for an empty resume text.
    int Wrt(const char* nme)
    {
        calls << QString::fromLatin1(nme);
        return !page.isEmpty() && tltest::writeBytes(pth, page) ? 1 : -1;
    }
    int BldSnptVw(const CFrmDtaMap&, const QString&, const CKwdClrMap&, int, int) override { return Wrt("snippet"); }
    int BldTxtVw(const CFrmDtaMap&, const QString&, const CKwdClrMap&, int, int) override { return Wrt("text"); }
    int ShMoreSnt(int n) override
    {
        calls << QStringLiteral("more %1").arg(n);
        if (doc) {
            doc->StElmtInnrHtml("Mores:4", "<span id=\"Sentence_3\" class=\"COLOR_LINE\"><b id=\"grown\">Java &amp; "
                                            "more \xE9</b></span>");
            doc->StElmtAttr("FirstLine", "value", "Sentence_3");
        }
        return 1;
    }
    int ShMorePara(int n) override { return calls << QStringLiteral("morepara %1").arg(n), 1; }
    int BldKwdSnpt(const QString& k) override { return calls << QStringLiteral("keyword %1").arg(k), 1; }
    int ShLessSnt(int n) override { return calls << QStringLiteral("less %1").arg(n), 1; }
};

const QByteArray kSnptPg =
    "<html><head><title>t</title><script>document.title='ran';</script></head>"
    "<body onload=\"document.title='ran2'\">"
    "<FORM><input type = \"hidden\" name = \"FirstLine\" id = \"FirstLine\" value = ' ' ></FORM>"
    "<span id=\"Mores:4\"><span id=\"Sentence_3\" class=\"COLOR_LINE\">Java developer.</span></span>"
    "<IMG id=\"tick\" SRC= \"Images\\tick.GIF\"><br>"
    "<a id=\"m4\" href=\"More:4\">more four</a> <a id=\"m9\" href=\"More:9\">more nine</a> "
    "<a id=\"p4\" href=\"Morepara:4\">para four</a> <a id=\"l4\" href=\"Less:4\">less four</a><br>"
    "<a id=\"web\" href=\"https://example.com/jobs?id=1\">web</a> "
    "<a id=\"ml\" href=\"mailto:jane@example.com\">mail</a> "
    "<a id=\"mlq\" href=\"mailto:jane@example.com?bcc=x@example.com\">mail q</a> "
    "<a id=\"fl\" href=\"file:///etc/passwd\">file</a>"
    "<p style=\"height:2000px\">tall</p></body></html>";

class PrvwWeb : public testing::Test {
protected:
    void SetUp() override
    {
        GlblSt::Rst();
        StLgFlPth(tmp.filePath(QStringLiteral("Talentra.log")));
        wrk = GtUtls()->GtWrkDir();
        ASSERT_FALSE(wrk.isEmpty());
        QDir().mkpath(wrk);
        QFile::remove(wrk + QLatin1String(CTLPreviewView::kPgNme));
        bus = std::make_unique<CBusLgc>();
        auto b = std::make_unique<FakeBldr>();
        bldr = b.get();
        bldr->page = kSnptPg;
        bus->StSnptBldr(std::move(b));
        vw = std::make_unique<CTLPreviewView>();
        vw->StBusLgc(bus.get());
        vw->resize(700, 500);
        vw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vw.get()));
        // A refused navigation ends as a failed load: only pages that loaded count.
        QObject::connect(vw->GtPg(), &QWebEnginePage::loadFinished, [this](bool ok) {
            lds += ok ? 1 : 0;
            ++ends;
        });
        vw->GtPg()->opnUrl = [this](const QString& u) { return opnd << u, 1; };
        vw->GtFndBar()->StBxFn([this](const QString& t) { bxs << t; });
    }
    void TearDown() override
    {
        vw.reset();
        bus.reset();
        GtGrdDbFctryPtr()->DelAllGrdStr();
        GlblSt::Rst();
        StLstSvdVw(0);
    }
    QByteArray log()
    {
        DelLgPtr();
        return tltest::readBytes(tmp.filePath(QStringLiteral("Talentra.log")));
    }
    // A current result set of one row per entry: resume path (column 37), the search-engine
    // snippet (column 64) and the resume text.
    struct Rw {
        QString pth;
        QString snpt;
        QString txt = QStringLiteral("Jane Doe, Java developer");
    };
    void mkSet(const QList<Rw>& rws)
    {
        CGrdDb* db = GtGrdDbFctryPtr()->CrtGrdDB(QStringLiteral("java"), 0);
        ASSERT_NE(db, nullptr);
        addRws(rws);
    }
    // More rows for the current result set, as a grab adds them.
    void addRws(const QList<Rw>& rws)
    {
        CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        ASSERT_NE(db, nullptr);
        for (const Rw& r : rws) {
            CMlMsg m;
            m.StBdy(r.txt);
            QStringList row(db->GtGrdDbStr()->GtClCnt(), QStringLiteral("0"));
            // Record numbers as the program gives them: one per row.
            row[0] = QString::number(100 + db->GtGrdDbStr()->GtRwCnt());
            row[9] = QString();
            row[37] = r.pth;
            row[61] = QString::number(db->GtMlDbStr()->AddMsg(m, 0));
            row[64] = r.snpt;
            db->GtGrdDbStr()->AddRw(row);
        }
    }
    QString file(const QString& nme, const QByteArray& body)
    {
        const QString p = tmp.filePath(nme);
        tltest::writeBytes(p, body);
        return p;
    }
    // Runs the call and waits until the page it started has loaded.
    template <class F>
    bool loads(F&& f)
    {
        const int n = lds;
        f();
        return pumpUntil([&] { return lds > n; }, 15000);
    }
    QVariant js(const QString& code)
    {
        QVariant out;
        bool dn = false;
        vw->GtPg()->runJavaScript(code, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            out = v;
            dn = true;
        });
        pumpUntil([&] { return dn; }, 10000);
        return out;
    }
    QString bodyTxt() { return js(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }
    QWidget* prxy() { return vw->GtBrwsr()->focusProxy(); }
    // A user's click on the centre of a link of the page; returns once the page's navigation
    // for it has ended (refused or not), so the program has dealt with the click.
    void clickOn(const QString& id)
    {
        const QVariantList c =
            js(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                              "return [r.left+r.width/2,r.top+r.height/2];})()")
                   .arg(id))
                .toList();
        ASSERT_EQ(c.size(), 2) << qPrintable(id);
        ASSERT_NE(prxy(), nullptr);
        const int n = ends;
        QTest::mouseClick(prxy(), Qt::LeftButton, {}, QPoint(c[0].toInt(), c[1].toInt()));
        ASSERT_TRUE(pumpUntil([&] { return ends > n; }, 30000)) << "the click on " << qPrintable(id) << " was never handled";
    }
    // Resizes the view and waits until its header bar has been laid out for the new width.
    void rsz(int w)
    {
        vw->resize(w, 500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vw->width() == w && vw->GtHdrBar()->width() == w; }, 10000));
        QCoreApplication::sendPostedEvents();
    }
    int searchRes(const std::function<void(CTLPreviewView::CFndDn)>& call)
    {
        int r = -100;
        call([&](int v) { r = v; });
        pumpUntil([&] { return r != -100; }, 10000);
        return r;
    }
    QString selIn() { return js(QStringLiteral("(function(){var s=window.getSelection();return s.rangeCount?"
                                               "s.anchorNode.parentNode.id:'';})()"))
                          .toString(); }

    QTemporaryDir tmp;
    QString wrk;
    std::unique_ptr<CBusLgc> bus;
    FakeBldr* bldr = nullptr;
    std::unique_ptr<CTLPreviewView> vw;
    int lds = 0;
    int ends = 0;  // loads ended, refused ones too
    QStringList opnd;
    QStringList bxs;
};

TEST_F(PrvwWeb, FixedPagesForNoRowsAMissingFileAndAnUnwrittenPage)
{
    const QString pg = wrk + QLatin1String(CTLPreviewView::kPgNme);
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 2, 0); }));
    EXPECT_EQ(vw->GtPg()->url(), QUrl::fromLocalFile(pg));
    EXPECT_EQ(bodyTxt().trimmed(), QStringLiteral("There is no resume(s) to view."));
    EXPECT_TRUE(vw->GtFndBar()->isHidden());

    const QString gone = tmp.filePath(QStringLiteral("R&D <lead>.txt"));
    const QString there = file(QStringLiteral("a.txt"), "Jane");
    mkSet({{gone, QStringLiteral("<p>one</p>")}, {there, QStringLiteral("<p id=g>Google snippet</p>")},
           {there, QString()}});
    GlblSt::PpdGrdFlg = 1;
    GlblSt::KwdColFlg = 1;
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 0, 0); }));
    EXPECT_EQ(bodyTxt().trimmed(), QStringLiteral("The resume file \"%1\" moved or deleted.").arg(gone))
        << "the path shows as text";

    ASSERT_TRUE(loads([&] { vw->ShCurrRes(1, 0, 0); }));
    EXPECT_EQ(bodyTxt().trimmed(), QStringLiteral("Google snippet"));
    EXPECT_TRUE(vw->GtFndBar()->isVisible());
    EXPECT_EQ(GtLstSvdVw(), 0) << "a job-board set keeps Google View";

    // The third row has no snippet: its page cannot be written, and the view goes blank
    // rather than keep showing the previous candidate.
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(2, 0, 0); }));
    EXPECT_EQ(vw->GtPg()->url(), QUrl(QStringLiteral("about:blank")));
    EXPECT_EQ(bodyTxt().trimmed(), QString());

    // The builder failing (an empty resume text) blanks Snippet View the same way.
    bldr->page.clear();
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(1, 2, 0); }));
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(1, 1, 0); }));
    EXPECT_EQ(vw->GtPg()->url(), QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(log().contains(" -- ShCurrRes -- Preview page not written, the view is blanked -- "));

    // Invalid rows are logged and leave the page. The next row's page is the only load that
    // ends: once it shows, a load the invalid rows had begun would have ended before it.
    const int n = lds;
    const int e = ends;
    vw->ShCurrRes(3, 1, 0);
    vw->ShCurrRes(-1, 1, 0);
    EXPECT_EQ(vw->GtPg()->url(), QUrl(QStringLiteral("about:blank")));
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(1, 0, 0); }));
    ASSERT_TRUE(pumpUntil([&] { return bodyTxt().trimmed() == QStringLiteral("Google snippet"); }, 30000));
    EXPECT_EQ(lds, n + 1);
    EXPECT_EQ(ends, e + 1);
    EXPECT_EQ(log().count(" -- ShCurrRes -- row id is INVALID -- "), 2);
}

TEST_F(PrvwWeb, SnippetLinksStepWithoutNavigatingAndCtrlZTakesTheOldestBack)
{
    const QString pth = file(QStringLiteral("a.txt"), "Jane");
    mkSet({{pth, QString()}});
    GlblSt::KwdColFlg = 1;
    // The page's images lie beside it.
    QDir().mkpath(wrk + QStringLiteral("Images"));
    QImage img(12, 12, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ASSERT_TRUE(tltest::writeBytes(wrk + QStringLiteral("Images/tick.GIF"), png));

    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 1, 0); }));
    EXPECT_EQ(bldr->calls, QStringList{"snippet"});
    ASSERT_TRUE(bldr->doc) << "the builder has the page";
    EXPECT_EQ(vw->GtPg()->title(), QStringLiteral("t")) << "no inline script ran";
    EXPECT_GT(js(QStringLiteral("document.getElementById('tick').naturalWidth")).toInt(), 0)
        << "the snippet page loads its image";

    const QUrl at = vw->GtPg()->url();
    const int n = lds;
    clickOn(QStringLiteral("m4"));
    // The builder's change reached the live page through the application world.
    EXPECT_TRUE(pumpUntil([&] { return js(QStringLiteral("document.getElementById('grown')?document.getElementById('grown').textContent:''")).toString() ==
                                       QString::fromUtf8("Java & more \xC3\xA9"); }, 30000));
    EXPECT_EQ(js(QStringLiteral("document.getElementById('FirstLine').value")).toString(), QStringLiteral("Sentence_3"));
    // A click in the page takes the tint off the revealed sentence (the page's own handler,
    // run by the program since the page's scripts are off).
    QTest::mouseClick(prxy(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_TRUE(pumpUntil([&] { return js(QStringLiteral("document.getElementById('FirstLine').value")).toString().isEmpty(); }, 30000));
    EXPECT_EQ(js(QStringLiteral("document.getElementById('Sentence_3').className")).toString(), QStringLiteral("DECOLOR_LINE"));

    clickOn(QStringLiteral("m4"));
    clickOn(QStringLiteral("m9"));
    clickOn(QStringLiteral("p4"));
    clickOn(QStringLiteral("l4"));
    EXPECT_EQ(bldr->calls, (QStringList{"snippet", "more 4", "more 4", "more 9", "morepara 4", "less 4"}));
    EXPECT_EQ(vw->GtExpndLns(), (QList<int>{4, 9, 4})) << "Less took back the first 4";

    // Three Ctrl+Z: Less on the oldest expansions first.
    bldr->calls.clear();
    prxy()->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(prxy(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bldr->calls, (QStringList{"less 4", "less 9", "less 4"}));
    EXPECT_TRUE(vw->GtExpndLns().isEmpty());
    QTest::keyClick(prxy(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bldr->calls.size(), 3) << "nothing left to take back";

    // Links outside: the web address and one plain mail address go to the desktop; a mail
    // address with more in it and a local file go nowhere.
    clickOn(QStringLiteral("web"));
    clickOn(QStringLiteral("ml"));
    clickOn(QStringLiteral("mlq"));
    clickOn(QStringLiteral("fl"));
    EXPECT_EQ(opnd, (QStringList{"https://example.com/jobs?id=1", "mailto:jane@example.com"}));
    EXPECT_EQ(lds, n) << "no link navigated";
    EXPECT_EQ(vw->GtPg()->url(), at);

    // A new row empties the expansion list.
    clickOn(QStringLiteral("m9"));
    ASSERT_EQ(vw->GtExpndLns(), QList<int>{9});
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 1, 0); }));
    EXPECT_TRUE(vw->GtExpndLns().isEmpty());

    // The same image in a search-engine snippet (outside HTML) is not loaded.
    GlblSt::PpdGrdFlg = 1;
    GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr()->StClVal(0, 64, QStringLiteral("<IMG id=\"tick\" SRC= \"Images\\tick.GIF\"><script>document.title='ran'</script>"));
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 0, 0); }));
    EXPECT_EQ(js(QStringLiteral("document.getElementById('tick').naturalWidth")).toInt(), 0);
    EXPECT_NE(vw->GtPg()->title(), QStringLiteral("ran"));
}

TEST_F(PrvwWeb, LinkKindsAndPlainMailAddresses)
{
    struct Row {
        const char* url;
        int knd;
        int n;
    };
    for (const Row& r : {Row{"more:4", CPrevwPg::kLnkMore, 4}, Row{"More:12", CPrevwPg::kLnkMore, 12},
                         Row{"morepara:7", CPrevwPg::kLnkMorePara, 7}, Row{"Less:0", CPrevwPg::kLnkLess, 0},
                         Row{"less:x", CPrevwPg::kLnkLess, 0}, Row{"file:///more:4", CPrevwPg::kLnkNone, 0},
                         Row{"https://more.example/less:3", CPrevwPg::kLnkNone, 0}}) {
        SCOPED_TRACE(r.url);
        int n = -1;
        EXPECT_EQ(CPrevwPg::LnkKnd(QUrl(QString::fromLatin1(r.url)), n), r.knd);
        EXPECT_EQ(n, r.n);
    }
    EXPECT_TRUE(CPrevwPg::IsPlnMlTo(QUrl(QStringLiteral("mailto:jane@example.com"))));
    for (const char* u : {"mailto:jane@example.com?subject=x", "mailto:a@x.com,b@x.com", "mailto:", "mailto:jane",
                          "http://jane@example.com"})
        EXPECT_FALSE(CPrevwPg::IsPlnMlTo(QUrl(QString::fromLatin1(u)))) << u;
}

TEST_F(PrvwWeb, FindNextWrapsAfterTheLastMatchAndHighlightColoursEveryMatch)
{
    const QString htm = file(QStringLiteral("r.htm"), "<html><body><p id=a>alpha one</p><p id=b>alpha two</p>"
                                                     "<p id=c>java x java y JAVA</p></body></html>");
    mkSet({{htm, QString()}});
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 3, 0); }));
    EXPECT_EQ(vw->GtPg()->url(), QUrl::fromLocalFile(htm)) << "Original View shows the file";
    CPrevwFndBar* bar = vw->GtFndBar();
    QLineEdit* edt = bar->GtEdt();
    ASSERT_TRUE(edt->isEnabled());

    // Two matches, three presses, then a fourth.
    edt->setText(QStringLiteral("alpha"));
    const QStringList want{"a", "b", "", "a"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        bxs.clear();
        bar->OnFndNxt();
        pumpUntil([&] { return i == 2 ? !bxs.isEmpty() : selIn() == want[i]; }, 30000);
        EXPECT_EQ(bxs, i == 2 ? QStringList{"Finished searching the document"} : QStringList{});
        if (i != 2) {
            EXPECT_EQ(selIn(), want[i]);
        }
    }
    // New text restarts at the top; so does the row shown again.
    EXPECT_EQ(searchRes([&](auto d) { vw->FndNxtInPrevw(QStringLiteral("alpha"), d); }), 1);
    EXPECT_EQ(selIn(), QStringLiteral("b"));
    EXPECT_EQ(searchRes([&](auto d) { vw->FndNxtInPrevw(QStringLiteral("ALPHA"), d); }), 1);
    EXPECT_EQ(selIn(), QStringLiteral("a")) << "another text, case ignored";
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 3, 0); }));
    EXPECT_EQ(searchRes([&](auto d) { vw->FndNxtInPrevw(QStringLiteral("ALPHA"), d); }), 1);
    EXPECT_EQ(selIn(), QStringLiteral("a"));
    EXPECT_EQ(searchRes([&](auto d) { vw->FndNxtInPrevw(QStringLiteral("zzz"), d); }), 0);

    // Highlight of three matches: the result text, and each match light green under black.
    edt->setText(QStringLiteral("  java "));
    bar->OnHghlght();
    ASSERT_TRUE(pumpUntil([&] { return !bar->GtRslt()->isHidden(); }, 30000));
    EXPECT_EQ(bar->GtRslt()->text(), QStringLiteral("3 occurence(s) found."));
    EXPECT_EQ(js(QStringLiteral("(function(){var n=0;document.querySelectorAll('span').forEach(function(s){"
                                "if(s.style.backgroundColor==='rgb(144, 238, 144)'&&s.style.color==='rgb(0, 0, 0)')n++;});return n;})()"))
                  .toInt(),
              3);
    EXPECT_EQ(js(QStringLiteral("document.getElementById('c').textContent")).toString(), QStringLiteral("java x java y JAVA"))
        << "the text is unchanged";
    bxs.clear();
    bar->OnFndNxt();
    EXPECT_TRUE(bar->GtRslt()->isHidden()) << "Find Next hides the result";
    pumpUntil([&] { return selIn() == QStringLiteral("c"); }, 30000);

    // Empty and unmatched texts.
    bxs.clear();
    edt->setText(QStringLiteral("   "));
    bar->OnFndNxt();
    bar->OnHghlght();
    edt->setText(QStringLiteral("zzz"));
    bar->OnHghlght();
    pumpUntil([&] { return bxs.size() == 3; }, 30000);
    EXPECT_EQ(bxs, (QStringList{"Please enter keyword to search.", "Enter keywords to highlight.", "No matching keywords found."}));
}

TEST_F(PrvwWeb, OriginalViewOfAWordFileShowsItsConvertedHtmlOrThePageThatSaysItCannot)
{
    int cnv = 0;
    int ans = 1;
    vw->StOrgVwCch(std::make_unique<COrgVwCch>([&](const QString&, const QString& trgt) {
        ++cnv;
        return ans == 1 && tltest::writeBytes(trgt, "<p id=cv>Converted resume</p><img id=rm src=\"https://example.com/t.gif\">") ? 1 : ans;
    }));
    const QString doc = file(QStringLiteral("r.doc"), "doc bytes");
    const QString rtf = file(QStringLiteral("r.rtf"), "rtf bytes");
    const QString pdf = file(QStringLiteral("r.pdf"), tltest::readBytes(tltest::fixture(QStringLiteral("convert/resume.pdf"))));
    mkSet({{doc, QString()}, {rtf, QString()}, {pdf, QString()}});
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 3, 0); }));
    EXPECT_EQ(bodyTxt().trimmed(), QStringLiteral("Converted resume"));
    EXPECT_EQ(vw->GtCurPgPth(), doc);
    EXPECT_FALSE(vw->GtFndBar()->GtEdt()->isEnabled()) << "find is for text and html files";
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 3, 0); }));
    EXPECT_EQ(cnv, 1) << "converted once";
    ans = -3;
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(1, 3, 0); }));
    EXPECT_EQ(bodyTxt().trimmed(), QStringLiteral("Word is not installed in this system.Hence you can't view this resume."));
    // A pdf opens in the engine's own viewer.
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(2, 3, 0); }));
    EXPECT_EQ(vw->GtPg()->url(), QUrl::fromLocalFile(pdf));
    EXPECT_EQ(cnv, 2) << "no conversion for a pdf";
}

}  // namespace

namespace {
// The main window as the header bar calls it.
struct FakeMn : CPrvwMnWnd {
    QStringList calls;
    void HdGrdPne() override { calls << QStringLiteral("hide"); }
    void ShPne() override { calls << QStringLiteral("show"); }
    void StCmdIcn(int cmd, int res) override { calls << QStringLiteral("icon %1 %2").arg(cmd).arg(res); }
    int GtDstIdx() override { return dst; }
    int dst = 0;
};
}  // namespace

TEST_F(PrvwWeb, GridImageTogglesTheGridPaneOnlyOverARecordAndTheMenuAlways)
{
    FakeMn mn;
    vw->StMnWnd(&mn);
    StGrdHddn(0);
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    CHdrImg& img = *hdr.GtGrdImgCtl();
    ASSERT_EQ(hdr.IsEmpt(), 1);
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdGry);
    // Over no record a click on the greyed image does nothing ...
    QTest::mouseClick(&img, Qt::LeftButton);
    EXPECT_TRUE(mn.calls.isEmpty());
    EXPECT_EQ(GlblSt::GrdHddnFlg.load(), 0);
    // ... while the main window's command acts and leaves the image as it is.
    vw->TglGrdFrmMnu();
    EXPECT_EQ(mn.calls, (QStringList{"hide", "icon 32902 364"}));
    EXPECT_EQ(GlblSt::GrdHddnFlg.load(), 1);
    EXPECT_EQ(GtGrdHddn(), 1);
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdGry);
    vw->TglGrdFrmMnu();
    EXPECT_EQ(GtGrdHddn(), 0);
    EXPECT_EQ(mn.calls.mid(2), (QStringList{"show", "icon 32902 365"}));
    // Over a record the image answers clicks and shows what the next one does.
    mn.calls.clear();
    hdr.ShHdrBarCtrls(1, 0);
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdShwn);
    EXPECT_EQ(img.toolTip(), "Hide Grid");
    QTest::mouseClick(&img, Qt::LeftButton);
    EXPECT_EQ(GtGrdHddn(), 1);
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdHddn);
    EXPECT_EQ(img.toolTip(), "Show Grid");
    QTest::mouseClick(&img, Qt::LeftButton);
    EXPECT_EQ(GtGrdHddn(), 0);
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdShwn);
    EXPECT_EQ(mn.calls, (QStringList{"hide", "icon 32902 364", "show", "icon 32902 365"}));
    // The bar's own toggle message acts without touching the image.
    mn.calls.clear();
    PostMsg(&hdr, CPrevwHdrBar::kMsgTglGrd);
    ASSERT_TRUE(pumpUntil([&] { return GtGrdHddn() == 1; }, 30000));
    EXPECT_EQ(img.GtBmp(), CPrevwHdrBar::kGrdShwn);
    EXPECT_EQ(mn.calls, (QStringList{"hide", "icon 32902 364"}));
    hdr.TglGrdPne(0);
    // Back in the empty state the image greys and stops answering.
    hdr.ShHdrBarCtrls(0, 1);
    EXPECT_FALSE(img.IsActv());
    vw->StMnWnd(nullptr);
}

TEST(PrvwBmps, EveryBarPictureIsDrawnAndNoTwoLookAlike)
{
    // Every bitmap the two bars show, the greyed ones among them.
    const int ids[] = {241, 242, 244, 245, 246, 247, 248, 250, 251, 259, 267, 294, 295, 296, 311, 312, 313, 314,
                       316, 317, 318, 319, 320, 321, 337, 383, 400, 401, 402};
    QHash<QByteArray, int> seen;
    for (int res : ids) {
        SCOPED_TRACE(res);
        const QImage img = CPrvwBmps::Gt(res).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(CPrvwBmps::kSz, CPrvwBmps::kSz));
        const QByteArray px(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_FALSE(seen.contains(px)) << "looks like " << seen.value(px);
        seen.insert(px, res);
    }
    EXPECT_TRUE(CPrvwBmps::Gt(1).isNull());
    EXPECT_EQ(CPrvwBmps::ActvOf(318), CPrevwHdrBar::kGrdShwn);
    EXPECT_EQ(CPrvwBmps::ActvOf(CPrevwHdrBar::kGrdShwn), 0);
}

TEST_F(PrvwWeb, KeywordBoxListsTheRowsKeywordsAndAnswersForTheChosenOne)
{
    // The keyword library reads the set's keywords as the program wires it.
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    mkSet({{file("a.txt", "Jane Doe, Java developer"), {}}, {file("b.txt", "Joe Bloggs"), {}}});
    GtGrdDbFctryPtr()->StKwdEnv({});
    CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
    QStringList kwds;
    db->GtKwdDta()->GtFndKwds(kwds);
    ASSERT_EQ(kwds.size(), 1);
    const int col = db->GtKwdDta()->GtClIdByKwd(kwds[0]) - 1;
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    QComboBox& cmb = *hdr.GtKwdCmb();
    StLstSvdVw(2);
    struct Step {
        const char* nme;
        const char* kwdTxt;
        const char* hits0;  // the first row's count of the keyword
        int pick;           // the box's choice before the row is filled again (-1: none)
        int rslt;
        bool shwn;
        int sel;
    };
    const Step steps[] = {
        {"no keyword text: box hidden", "", "2", -1, 1, false, 0},
        {"keywords active but no counts: box hidden", "java", "-1", -1, 1, false, 0},
        {"hits, nothing chosen: All Keywords", "java", "2", -1, 1, true, 0},
        {"chosen keyword with hits: its page, shown by the bar", "java", "2", 1, 4, true, 1},
        {"chosen keyword without hits here", "java", "0", 1, 3, true, 1},
        {"All Keywords chosen stays", "java", "0", 0, 1, true, 0},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.nme);
        StKwdStr(QString::fromLatin1(st.kwdTxt));
        db->GtGrdDbStr()->StClVal(0, col, QString::fromLatin1(st.hits0));
        if (st.pick >= 0) cmb.setCurrentIndex(st.pick);
        EXPECT_EQ(hdr.StCurRecInfo(0, {}), st.rslt);
        EXPECT_EQ(cmb.isVisibleTo(&hdr), st.shwn);
        EXPECT_EQ(hdr.GtKwdLbl()->isVisibleTo(&hdr), st.shwn);
        if (st.shwn) {
            EXPECT_EQ(cmb.itemText(0), "All Keywords");
            EXPECT_EQ(cmb.itemText(1), QStringLiteral("%1 (%2)").arg(kwds[0], QString::fromLatin1(st.hits0)));
            EXPECT_EQ(cmb.currentIndex(), st.sel);
            int sel = -1;
            EXPECT_TRUE(hdr.GtKwdLstSel(sel));
            EXPECT_EQ(sel, st.sel);
        }
    }
    // The user's choice of a keyword without hits shows the page that says so.
    db->GtGrdDbStr()->StClVal(0, col, QStringLiteral("0"));
    hdr.StCurRecInfo(0, {});
    ASSERT_TRUE(loads([&] { hdr.OnSelChgCmbKwd(1); }));
    EXPECT_TRUE(bodyTxt().contains(QStringLiteral("Keyword \"%1\" is not present").arg(kwds[0]))) << qPrintable(bodyTxt());
    hdr.ClrKwdCmb();
    int sel = -1;
    EXPECT_FALSE(hdr.GtKwdLstSel(sel));
    StKwdStr(QString());
}

TEST(PrvwHdr, KeywordItemsAreCleanedAndReadBack)
{
    EXPECT_EQ(CPrevwHdrBar::KwdItms({}), QStringList{});
    EXPECT_EQ(CPrevwHdrBar::KwdItms({" java (3), ", "c++ (0),,"}), (QStringList{"All Keywords", "java (3)", "c++ (0)"}));
    EXPECT_EQ(CPrevwHdrBar::KwdOf(" Java (3)"), "Java");
    EXPECT_EQ(CPrevwHdrBar::HtsOf("java (3)"), 3);
    EXPECT_EQ(CPrevwHdrBar::HtsOf("java"), 0);
    EXPECT_EQ(CPrevwHdrBar::HtsOf("java (x)"), 0);
}

namespace {
std::array<QSize, HdrCtl::kCnt> TblSzs()
{
    std::array<QSize, HdrCtl::kCnt> s{};
    for (int i = 0; i < HdrCtl::kCnt; ++i) s[size_t(i)] = HdrCtl::Geo()[size_t(i)].size();
    return s;
}
}  // namespace

TEST(PrvwPopUp, OnlyTheRecordPicturesFlowOnOneLineWithNextBelowPrevious)
{
    using namespace HdrCtl;
    CHdrFlgs shw{};
    for (int i : {kPrv, kNxt, kChk, kGrd}) shw[size_t(i)] = true;
    const auto szs = TblSzs();
    const CPrevwPopUpBar::CLyt l = CPrevwPopUpBar::Lyt(shw, szs);
    const QSize prv = szs[kPrv], nxt = szs[kNxt], chk = szs[kChk], grd = szs[kGrd];
    EXPECT_EQ(l.at[kPrv].topLeft(), QPoint(5, 1));
    EXPECT_EQ(l.at[kNxt].topLeft(), QPoint(5, 1 + prv.height() + 2));
    EXPECT_EQ(l.at[kChk].topLeft(), QPoint(5 + prv.width() + 5, 5));
    EXPECT_EQ(l.at[kGrd].topLeft(), QPoint(l.at[kChk].right() + 1 + 5, 5));
    EXPECT_EQ(l.sz, QSize(prv.width() + 5 + chk.width() + 5 + grd.width() + 5 + 5,
                          prv.height() + 5 + nxt.height() + 1 + 5));
    for (int i : {kNme, kExp, kKwdLbl, kKwdCmb, kVwLbl, kOrg, kCmts, kRjct, kNvr, kTrn, kVwImg, kDrp}) {
        EXPECT_TRUE(l.at[size_t(i)].isNull()) << i;
    }
}

TEST(PrvwPopUp, TheWholeHeaderTakesFourLines)
{
    using namespace HdrCtl;
    CHdrFlgs shw{};
    shw.fill(true);
    const CPrevwPopUpBar::CLyt l = CPrevwPopUpBar::Lyt(shw, TblSzs());
    const auto& a = l.at;
    EXPECT_EQ(a[kNme].topLeft(), QPoint(5, 5));
    EXPECT_EQ(a[kExp].x(), 5);
    EXPECT_GT(a[kExp].top(), a[kNme].bottom());
    EXPECT_EQ(a[kKwdLbl].x(), 5);
    EXPECT_GT(a[kKwdLbl].top(), a[kExp].bottom());
    EXPECT_EQ(a[kKwdCmb].y(), a[kKwdLbl].y());
    EXPECT_EQ(a[kKwdCmb].x(), a[kKwdLbl].right() + 1 + 5);
    // The fourth line: the view-mode group framed by its label, then every picture.
    EXPECT_GT(a[kVwImg].top(), a[kKwdCmb].bottom());
    EXPECT_EQ(a[kVwLbl].topLeft(), a[kVwImg].topLeft() - QPoint(3, 0));
    EXPECT_EQ(a[kDrp].right(), a[kVwLbl].right() - 4);
    for (int i : {kOrg, kCmts, kRjct, kNvr, kTrn, kPrv, kChk, kGrd}) {
        SCOPED_TRACE(i);
        EXPECT_GE(a[size_t(i)].top(), a[kVwLbl].top() - 5);
        EXPECT_LE(a[size_t(i)].bottom(), l.sz.height());
    }
    for (int i = 0; i < kCnt; ++i) {
        EXPECT_LE(a[size_t(i)].right(), l.sz.width()) << i;
    }
    // The last line decides the width: the longest here.
    EXPECT_GE(l.sz.width(), a[kGrd].right() + 1 + 5);
}

TEST(PrvwHdr, PreviousAndNextPicturesByRowAndCount)
{
    struct Case {
        const char* nme;
        int row, cnt, prv, nxt;
    };
    const Case cases[] = {
        {"one row", 0, 1, 311, 313},   {"first of three", 0, 3, 311, 312}, {"middle", 1, 3, 314, 312},
        {"last of three", 2, 3, 314, 313}, {"no rows", 0, 0, 311, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nme);
        EXPECT_EQ(CPrevwHdrBar::PrvNxtImgs(c.row, c.cnt), std::make_pair(c.prv, c.nxt));
    }
}

TEST_F(PrvwWeb, HeaderHidesWhatPassesTheRightEdgeBehindTheChevron)
{
    using namespace HdrCtl;
    mkSet({{file("a.txt", "x"), {}}, {file("b.txt", "y"), {}}});
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    hdr.ShHdrBarCtrls(1, 0);
    QToolButton& chv = *hdr.GtChvrn();
    ASSERT_NO_FATAL_FAILURE(rsz(1300));
    EXPECT_FALSE(chv.isVisibleTo(&hdr)) << "wide: everything fits";
    EXPECT_TRUE(std::none_of(hdr.GtHddn().begin(), hdr.GtHddn().end(), [](bool b) { return b; }));
    ASSERT_NO_FATAL_FAILURE(rsz(900));
    // Transfer's right edge within 10 pixels of the bar's: Transfer and all right of it go.
    const int trnEnd = hdr.Ctls().At(kTrn)->geometry().right() + 1;
    ASSERT_NO_FATAL_FAILURE(rsz(trnEnd + CPrevwHdrBar::kEdgMrgn));
    for (int i = 0; i < kCnt; ++i) {
        SCOPED_TRACE(i);
        const bool hd = i == kTrn || i == kPrv || i == kNxt || i == kChk || i == kGrd;
        EXPECT_EQ(hdr.GtHddn()[size_t(i)], hd);
        if (i != kKwdLbl && i != kKwdCmb) {
            EXPECT_EQ(hdr.Ctls().At(i)->isVisibleTo(&hdr), !hd);
        }
    }
    EXPECT_TRUE(chv.isVisibleTo(&hdr));
    EXPECT_TRUE(chv.isEnabled());
    EXPECT_EQ(chv.x(), hdr.width() - 15);
    // One pixel wider and Transfer fits again.
    ASSERT_NO_FATAL_FAILURE(rsz(trnEnd + CPrevwHdrBar::kEdgMrgn + 1));
    EXPECT_FALSE(hdr.GtHddn()[kTrn]);
    EXPECT_TRUE(hdr.GtHddn()[kPrv]);
    // No record: the chevron cannot open the pop-up bar.
    hdr.ShHdrBarCtrls(0, 1);
    EXPECT_FALSE(chv.isEnabled());
}

TEST_F(PrvwWeb, HeaderPicturesStayWhileNamesChangeAndMoveOnlyWithTheBarsWidth)
{
    using namespace HdrCtl;
    // The first row has keyword hits (the keyword label and box show left of the pictures),
    // the second none.
    GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
    mkSet({{file("a.txt", "Jane Doe, Java developer"), {}}, {file("b.txt", "Java Joe"), {}}});
    GtGrdDbFctryPtr()->StKwdEnv({});
    CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
    QStringList kwds;
    db->GtKwdDta()->GtFndKwds(kwds);
    ASSERT_EQ(kwds.size(), 1);
    const int col = db->GtKwdDta()->GtClIdByKwd(kwds[0]) - 1;
    db->GtGrdDbStr()->StClVal(0, col, QStringLiteral("2"));
    db->GtGrdDbStr()->StClVal(1, col, QStringLiteral("-1"));
    StKwdStr(QStringLiteral("java"));
    StLstSvdVw(2);
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    const CHdrCtls& c = hdr.Ctls();
    const auto shw = [&](int row, const QString& frst) {
        QStringList f(18);
        f[10] = frst;
        f[11] = QStringLiteral("Walker");
        f[17] = QStringLiteral("8");
        hdr.StCurRecInfo(row, f);
    };
    // Where everything right of the two labels stands, by control id.
    using CGeos = std::string;
    const auto geos = [&] {
        CGeos g;
        for (int i = kKwdLbl; i < kCnt; ++i) {
            const QRect r = c.At(i)->geometry();
            g += std::to_string(kIds[size_t(i)]) + ':' + std::to_string(r.x()) + ',' + std::to_string(r.y()) + ' ' +
                 std::to_string(r.width()) + 'x' + std::to_string(r.height()) + "; ";
        }
        return g;
    };
    const auto at = [&](int i) { return c.At(i)->geometry(); };
    const QString lng = QStringLiteral("Maximiliana-Katharina Von Hohenzollern-Sigmaringen");
    struct Rw {
        int row;
        QString frst;
    };
    // Long after short, short after long, on a row with the keyword box and on one without.
    const Rw rws[] = {{0, QStringLiteral("Ida")},         {0, QStringLiteral("Maximiliana")}, {0, QStringLiteral("Bruno")},
                      {0, lng},                           {0, QStringLiteral("Ida")},         {1, lng},
                      {1, QStringLiteral("Ida")},         {0, QStringLiteral("Maximiliana")}};
    const auto walk = [&](const CGeos& was, bool nrrw) {
        for (const Rw& r : rws) {
            SCOPED_TRACE(r.frst.toStdString() + (r.row == 0 ? " with keywords" : " without"));
            shw(r.row, r.frst);
            EXPECT_EQ(geos(), was);
            // Both labels end left of the first control of the group that shows.
            int lft = hdr.width();
            for (int i = kKwdLbl; i < kCnt; ++i)
                if (c.At(i)->isVisibleTo(&hdr)) lft = std::min(lft, c.At(i)->x());
            EXPECT_LT(c.nme->geometry().right(), c.exp->x());
            EXPECT_LT(c.exp->geometry().right(), lft);
            EXPECT_TRUE(c.nme->isVisibleTo(&hdr));
            const QString nme = hdr.GtNme();
            const QString shwn = c.nme->text();
            if (shwn == nme) {
                EXPECT_GE(c.nme->width(), c.nme->fontMetrics().horizontalAdvance(nme));
                EXPECT_TRUE(c.nme->toolTip().isEmpty());
            } else {
                // Shortened: its beginning, elided, with the whole name as the label's tip.
                EXPECT_TRUE(shwn.endsWith(QChar(0x2026))) << qPrintable(shwn);
                EXPECT_TRUE(nme.startsWith(shwn.chopped(1))) << qPrintable(shwn);
                EXPECT_GE(shwn.size(), 6) << "readable";
                EXPECT_EQ(c.nme->toolTip(), nme);
            }
            if (r.frst == lng && r.row == 0 && nrrw) {
                EXPECT_NE(shwn, nme) << "too long for the room";
            }
            // A short name is shown whole; the experience text at least begins.
            if (r.frst == QLatin1String("Ida")) {
                EXPECT_EQ(shwn, nme);
            }
            EXPECT_TRUE(c.exp->text().startsWith(QStringLiteral("Experience : 8"))) << qPrintable(c.exp->text());
        }
    };
    // A narrow bar, laid out while keywords are active: the group moved left to make room for
    // the pictures.
    ASSERT_NO_FATAL_FAILURE(rsz(1300));
    ASSERT_NO_FATAL_FAILURE(rsz(900));
    shw(0, QStringLiteral("Ida"));
    const CGeos nrw = geos();
    EXPECT_LT(at(kDrp).x(), Geo()[kDrp].x());
    {
        SCOPED_TRACE("narrow");
        walk(nrw, true);
    }
    // Wider: the width change lays the group out again, at its template place.
    ASSERT_NO_FATAL_FAILURE(rsz(1300));
    const CGeos wd = geos();
    EXPECT_EQ(at(kDrp), Geo()[kDrp]);
    EXPECT_EQ(at(kGrd), Geo()[kGrd]);
    {
        SCOPED_TRACE("wide");
        walk(wd, false);
    }
    // Narrow again: moved left again, and held there while rows change.
    ASSERT_NO_FATAL_FAILURE(rsz(900));
    EXPECT_LT(at(kDrp).x(), Geo()[kDrp].x());
    {
        SCOPED_TRACE("narrow again");
        walk(geos(), true);
    }
    // No record: no name, and no tip of the last one.
    shw(0, lng);
    EXPECT_FALSE(c.nme->toolTip().isEmpty());
    hdr.ShHdrBarCtrls(0, 1);
    EXPECT_TRUE(c.nme->text().isEmpty());
    EXPECT_TRUE(c.nme->toolTip().isEmpty());
    StKwdStr(QString());
}

TEST_F(PrvwWeb, ChevronOpensThePopUpWithTheHiddenControlsAndASecondPressClosesIt)
{
    using namespace HdrCtl;
    mkSet({{file("a.txt", "x"), {}}, {file("b.txt", "y"), {}}});
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    hdr.ShHdrBarCtrls(1, 0);
    ASSERT_NO_FATAL_FAILURE(rsz(900));
    ASSERT_NO_FATAL_FAILURE(rsz(hdr.Ctls().At(kTrn)->geometry().right() + 1 + CPrevwHdrBar::kEdgMrgn));
    CPrevwPopUpBar& pop = *hdr.GtPopUpBar();
    ASSERT_TRUE(pop.IsHddn());
    QTest::mouseClick(hdr.GtChvrn(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return pop.isVisible(); }, 30000));
    EXPECT_FALSE(pop.IsHddn());
    EXPECT_TRUE(pop.testAttribute(Qt::WA_NoMouseReplay));
    EXPECT_TRUE(pop.windowFlags() & Qt::Popup);
    for (int i = 0; i < kCnt; ++i) {
        EXPECT_EQ(pop.Ctls().At(i)->isVisibleTo(&pop), hdr.GtHddn()[size_t(i)]) << i;
    }
    // Below the header's right end.
    const QPoint hdrBR = hdr.mapToGlobal(QPoint(hdr.width(), hdr.height()));
    EXPECT_EQ(pop.pos(), QPoint(hdrBR.x() - 15, hdrBR.y()));
    // The second press on the chevron closes it, and the one after opens it again.
    hdr.OnTglPopUpBar();
    EXPECT_TRUE(pop.IsHddn());
    EXPECT_FALSE(pop.isVisible());
    hdr.OnTglPopUpBar();
    EXPECT_FALSE(pop.IsHddn());
    // A click on a bar picture closes it too.
    vw->HdPopUpBar();
    EXPECT_TRUE(pop.IsHddn());
}

TEST_F(PrvwWeb, EmptyStateIgnoresTheRecordPicturesButNotTheCheckBoxAndRejectMarksOnlyItsOwnRecord)
{
    mkSet({{file("a.txt", "x"), {}}, {file("b.txt", "y"), {}}});
    CGrdDbStr& rws = *GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    CGrdVwSvcs svcs;
    svcs.prvw = vw.get();
    CTLGridView gv(nullptr, svcs);
    gv.StGrdRwCnt(rws.GtRwCnt());
    vw->StGrdVw(&gv);
    StDntShwInFtr(1);
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    const auto unvst = [&] {
        for (int r = 0; r < rws.GtRwCnt(); ++r) rws.StClVal(r, 4, QStringLiteral("0"));
    };
    unvst();
    hdr.ShHdrBarCtrls(0, 2);
    hdr.OnRjct(0);
    hdr.OnNvrShw(0);
    hdr.OnTrn(0);
    hdr.OnOrgVw(0);
    hdr.ShCmnts4Rec();
    EXPECT_EQ(rws.GtRwCnt(), 2);
    EXPECT_EQ(rws.GtClTxt(0, 4), "0") << "no record picture marks a row visited";
    EXPECT_FALSE(hdr.GtImg(HdrCtl::kRjct)->IsActv());
    // The check box still checks the grid's current row.
    hdr.OnChkSelResm(1);
    EXPECT_EQ(rws.GtClTxt(0, 2), "1");

    // Reject removes the row; the record that takes its place is not marked visited.
    hdr.ShHdrBarCtrls(1, 0);
    GlblSt::ShwnRecStsKnd = 0;
    unvst();
    hdr.OnRjct(0);
    ASSERT_EQ(rws.GtRwCnt(), 1);
    EXPECT_EQ(rws.GtClTxt(0, 0), "101");
    EXPECT_EQ(rws.GtClTxt(0, 4), "0");
    // A rejected record shown: Reject does nothing.
    GlblSt::ShwnRecStsKnd = 1;
    hdr.OnRjct(0);
    EXPECT_EQ(rws.GtRwCnt(), 1);
    vw->StGrdVw(nullptr);
    StDntShwInFtr(0);
}

TEST_F(PrvwWeb, ViewModeMenuLeavesOutWhatDoesNotApplyAndTextViewIsSaved)
{
    mkSet({{file("a.txt", "x"), {}}});
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    const auto items = [&] {
        QStringList out;
        // The menu owns its actions: it lives until they are read.
        const std::unique_ptr<QMenu> mnu = hdr.BldVwMdMnu();
        for (const QAction* a : mnu->actions()) out << a->text();
        return out;
    };
    struct Case {
        const char* nme;
        int ppdGrd, ppdFl;
        QStringList want;
    };
    // No keywords typed: no Snippet View.
    const Case cases[] = {
        {"desktop results", 0, 0, {"Text View", "Original View"}},
        {"job-board results", 1, 0, {"Google View", "Text View", "Original View"}},
        {"job-board page files", 1, 1, {"Text View", "Original View"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nme);
        GlblSt::PpdGrdFlg = c.ppdGrd;
        GlblSt::PpdFlRunFlg = c.ppdFl;
        EXPECT_EQ(items(), c.want);
    }
    // The menu's Text View over a record: the label, the picture and the saved mode.
    hdr.ShHdrBarCtrls(1, 0);
    StLstSvdVw(3);
    ASSERT_TRUE(loads([&] { hdr.OnVwMd(32886); }));
    EXPECT_EQ(GtLstSvdVw(), 2);
    EXPECT_EQ(hdr.Ctls().vwLbl->text(), "Text View");
    EXPECT_EQ(hdr.GtImg(HdrCtl::kVwImg)->GtBmp(), 241);
    // Ignored with no record.
    hdr.ShHdrBarCtrls(0, 1);
    hdr.OnVwMd(32890);
    EXPECT_EQ(GtLstSvdVw(), 2);
}

TEST_F(PrvwWeb, NextTurnsActiveWhileASecondRowArrivesAndMovesTheGrid)
{
    using namespace HdrCtl;
    mkSet({{file("a.txt", "x"), {}}});
    CGrdDbStr& rws = *GtGrdDbFctryPtr()->GtCurGrdDb()->GtGrdDbStr();
    CGrdVwSvcs svcs;
    svcs.prvw = vw.get();
    CTLGridView gv(nullptr, svcs);
    gv.StGrdRwCnt(rws.GtRwCnt());
    vw->StGrdVw(&gv);
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 2, 0); }));
    CHdrImg& nxt = *hdr.GtImg(kNxt);
    EXPECT_EQ(nxt.GtBmp(), 313);
    EXPECT_FALSE(nxt.IsActv());

    // The second row arrives while the first is shown.
    addRws({{file("b.txt", "y"), {}}});
    vw->UpdPrvNxtBtns();
    EXPECT_EQ(nxt.GtBmp(), 312);
    EXPECT_TRUE(nxt.IsActv());
    EXPECT_EQ(hdr.GtImg(kPrv)->GtBmp(), 311);
    gv.StGrdRwCnt(rws.GtRwCnt());
    gv.GtGrd().GotoRw(0);
    // Next answers at once: the grid moves down and the preview shows the second row.
    QTest::mouseClick(&nxt, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return hdr.GtCurRecIdx() == 1; }, 30000));
    EXPECT_EQ(hdr.GtImg(kPrv)->GtBmp(), 314);
    EXPECT_TRUE(hdr.GtImg(kPrv)->IsActv());
    EXPECT_EQ(nxt.GtBmp(), 313);
    EXPECT_FALSE(nxt.IsActv());
    // Previous walks back.
    QTest::mouseClick(hdr.GtImg(kPrv), Qt::LeftButton);
    EXPECT_TRUE(pumpUntil([&] { return hdr.GtCurRecIdx() == 0; }, 30000));
    vw->StGrdVw(nullptr);
}

TEST_F(PrvwWeb, PopUpBarClicksRunTheirCommandAndCloseTheBarOnlyWhereTheyShould)
{
    using namespace HdrCtl;
    FakeMn mn;
    vw->StMnWnd(&mn);
    StDntShwInFtr(1);
    StKwdStr(QStringLiteral("java"));
    CPrevwHdrBar& hdr = *vw->GtHdrBar();
    CPrevwPopUpBar& pop = *hdr.GtPopUpBar();
    CGrdVwSvcs svcs;
    svcs.prvw = vw.get();
    CTLGridView gv(nullptr, svcs);
    vw->StGrdVw(&gv);
    // The view-mode menu the clicks open is closed at once and noted.
    QStringList mnus;
    QTimer mnuTmr;
    QObject::connect(&mnuTmr, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            mnus << m->objectName();
            m->close();
        }
    });
    mnuTmr.start(20);
    CGrdDbStr* rws = nullptr;
    // A fresh set of two rows, the first shown with its keyword hits, on a bar so narrow that
    // every picture waits behind the chevron; then the pop-up bar is opened.
    const auto opn = [&] {
        GtGrdDbFctryPtr()->StKwdEnv(bus->GtKwdEnv());
        mkSet({{file("a.txt", "Java"), {}}, {file("b.txt", "Java"), {}}});
        GtGrdDbFctryPtr()->StKwdEnv({});
        CGrdDb* db = GtGrdDbFctryPtr()->GtCurGrdDb();
        rws = db->GtGrdDbStr();
        QStringList kwds;
        db->GtKwdDta()->GtFndKwds(kwds);
        ASSERT_EQ(kwds.size(), 1);
        rws->StClVal(0, db->GtKwdDta()->GtClIdByKwd(kwds[0]) - 1, QStringLiteral("2"));
        gv.StGrdRwCnt(rws->GtRwCnt());
        StLstSvdVw(2);
        hdr.ClrKwdCmb();
        ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 2, 0); }));
        ASSERT_NO_FATAL_FAILURE(rsz(300));
        ASSERT_TRUE(hdr.GtChvrn()->isVisibleTo(&hdr));
        mnus.clear();
        QTest::mouseClick(hdr.GtChvrn(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return pop.isVisible(); }, 30000));
    };
    struct Click {
        const char* nme;
        int ctl;
        int stsKnd;  // the shown record's status kind (1 rejected, 2 never show)
        bool open;   // the bar stays open
        std::function<bool()> ran;
    };
    const Click clicks[] = {
        {"view-mode label", kVwLbl, 0, false, [&] { return mnus == QStringList{"VwMdMnu"}; }},
        {"view-mode arrow", kDrp, 0, false, [&] { return mnus == QStringList{"VwMdMnu"}; }},
        {"check box", kChk, 0, true,
         [&] { return rws->GtClTxt(0, 2) == "1" && hdr.GtChkBx() == 1 && mnus.isEmpty(); }},
        {"Reject", kRjct, 0, true, [&] { return rws->GtRwCnt() == 1 && rws->GtClTxt(0, 0) == "101"; }},
        {"Reject of a rejected record", kRjct, 1, false, [&] { return rws->GtRwCnt() == 2; }},
        {"Never Show", kNvr, 0, true, [&] { return rws->GtRwCnt() == 1 && rws->GtClTxt(0, 0) == "101"; }},
        {"Never Show of a never-show record", kNvr, 2, false, [&] { return rws->GtRwCnt() == 2; }},
        {"keyword", kKwdCmb, 0, true,
         [&] { return hdr.GtKwdCmb()->currentIndex() == 1 && bldr->calls.endsWith(QStringLiteral("keyword java")); }},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.nme);
        ASSERT_NO_FATAL_FAILURE(opn());
        GlblSt::ShwnRecStsKnd = c.stsKnd;
        QWidget* w = pop.Ctls().At(c.ctl);
        ASSERT_TRUE(w->isVisibleTo(&pop));
        if (c.ctl == kKwdCmb) {
            // The user's choice of the first keyword from the keyboard.
            ASSERT_EQ(pop.Ctls().kwdCmb->count(), 2);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Down);
        } else {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        }
        EXPECT_TRUE(pumpUntil([&] { return c.ran() && pop.isVisible() == c.open && pop.IsHddn() == !c.open; }, 10000));
        EXPECT_TRUE(c.ran());
        EXPECT_EQ(pop.isVisible(), c.open);
        EXPECT_EQ(pop.IsHddn(), !c.open);
        hdr.HdPopUpBar();
    }
    vw->StGrdVw(nullptr);
    vw->StMnWnd(nullptr);
    StDntShwInFtr(0);
    StKwdStr(QString());
}

TEST_F(PrvwWeb, ARightClickOnThePageOpensTheProgramsMenu)
{
    mkSet({{file("a.txt", "x"), {}}});
    ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, 2, 0); }));
    ASSERT_NE(prxy(), nullptr);
    QTest::mouseClick(prxy(), Qt::RightButton, {}, QPoint(200, 200));
    ASSERT_TRUE(pumpUntil([&] { return vw->GtCntxtMnu() && vw->GtCntxtMnu()->isVisible(); }, 30000));
    QMenu& m = *vw->GtCntxtMnu();
    ASSERT_FALSE(m.actions().isEmpty());
    EXPECT_EQ(m.actions().first()->text(), QStringLiteral("Copy"));
    EXPECT_EQ(QApplication::activePopupWidget(), &m) << "the browser's own menu stays away";
    m.close();
}

TEST_F(PrvwWeb, SnippetLinksStepOnlyInTheProgramsSnippetPage)
{
    // The same links in outside HTML (a search-engine snippet, an HTML resume) and in the
    // program's Text View page change nothing there.
    const QString lnks = QStringLiteral("<a id=m4 href=\"More:4\">more four</a> <a id=l4 href=\"Less:4\">less</a>"
                                        "<p style=\"height:2000px\">tall</p>");
    const QString htm = file(QStringLiteral("r.htm"), lnks.toLatin1());
    mkSet({{htm, lnks}});
    GlblSt::PpdGrdFlg = 1;
    GlblSt::KwdColFlg = 1;
    struct Pg {
        const char* nme;
        int md;
        QStringList calls;
        QList<int> lns;
    };
    // Less first: the More step changes the page, and the Less link might move meanwhile.
    const Pg pgs[] = {
        {"Google View snippet", 0, {}, {}},
        {"HTML resume in Original View", 3, {}, {}},
        {"Text View page", 2, {"text"}, {}},
        {"Snippet View page", 1, {"snippet", "less 4", "more 4"}, {4}},
    };
    for (const Pg& p : pgs) {
        SCOPED_TRACE(p.nme);
        bldr->calls.clear();
        ASSERT_TRUE(loads([&] { vw->ShCurrRes(0, p.md, 0); }));
        const QUrl at = vw->GtPg()->url();
        const int n = lds;
        clickOn(QStringLiteral("l4"));
        clickOn(QStringLiteral("m4"));
        EXPECT_EQ(bldr->calls, p.calls);
        EXPECT_EQ(lds, n) << "no link navigated";
        EXPECT_EQ(vw->GtPg()->url(), at);
        EXPECT_EQ(vw->GtExpndLns(), p.lns);
    }
}


