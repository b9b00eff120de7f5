#pragma once
// The list-file tests work in the working folder the utility object names (a private folder
// per test program) and start each test without any list file there.
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "TestSupport.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

namespace lsttest {

inline QString inWrk(const QString& name) { return QDir(GtUtls()->GtWrkDir()).filePath(name); }

// Puts a fixture from tests/fixtures/lists into the working folder under `name`.
inline void putFixture(const QString& fixture, const QString& name)
{
    const QByteArray bytes = tltest::readBytes(tltest::fixture(QStringLiteral("lists/") + fixture));
    ASSERT_FALSE(bytes.isEmpty()) << qPrintable(fixture);
    ASSERT_TRUE(tltest::writeBytes(inWrk(name), bytes));
}

inline QByteArray fixtureBytes(const QString& fixture)
{
    return tltest::readBytes(tltest::fixture(QStringLiteral("lists/") + fixture));
}

struct ListFileTest : testing::Test {
    void SetUp() override
    {
        for (const char* n : {"CategoryEx.ctg", "KeywordEx.ctg", "QvKeywordEx.ctg", "PrefStateCity.ctg"}) {
            const QString p = inWrk(QString::fromLatin1(n));
            if (QFileInfo(p).isDir()) QDir(p).removeRecursively();
            QFile::remove(p);
        }
    }
};

}  // namespace lsttest
