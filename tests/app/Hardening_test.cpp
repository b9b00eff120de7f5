// What the build gives every file of the program folder that holds code: the program, our
// libraries and the drivers are hardened against memory faults, and they find one another
// only beside the program, never in the folder they were built in.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString readelf(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("readelf"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every ELF file of the program folder: the program, "*.so" and the drivers.
QStringList codeFiles()
{
    QStringList out;
    const QDir dir(tltest::programDir());
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("\x7F" "ELF")) out << path;
    }
    return out;
}

}  // namespace

TEST(Hardening, EveryFileOfCodeIsFullyRelroAndFindsItsLibrariesBesideItself)
{
    const QStringList files = codeFiles();
    ASSERT_TRUE(files.contains(tltest::programDir() + "/Talentra"));
    ASSERT_TRUE(files.contains(tltest::programDir() + "/Fieldex.so"));
    ASSERT_TRUE(files.contains(tltest::programDir() + "/Contacts.prd"));
    const QRegularExpression runPath(QStringLiteral(R"(\((?:RUNPATH|RPATH)\)\s+Library r\w*path: \[([^\]]*)\])"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString dyn = readelf({QStringLiteral("-dW"), file});
        ASSERT_FALSE(dyn.isEmpty());
        // Full RELRO: the relocations are read-only after start, every symbol bound at load.
        EXPECT_TRUE(readelf({QStringLiteral("-lW"), file}).contains(QLatin1String("GNU_RELRO")));
        EXPECT_TRUE(dyn.contains(QRegularExpression(QStringLiteral(R"(\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b)"))));
        auto it = runPath.globalMatch(dyn);
        while (it.hasNext()) EXPECT_EQ(it.next().captured(1), QStringLiteral("$ORIGIN"));
    }
    // The program has buffers on its stack; the stack protector guards them.
    EXPECT_TRUE(readelf({QStringLiteral("--dyn-syms"), QStringLiteral("-W"), tltest::programDir() + "/Talentra"})
                    .contains(QLatin1String("__stack_chk_fail")));
}

TEST(Hardening, CodeIsBuiltWithTheStackProtectorAndFortifiedWhenOptimised)
{
    // This test is compiled with the flags the whole program gets.
#ifdef __SSP_STRONG__
    SUCCEED();
#else
    ADD_FAILURE() << "built without -fstack-protector-strong";
#endif
#if defined(__OPTIMIZE__) && !(defined(_FORTIFY_SOURCE) && _FORTIFY_SOURCE >= 2)
    ADD_FAILURE() << "an optimised build without _FORTIFY_SOURCE";
#endif
}
