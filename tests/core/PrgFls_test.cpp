// What the commands find in the program folder: the help file and its topic pages, the demo,
// the Live Update program and the samples; "" greys the command. The Live Update program is
// started for real.
#include "core/PrgFls.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder of the test's own for its lifetime.
struct PrgDir {
    QTemporaryDir dir;
    // Points Paths at this empty folder, so every PrgFls lookup in the test sees only what put()
    // creates.
    PrgDir() { Paths::setProgramDir(dir.path()); }
    // Restores the suite's program folder so that later tests do not point at a deleted directory.
    ~PrgDir() { Paths::setProgramDir(tltest::programDir()); }
    QString put(const QString& rel, const QByteArray& bytes = "x", bool exe = false)
    {
        const QString pth = dir.filePath(rel);
        // Parent folders are made first, so nested entries such as a topic page in a subfolder can
        // be written.
        QDir().mkpath(QFileInfo(pth).path());
        EXPECT_TRUE(tltest::writeBytes(pth, bytes)) << qPrintable(rel);
        // Only the owner gets read, write and execute rights, which the Live Update test needs for
        // a file that can be started.
        if (exe) QFile::setPermissions(pth, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return pth;
    }
};

}  // namespace

TEST(PrgFls, HelpOpensTheTopicPageElseTheHelpFileElseNothing)
{
    PrgDir prg;
    const QString dir = prg.dir.path();
    const QString page = QStringLiteral("::/Add_Custom_Folders.htm");
    EXPECT_EQ(PrgFls::GtHlpTrgt(dir, "Talentra.chm", page), "") << "nothing ships";
    EXPECT_FALSE(PrgFls::IsMnHlpAvl());

    // Only the topic page exists so far, in a folder named after the help file's base name, and
    // the help file itself is absent.
    const QString pagePth = prg.put("Talentra/Add_Custom_Folders.htm");
    struct Row {
        const char* name;
        QString folder, file, topic, want;
    };
    // Each row expects "" unless the topic page exists and the folder, file name and topic are all
    // given. A topic that climbs out with .. is refused even though it resolves to the existing
    // page.
    const Row rows[] = {
        {"topic page without the help file", dir, "Talentra.chm", page, pagePth},
        {"no topic and no help file", dir, "Talentra.chm", "", ""},
        {"another topic", dir, "Talentra.chm", "::/Other.htm", ""},
        {"a topic leaving the help folder", dir, "Talentra.chm", "::/../Talentra/Add_Custom_Folders.htm", ""},
        {"no folder", "", "Talentra.chm", page, ""},
        {"no help file name", dir, "", page, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PrgFls::GtHlpTrgt(r.folder, r.file, r.topic), r.want);
    }
    // With the help file present, GtHlpPth falls back to it for a topic that has no page, but
    // still prefers an existing topic page.
    const QString chm = prg.put("Talentra.chm");
    EXPECT_EQ(PrgFls::GtHlpPth("Talentra.chm", "::/Other.htm"), chm) << "a missing topic falls back to the file";
    EXPECT_EQ(PrgFls::GtHlpPth("Talentra.chm", page), pagePth);
    EXPECT_TRUE(PrgFls::IsMnHlpAvl());
}

TEST(PrgFls, EntriesAreFoundOnlyInsideTheProgramFolder)
{
    PrgDir prg;
    EXPECT_EQ(PrgFls::GtPth(PrgFls::kSmplRtf), "");
    EXPECT_EQ(PrgFls::GtDmoPth(), "");
    const QString rtf = prg.put(PrgFls::kSmplRtf);
    const QString dmo = prg.put("tlpro50_demo.exe");
    EXPECT_EQ(PrgFls::GtPth(PrgFls::kSmplRtf), rtf);
    EXPECT_EQ(PrgFls::GtPth(PrgFls::kSmplDir), QFileInfo(rtf).path()) << "the folder itself";
    EXPECT_EQ(PrgFls::GtDmoPth(), dmo);
    // Parent-relative paths, the folder's own absolute path, backslash separators and an empty
    // name all give "", so only plain relative entries inside the folder resolve.
    for (const QString& rel : {QStringLiteral("../x"), QStringLiteral("Samples/../../x"), prg.dir.path(),
                               QStringLiteral("Samples\\Sample Resume One.rtf"), QString()}) {
        SCOPED_TRACE(qPrintable(rel));
        EXPECT_EQ(PrgFls::GtPth(rel), "");
    }
}

TEST(PrgFls, LiveUpdateIsAProgramFileThatStarts)
{
    PrgDir prg;
    prg.put(PrgFls::kLvUpd, "not a program");
    EXPECT_EQ(PrgFls::GtLvUpdPth(), "") << "a plain file is no program";
    const QString ran = prg.dir.filePath("ran");
    // A shell script that writes its working directory into the file ran. It is marked executable
    // so that Opn can start it.
    const QString lv = prg.put(PrgFls::kLvUpd, "#!/bin/sh\npwd > '" + QFile::encodeName(ran) + "'\n", true);
    ASSERT_EQ(PrgFls::GtLvUpdPth(), lv);
    ASSERT_EQ(PrgFls::Opn(lv), 1);
    // The started program writes its folder in one go.
    tltest::waitUntil([&] { return !tltest::readBytes(ran).trimmed().isEmpty(); });
    // Compared against the canonical path, so a symlinked temporary folder does not cause a
    // mismatch.
    EXPECT_EQ(QString::fromLocal8Bit(tltest::readBytes(ran)).trimmed(), QFileInfo(prg.dir.path()).canonicalFilePath())
        << "started in the program folder";
    EXPECT_EQ(PrgFls::Opn(prg.dir.filePath("missing")), 0);
}
