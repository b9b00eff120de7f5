// Start-up and shut-down of the application object in this process, on a private working
// folder: the log lines in order, the windows at start and what shut-down leaves behind.
#include "core/AppObjs.h"
#include "core/CAboutDlg.h"
#include "core/CSplashWnd.h"
#include "app/CTalentraApp.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "grid/CGrdCell.h"
#include "grid/CTLGridView.h"
#include "mainwnd/CGrbBox.h"
#include "mainwnd/CLocastraBar.h"
#include "mainwnd/CMainFrame.h"
#include "mainwnd/CTlDlg.h"
#include "processing/CBusLgc.h"
#include "processing/CDstLstBldr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrdDb.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "preview/CTLPreviewView.h"
#include "stores/CTlStrAcc.h"
#include "MdlBx.h"
#include "TestSupport.h"
#include "stores/StrObjs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>

namespace {

class CTalentraAppStart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        DelUtls();
        GlblSt::Rst();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        DelUtls();
        GlblSt::Rst();
    }

    QString wrkDir() const { return m_home.path() + "/Talentra Pro/"; }

    // The messages of the log, in order.
    QStringList logMsgs() const
    {
        const QString log = QString::fromLatin1(tltest::readBytes(wrkDir() + "Talentra.log"));
        QStringList out;
        static const QRegularExpression entry(QStringLiteral("^\\d+/\\d+/\\d+ \\d+:\\d+:\\d+ [AP]M - (.*)$"));
        for (const QString& ln : log.split(QStringLiteral("\r\n"))) {
            const auto m = entry.match(ln);
            if (m.hasMatch()) out << m.captured(1);
        }
        return out;
    }

    QTemporaryDir m_home;
    QByteArray m_oldData;
};

// True when the wanted lines occur in this order (other lines may lie between).
bool inOrder(const QStringList& lines, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& w : wanted) {
        at = lines.indexOf(w, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

}  // namespace

TEST_F(CTalentraAppStart, StartOpensTheStoreAndBuildsTheWindowsAndEndClosesThemLoggingEachStep)
{
    // Files a former run left in the result-set folder go at start.
    ASSERT_TRUE(QDir().mkpath(wrkDir() + "TLDatabase"));
    ASSERT_TRUE(tltest::writeBytes(wrkDir() + "TLDatabase/TlGridDB3.tmp", "old"));
    {
        CTalentraApp app;
        ASSERT_EQ(app.InitInstance(), 1);
        EXPECT_FALSE(QFileInfo::exists(wrkDir() + "TLDatabase/TlGridDB3.tmp"));
        EXPECT_TRUE(QFileInfo(wrkDir() + "Downloaded Resumes").isDir());
        EXPECT_TRUE(QFileInfo::exists(wrkDir() + "TlStore.mdb"));
        EXPECT_TRUE(GtTlStrAccPtr()->GtDbAcc().IsOpn());
        EXPECT_EQ(GtIntlUiLnch(), 0);
        EXPECT_EQ(GlblSt::AppRunFlg.load(), 1);
        EXPECT_EQ(GlblSt::FrstPlcmntFlg.load(), 1);

        CMainFrame* mn = app.GtMnFrm();
        ASSERT_NE(mn, nullptr);
        EXPECT_FALSE(mn->isVisible());
        EXPECT_EQ(mn->objectName(), "TalentraProClass");
        EXPECT_EQ(mn->windowTitle(), "Talentra Pro v5.0");
        ASSERT_NE(app.GtGrdVw(), nullptr);
        ASSERT_NE(app.GtPrvwVw(), nullptr);
        ASSERT_NE(mn->GtSpltr(), nullptr);
        EXPECT_EQ(mn->GtSpltr()->orientation(), Qt::Vertical);
        EXPECT_EQ(mn->GtSpltr()->widget(0), app.GtGrdVw());
        EXPECT_EQ(mn->GtSpltr()->widget(1), app.GtPrvwVw());
        EXPECT_NE(app.GtPrvwVw()->GtBrwsr(), nullptr);

        CTlDlg* tl = app.GtToolDlg();
        ASSERT_NE(tl, nullptr);
        EXPECT_EQ(app.GtToolDlgWnd(), tl);
        EXPECT_TRUE(tl->isVisible());
        EXPECT_EQ(tl->objectName(), "TalentraToolDlgClass");
        EXPECT_TRUE(tl->IsTpMst());
        EXPECT_EQ(tl->GtLytFlg(), 1);

        // The first copy brings its own tool window back when asked.
        tl->hide();
        EXPECT_NE(app.ActvtToolWnd("  TalentraToolDlgClass "), 0u);
        EXPECT_TRUE(tl->isVisible());
        EXPECT_EQ(app.ActvtToolWnd("NoSuchClass"), 0u);

        app.DstryWnds();
        EXPECT_EQ(app.GtMnFrm(), nullptr);
        EXPECT_EQ(app.GtGrdVw(), nullptr);
        EXPECT_EQ(app.GtPrvwVw(), nullptr);
        EXPECT_EQ(app.GtToolDlg(), nullptr);
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(GlblSt::AppRunFlg.load(), 0);
        // Every application-wide object went: the next request makes a new, closed store.
        EXPECT_FALSE(GtTlStrAccPtr()->GtDbAcc().IsOpn());
    }
    EXPECT_TRUE(inOrder(logMsgs(), {"#### Init Instance Called #### ", "Loading Driver Factory Classes - Started",
                                    "Loading Driver Factory Classes - Ended", "Loading Parser Factory Classes - Started",
                                    "Loading Parser Factory Classes - Ended", "#### Init Instance Completed #### ",
                                    "#### Exit Instance Called #### ", "#### Exit Instance Ended #### "}))
        << qPrintable(logMsgs().join('|'));
    EXPECT_EQ(logMsgs().count("#### Init Instance Called #### "), 1);
}

// A window without a name exists, so a blank name that reached the search would find it.
TEST(CTalentraAppObjs, ActivationWithABlankNameSearchesNothing)
{
    CTalentraApp app;
    QWidget unnamed;
    ASSERT_TRUE(unnamed.objectName().isEmpty());
    ASSERT_TRUE(unnamed.windowTitle().isEmpty());
    EXPECT_EQ(app.ActvtToolWnd(""), 0u);
    EXPECT_EQ(app.ActvtToolWnd("   \t "), 0u);
    EXPECT_FALSE(unnamed.isVisible());
    EXPECT_EQ(app.OnInstReq("ACTIVATE "), "0");
    EXPECT_EQ(app.OnInstReq("MSG  0x808 1"), "0");
    EXPECT_FALSE(unnamed.isVisible());
    EXPECT_EQ(app.OnInstReq("MSG TalentraToolDlgClass 2056"), "0");
    EXPECT_EQ(app.OnInstReq("DELETE everything"), "0");
}

TEST_F(CTalentraAppStart, WithoutAPrivateWorkingFolderOrGuardTheStartSaysSoAndStops)
{
    // A program folder without the working-folder library names no private working folder;
    // a store lying there stays as it is, and nothing is written beside the program.
    QTemporaryDir prog;
    const QString savedProg = Paths::programDir();
    const QString store = prog.path() + "/TlStore.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE KeepMe(x INT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const QStringList progBefore = QDir(prog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // No private runtime folder: the program's own name in the temporary folder is taken.
    QTemporaryDir tmp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedRun = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir(tmp.path()).mkdir("elsewhere"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/talentra-runtime-" + QString::number(::getuid())));

    const struct {
        const char* row;
        bool noLibrary;
        const char* message;
    } rows[] = {
        {"no working folder", true, CTalentraApp::kNoWrkDirMsg},
        {"no single-copy guard", false, CTalentraApp::kNoGrdMsg},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        if (r.noLibrary) Paths::setProgramDir(prog.path());
        else {
            qputenv("TMPDIR", tmp.path().toUtf8());
            qunsetenv("XDG_RUNTIME_DIR");
        }
        DelUtls();
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        closer.start(20);
        {
            CTalentraApp app;
            EXPECT_EQ(app.InitInstance(), 0);
            EXPECT_TRUE(app.IsStrtStpd());
            app.DstryWnds();
            app.ExitInstance();
        }
        closer.stop();
        Paths::setProgramDir(savedProg);
        qputenv("TMPDIR", savedTmp);
        qputenv("XDG_RUNTIME_DIR", savedRun);
        EXPECT_EQ(shown, QString::fromLatin1(r.message));
        EXPECT_FALSE(QFileInfo::exists(wrkDir() + "Talentra.log"));
        EXPECT_FALSE(QFileInfo::exists(wrkDir() + "TlStore.mdb"));
    }
    DelUtls();
    EXPECT_EQ(QDir(prog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), progBefore);
    EXPECT_TRUE(QDir(tmp.path() + "/elsewhere").isEmpty());
    ASSERT_EQ(sqlite3_open(store.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name='KeepMe'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(CTalentraAppStart, NotTopmostWhenTheSettingSaysSoAndPlacementsComeBack)
{
    StTbarAlwysOnFrnt(0);
    StTbarIsCmpct(0);
    DelUtls();
    {
        CTalentraApp app;
        ASSERT_EQ(app.InitInstance(), 1);
        CTlDlg* tl = app.GtToolDlg();
        ASSERT_NE(tl, nullptr);
        EXPECT_TRUE(tl->isVisible());
        EXPECT_FALSE(tl->IsTpMst());
        EXPECT_EQ(tl->GtLytFlg(), 0);
        EXPECT_EQ(tl->size(), QSize(CTlDlg::kFllW - CTlDlg::kCmpctDW, CTlDlg::kFllH - CTlDlg::kCmpctDH));
        EXPECT_FALSE(app.GtMnFrm()->isVisible());

        tl->move(37, 41);
        app.GtMnFrm()->setGeometry(60, 70, 800, 600);
        tl->OnTlCls();
        QApplication::processEvents();
        app.DstryWnds();
        app.ExitInstance();
    }
    EXPECT_EQ(GtTbarIsCmpct(), 0);
    {
        CTalentraApp app;
        ASSERT_EQ(app.InitInstance(), 1);
        EXPECT_EQ(GlblSt::FrstPlcmntFlg.load(), 0);
        EXPECT_EQ(app.GtToolDlg()->pos(), QPoint(37, 41));
        EXPECT_EQ(app.GtMnFrm()->geometry(), QRect(60, 70, 800, 600));
        EXPECT_FALSE(app.GtMnFrm()->isVisible());

        // The main window's close button only hides it.
        app.GtToolDlg()->ShRHMnFrm();
        EXPECT_TRUE(app.GtMnFrm()->isVisible());
        app.GtMnFrm()->close();
        EXPECT_FALSE(app.GtMnFrm()->isVisible());
        EXPECT_NE(app.GtMnFrm(), nullptr);
        app.DstryWnds();
        app.ExitInstance();
    }
}

// Every way to end the program, with the message loop running: shut-down runs once and
// the loop ends, whichever close comes first.
TEST_F(CTalentraAppStart, EveryCloseEndsTheLoopAndRunsShutDownOnce)
{
    const struct {
        const char* name;
        std::function<void(CTalentraApp&)> close;
        bool tlPlcmnt;  // the road passes the tool window's own close, which saves its placement
    } roads[] = {
        {"the desktop closes the tool window", [](CTalentraApp& app) { app.GtToolDlg()->close(); }, true},
        {"Alt+F4 on the tool window",
         [](CTalentraApp& app) { QTest::keyClick(app.GtToolDlg(), Qt::Key_F4, Qt::AltModifier); }, true},
        {"the desktop session ends", [](CTalentraApp&) { QCoreApplication::quit(); }, true},
        {"another process closes both windows",
         [](CTalentraApp& app) { app.OnInstReq("MSG TalentraToolDlgClass 0x808 0"); }, false},
        {"a second close while the first is under way",
         [](CTalentraApp& app) {
             app.GtToolDlg()->OnTlCls();
             app.GtToolDlg()->close();
             QCoreApplication::quit();
         },
         true},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(QFile::remove(wrkDir() + "Talentra.log") || !QFileInfo::exists(wrkDir() + "Talentra.log"));
        CTalentraApp app;
        Registry::removeValue(app.GtPrflKy(CTlDlg::kPlcmntSctn), CTlDlg::kPlcmntEntry);
        Registry::removeValue(app.GtPrflKy(CMainFrame::kPlcmntSctn), CMainFrame::kPlcmntEntry);
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] { road.close(app); });
        act.start(0);
        // A loop that never ends is ended here with a code of its own.
        QTimer wtch;
        wtch.setSingleShot(true);
        QObject::connect(&wtch, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        wtch.start(20000);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(app.IsClsng());
        EXPECT_EQ(app.GtToolDlg(), nullptr);
        EXPECT_EQ(GlblSt::AppRunFlg.load(), 0);
        EXPECT_EQ(logMsgs().count("#### Exit Instance Called #### "), 1) << qPrintable(logMsgs().join('|'));
        EXPECT_EQ(logMsgs().count("#### Exit Instance Ended #### "), 1);
        EXPECT_EQ(app.GtPrflStr(CTlDlg::kPlcmntSctn, CTlDlg::kPlcmntEntry).isEmpty(), !road.tlPlcmnt);
        EXPECT_FALSE(app.GtPrflStr(CMainFrame::kPlcmntSctn, CMainFrame::kPlcmntEntry).isEmpty());
        // Shut-down is over: a late request changes nothing.
        EXPECT_EQ(app.EndLp(), 0);
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(logMsgs().count("#### Exit Instance Called #### "), 1);
    }
}

TEST_F(CTalentraAppStart, ExitRefusedWhileARunIsOpen)
{
    CTalentraApp app;
    ASSERT_EQ(app.InitInstance(), 1);
    // The start-up's own posted commands (the grab bar's destination) run before any grab.
    QCoreApplication::processEvents();
    GlblSt::GrbBsyFlg = 1;
    EXPECT_EQ(tltest::closeModalOf(tltest::MsgBox(), [&] { app.GtMnFrm()->OnClose(); }).title, "Talentra Pro v5.0");
    EXPECT_TRUE(app.GtToolDlg()->isEnabled());
    EXPECT_EQ(GlblSt::AppRunFlg.load(), 1);
    GlblSt::GrbBsyFlg = 0;
    app.GtMnFrm()->OnClose();
    EXPECT_EQ(GlblSt::AppRunFlg.load(), 0);
    app.DstryWnds();
    app.ExitInstance();
}

// The destination as the shipped drivers and a fresh working folder give it: the grab bar's
// box, the main window's combo and the current destination agree once the start's own posted
// commands have run, the tool window's close stores the destination shown, and the next start
// shows it again; so does a destination the user picks in either place.
TEST_F(CTalentraAppStart, TheGrabBarTheDestinationComboAndTheCurrentDestinationAgreeAcrossRestarts)
{
    using Pick = std::function<void(CLocastraBar&, QComboBox&)>;
    const struct {
        const char* name;
        Pick pick;
        const char* want;  // the destination shown at the close; null: the one of the start before
    } steps[] = {
        {"fresh working folder", nullptr, nullptr},
        {"restart", nullptr, nullptr},
        {"picked in the grab bar", [](CLocastraBar& b, QComboBox&) { b.OnCmd(CDstLstBldr::kNoAct + 8); },
         "Add Contact (Home)"},
        {"restart after the bar's pick", nullptr, nullptr},
        {"picked in the combo",
         [](CLocastraBar&, QComboBox& c) {
             c.setCurrentIndex(c.findText(QStringLiteral("Add Contact + Resume (Home)")));
             emit c.activated(c.currentIndex());
         },
         "Add Contact + Resume (Home)"},
        {"restart after the combo's pick", nullptr, nullptr},
    };
    QString prv;
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        CTalentraApp app;
        ASSERT_EQ(app.InitInstance(), 1);
        QCoreApplication::processEvents();
        auto* bar = app.GtToolDlg()->findChild<CLocastraBar*>();
        ASSERT_NE(bar, nullptr);
        QComboBox* cmb = app.GtMnFrm()->GtDstCmb();
        ASSERT_NE(cmb, nullptr);
        const auto agree = [&] {
            EXPECT_EQ(bar->DstBx()->GtTxt(), cmb->currentText());
            EXPECT_EQ(GtCurrDst(), cmb->currentData().toInt() - CDstLstBldr::kNoAct);
            EXPECT_EQ(CDstLstBldr::ActTxt(GtCurrDst()), cmb->currentText());
        };
        agree();
        if (!prv.isEmpty()) {
            EXPECT_EQ(bar->DstBx()->GtTxt(), prv);
        }
        if (st.pick) {
            st.pick(*bar, *cmb);
            QCoreApplication::processEvents();
            agree();
            EXPECT_EQ(bar->DstBx()->GtTxt(), st.want);
        }
        prv = bar->DstBx()->GtTxt();
        app.GtToolDlg()->OnTlCls();
        QCoreApplication::processEvents();
        app.DstryWnds();
        app.ExitInstance();
        EXPECT_EQ(CDstLstBldr::ActTxt(GtLstAccsDst()), prv);
        DelUtls();
    }
}

// The business logic reaches the windows the application made: a grab with the keywords of the
// unsaved current result set adds to it, and going back to an earlier set puts that set's
// keywords into the tool window and its rows into the grid.
TEST_F(CTalentraAppStart, TheBusinessLogicReachesTheWindowsForResultSets)
{
    CTalentraApp app;
    ASSERT_EQ(app.InitInstance(), 1);
    QCoreApplication::processEvents();
    CBusLgc* bus = GtBusLgc();
    ASSERT_NE(bus, nullptr);
    CGrddbFctry* fct = GtGrdDbFctryPtr();
    // Each set with rows of its own: 3 for java, 5 for sql.
    for (const auto& [kwd, n] : {std::pair{QStringLiteral("java"), 3}, std::pair{QStringLiteral("sql"), 5}}) {
        CGrdDb* db = fct->CrtGrdDB(kwd, 0);
        ASSERT_NE(db, nullptr);
        CGrdDbStr* str = db->GtGrdDbStr();
        for (int r = 0; r < n; ++r) {
            QStringList f(str->GtClCnt(), QString());
            f[0] = QString::number(r + 1);
            f[10] = kwd.left(1).toUpper() + kwd.mid(1) + QString::number(r);  // as the grid shows names
            ASSERT_GE(str->AddRw(f), 0);
        }
    }
    ASSERT_EQ(fct->GtGrdDbCnt(), 2);
    CTlDlg* tl = app.GtToolDlg();
    CTLGridView* grd = app.GtMnFrm()->GtGrdVw();
    ASSERT_NE(grd, nullptr);
    // The first name the grid shows in a row.
    const auto frstNme = [&](int row) {
        CGrdCell cell;
        grd->GtGrd().GtCellIndrct(10, row, cell);
        return cell.GtTxt();
    };

    tl->StKwdTxt(QStringLiteral("SQL"));
    EXPECT_EQ(bus->CnAccmlteRslts(), 1) << "same keywords, unsaved set";
    tl->StKwdTxt(QStringLiteral("java"));
    EXPECT_EQ(bus->CnAccmlteRslts(), 0) << "other keywords make a new set";

    tl->StKwdTxt(QString());
    // Back, then Forward: each set's keywords in the tool window and its rows in the grid.
    const struct {
        const char* name;
        int nvg, idx;
        const char* kwd;
        int rws;
        const char* lstNme;
    } steps[] = {{"back", CBusLgc::kNvgBck, 0, "java", 3, "Java2"}, {"forward", CBusLgc::kNvgFwd, 1, "sql", 5, "Sql4"}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        bus->HndBckBtn(st.nvg, -1, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(fct->GtCurIdx(), st.idx);
        EXPECT_EQ(tl->GtKwdTxt(), QString::fromLatin1(st.kwd));
        EXPECT_EQ(grd->GtGrd().GtNumRws(), st.rws);
        EXPECT_EQ(frstNme(st.rws - 1), QString::fromLatin1(st.lstNme));
    }

    app.DstryWnds();
    app.ExitInstance();
}

TEST_F(CTalentraAppStart, SplashShownWhileTheMainWindowIsMadeWhenTheSettingAllows)
{
    StShwSplshScrn(0);
    DelUtls();
    CTalentraApp app;
    ASSERT_EQ(app.InitInstance(), 1);
    CSplashWnd* splsh = app.GtCurSplsh();
    ASSERT_NE(splsh, nullptr);
    EXPECT_TRUE(splsh->HsWnd());
    // The first timer tick after the wait closes it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.GtCurSplsh(); }, 30000));
    app.DstryWnds();
    app.ExitInstance();
}

TEST_F(CTalentraAppStart, TheAboutCommandOpensDialog100Modally)
{
    CTalentraApp app;
    int res = 0;
    EXPECT_EQ(tltest::closeModalOf(tltest::ModalOf<CAboutDlg>(), [&] { res = app.OnCmdMsg(57664); }).title, "About Talentra");
    EXPECT_EQ(res, 1);
}
