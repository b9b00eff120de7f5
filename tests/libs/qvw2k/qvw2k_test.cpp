/*
 * Loads the qvw2k library and checks QvGetWorkingDirectory, which creates a folder named after the
 * product under the data home and writes that path, with a trailing slash, into the caller's
 * buffer. SetUp saves XDG_DATA_HOME and HOME and TearDown writes them back, so each test can point
 * them at temporary folders. ask turns each call into one comparable string. The tests cover the
 * HOME fallback, rejected names and short buffers, Windows-1252 names, long or odd data homes, and
 * the folder's permissions.
 */
#include "platform/DynLib.h"
#include "qvw2k/qvw2k.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Holds the loaded library, the resolved function and the saved environment values for the whole
// test.
struct Qvw2kTest : testing::Test {
    DynLib lib;
    QvGetWorkingDirectoryFn gtWrkDir = nullptr;
    QByteArray savedData;
    QByteArray savedHome;
    void SetUp() override
    {
        ASSERT_TRUE(lib.load("qvw2k.dll")) << qPrintable(lib.errorText());
        gtWrkDir = lib.function<QvGetWorkingDirectoryFn>("QvGetWorkingDirectory");
        ASSERT_NE(gtWrkDir, nullptr);
        savedData = qgetenv("XDG_DATA_HOME");
        savedHome = qgetenv("HOME");
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("HOME", savedHome);
    }
    // The answer for a product name, or "<none>" when the call gives no folder.
    std::string ask(const char* product, int size = 260)
    {
        std::string buf(static_cast<std::size_t>(size), 'z');
        const int rc = gtWrkDir(product, buf.data(), size);
        // c_str stops at the first nul the call wrote. std::string keeps one more nul past size,
        // so an untouched buffer reads as size 'z' characters.
        const std::string text = buf.c_str();
        if (rc == 0) return text.empty() ? "<none>" : "<dirty:" + text + ">";
        return text;
    }
};

}  // namespace

TEST_F(Qvw2kTest, TheProductsDataFolderIsNamedAndCreated)
{
    QTemporaryDir d;
    qputenv("XDG_DATA_HOME", d.path().toUtf8());
    EXPECT_EQ(ask("Talentra Pro"), (d.path() + "/Talentra Pro/").toStdString());
    // The call creates the folder as well as naming it.
    EXPECT_TRUE(QFileInfo(d.path() + "/Talentra Pro").isDir());
    // Asking again finds the same folder.
    EXPECT_EQ(ask("Talentra Pro"), (d.path() + "/Talentra Pro/").toStdString());
}

TEST_F(Qvw2kTest, WithoutADataHomeTheUsersShareFolderServes)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    // An empty XDG_DATA_HOME and a relative one are both passed over, and the answer falls back to
    // HOME plus "/.local/share".
    for (const QByteArray& data : {QByteArray(), QByteArray("relative/data")}) {
        qputenv("XDG_DATA_HOME", data);
        EXPECT_EQ(ask("Talentra Pro"), (home.path() + "/.local/share/Talentra Pro/").toStdString()) << data.constData();
    }
}

TEST_F(Qvw2kTest, NamesThatAreNotOneFolderAndShortBuffersGetNoAnswer)
{
    QTemporaryDir d;
    qputenv("XDG_DATA_HOME", d.path().toUtf8());
    for (const char* bad : {"", "  ", ".", "..", "../Other", "a/b", "a\\b", "tab\there"}) EXPECT_EQ(ask(bad), "<none>") << bad;
    EXPECT_EQ(ask(nullptr), "<none>");
    const int need = static_cast<int>((d.path() + "/Talentra Pro/").toUtf8().size()) + 1;
    EXPECT_EQ(ask("Talentra Pro", need - 1), "<none>");
    EXPECT_EQ(ask("Talentra Pro", need), (d.path() + "/Talentra Pro/").toStdString());
    // A null buffer gets 0 as well.
    EXPECT_EQ(gtWrkDir("Talentra Pro", nullptr, 260), 0);
    // None of the rejected names left an entry behind, so the product's folder is the only one.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Talentra Pro"});
}

TEST_F(Qvw2kTest, ProductNamesAreWindows1252AndFoldersComeAsSpelledOnDisk)
{
    QTemporaryDir d;
    qputenv("XDG_DATA_HOME", d.path().toUtf8());
    // Byte 0xE9 is read as Windows-1252, and the expected answer is the name's on-disk form from
    // QFile::encodeName.
    EXPECT_EQ(ask("Caf\xE9"), QFile::encodeName(d.path() + "/Caf" + QChar(0xE9) + "/").toStdString());
    EXPECT_TRUE(QFileInfo(d.path() + "/Caf" + QChar(0xE9)).isDir());
    // A data folder with characters outside Windows-1252, or a long one, is still the user's.
    const QString odd = d.path() + "/" + QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE4\xB8\xAD");
    // Three levels of 120 characters make the answer longer than the default 260-byte buffer, so
    // the call below is given QVW2K_FOLDER_SIZE.
    const QString deep = d.path() + "/" + QString(120, 'x') + "/" + QString(120, 'y') + "/" + QString(120, 'z');
    for (const QString& home : {odd, deep}) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        EXPECT_EQ(ask("Talentra Pro", QVW2K_FOLDER_SIZE), QFile::encodeName(home + "/Talentra Pro/").toStdString());
        EXPECT_TRUE(QFileInfo(home + "/Talentra Pro").isDir());
    }
}

TEST_F(Qvw2kTest, ModernSystemsCountAsWindows2000OrLater)
{
    const auto isWin2k = lib.function<QvIsWin2kFn>("QvIsWin2k");
    ASSERT_NE(isWin2k, nullptr);
    EXPECT_NE(isWin2k(), 0);
}

// The working folder holds candidates' data: only its owner may enter it, whether it is new,
// was left open by an earlier version, or its data home did not exist yet.
TEST_F(Qvw2kTest, TheWorkingFolderIsPrivateToItsUser)
{
    // The User flags describe the running user, who owns the folder, so a folder at 0700 reads
    // back as exactly this set.
    constexpr auto kOwn = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                          QFile::ExeUser;
    QTemporaryDir d;
    // Three starting states: a missing folder, a data home whose parents do not exist yet, and a
    // folder already present at 0755.
    const struct {
        const char* name;
        QString home;
        bool preExisting;
    } cases[] = {
        {"new folder", d.path() + "/a", false},
        {"data home made first", d.path() + "/b/deeper/share", false},
        {"folder left open", d.path() + "/c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.home + "/Talentra Pro";
        if (c.preExisting) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::setPermissions(folder, kOwn | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther));
        }
        qputenv("XDG_DATA_HOME", c.home.toUtf8());
        EXPECT_EQ(ask("Talentra Pro"), (folder + "/").toStdString());
        // Matching kOwn exactly means the group and other bits are gone, including those of the
        // folder made beforehand at 0755.
        EXPECT_EQ(QFile::permissions(folder), kOwn);
    }
}
