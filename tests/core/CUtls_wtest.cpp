#include "core/CUtls.h"

#include "../controls/BoxAnswrr.h"
#include "TestSupport.h"
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/PrgFls.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

TEST(CUtlsWindows, APopupIsMovedBackInsideTheScreen)
{
    CUtls u;
    const QRect avl = QApplication::primaryScreen()->availableGeometry();
    const int right = avl.x() + avl.width();
    const int bottom = avl.y() + avl.height();
    QWidget w(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w.resize(200, 100);

    w.move(avl.x() - 80, avl.y() - 40);
    u.KpWndOnScrn(&w);  // not yet shown: waits, then moves
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(std::max(avl.x(), 1), std::max(avl.y(), 1)));

    w.show();
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 1));
    w.move(right - 50, bottom - 30);
    u.KpWndOnScrn2(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(right - 200 - 1, bottom - 100 - 25));

    const QPoint inside(avl.x() + 50, avl.y() + 60);
    w.move(inside);
    u.KpWndOnScrn(&w);
    EXPECT_EQ(w.frameGeometry().topLeft(), inside);
    u.KpWndOnScrn(nullptr);
}

namespace {

// The program log in a folder of the test's own while it lives.
struct TmpLog {
    QTemporaryDir dir;
    TmpLog()
    {
        DelLgPtr();
        StLgFlPth(dir.filePath(QStringLiteral("Talentra.log")));
    }
    ~TmpLog()
    {
        DelLgPtr();
        StLgFlPth(QString());
    }
    QString text() const { return QString::fromUtf8(tltest::readBytes(dir.filePath(QStringLiteral("Talentra.log")))); }
};

const QString kNtOpndLn = QStringLiteral(" -- CUtls -- OpnInDsk -- The desktop did not open -- ");

QString smplRtf() { return PrgFls::GtPth(QString::fromLatin1(PrgFls::kSmplRtf)); }

}  // namespace

// Every caller hands its file, folder or address to the desktop through one place: a hand-over
// the desktop refuses is told in a box naming what could not be opened and in the log; one it
// takes says nothing.
TEST(CUtlsDesktop, AHandOverTheDesktopRefusesIsToldInABoxAndTheLog)
{
    TmpLog log;
    QTemporaryDir tmp;
    const QString hlp = tmp.filePath(QStringLiteral("Talentra.chm"));
    ASSERT_TRUE(tltest::writeBytes(hlp, "help"));
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty()) << "the sample resume ships in the program folder";

    CUtls* u = GtUtls();
    QList<QUrl> asked;
    bool takes = false;
    u->StDskOpnFn([&](const QUrl& url) {
        asked << url;
        return takes;
    });
    const struct {
        const char* name;
        std::function<int()> call;
        QUrl url;
        QString trgt;
    } rows[] = {
        {"the Sample menu's resume", [&] { return PrgFls::Opn(smpl); }, QUrl::fromLocalFile(smpl), smpl},
        {"a mailto link", [&] { return u->OpnUrlInBrwsr(QStringLiteral("mailto:pat@example.com")); },
         QUrl(QStringLiteral("mailto:pat@example.com")), QStringLiteral("mailto:pat@example.com")},
        {"a web page", [&] { return u->OpnUrlInBrwsr(QStringLiteral(" https://example.com/jobs?id=1 ")); },
         QUrl(QStringLiteral("https://example.com/jobs?id=1")), QStringLiteral("https://example.com/jobs?id=1")},
        {"the help", [&] { return u->ShHlp(tmp.path(), QStringLiteral("Talentra.chm"), QString()); },
         QUrl::fromLocalFile(hlp), hlp},
        {"a folder", [&] { return u->OpnFl(tmp.path()); }, QUrl::fromLocalFile(tmp.path()), tmp.path()},
    };
    for (const bool tk : {false, true}) {
        takes = tk;
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (tk ? ", taken" : ", refused"));
            asked.clear();
            const qsizetype before = log.text().size();
            BoxAnswrr boxes;
            EXPECT_EQ(r.call(), tk ? 1 : 0);
            EXPECT_EQ(asked, QList<QUrl>{r.url});
            const QString lines = log.text().mid(before);
            if (tk) {
                EXPECT_TRUE(boxes.txts.empty());
                EXPECT_FALSE(lines.contains(kNtOpndLn)) << qPrintable(lines);
                continue;
            }
            ASSERT_EQ(boxes.txts.size(), 1u);
            EXPECT_EQ(boxes.cptns[0], QStringLiteral("Talentra Pro v5.0"));
            EXPECT_TRUE(boxes.txts[0].startsWith(QStringLiteral("Could not open \"%1\"").arg(r.trgt))) << qPrintable(boxes.txts[0]);
            EXPECT_EQ(boxes.fmts[0], Qt::PlainText);
            EXPECT_TRUE(lines.contains(kNtOpndLn + r.trgt)) << qPrintable(lines);
        }
    }
    // An address refused before any hand-over (not one the browser opens) asks nothing.
    asked.clear();
    BoxAnswrr boxes;
    EXPECT_EQ(u->OpnUrlInBrwsr(QStringLiteral("file:///etc/passwd")), 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(boxes.txts.empty());
    u->StDskOpnFn({});
}

// The real hand-over on a machine without xdg-open: the desktop's open service finds no
// launcher and the Sample resume is told as not opened. (The offscreen platform of the tests
// has no open service at all; under X11 the same refusal comes from the missing xdg-open,
// which the end-to-end Samples scenario shows.)
TEST(CUtlsDesktop, WithoutXdgOpenTheSampleResumeIsToldNotOpened)
{
    TmpLog log;
    QTemporaryDir noBin;
    const QString smpl = smplRtf();
    ASSERT_FALSE(smpl.isEmpty());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(noBin.path()));
    CUtls u;
    BoxAnswrr boxes;
    const int opnd = u.OpnFl(smpl);
    qputenv("PATH", path);
    EXPECT_EQ(opnd, 0);
    ASSERT_EQ(boxes.txts.size(), 1u);
    EXPECT_TRUE(boxes.txts[0].contains(QStringLiteral("\"%1\"").arg(smpl))) << qPrintable(boxes.txts[0]);
    EXPECT_TRUE(boxes.txts[0].contains(QStringLiteral("xdg-open"))) << qPrintable(boxes.txts[0]);
    EXPECT_TRUE(log.text().contains(kNtOpndLn + smpl)) << qPrintable(log.text());
}
