// The processing of one record with the real converter, resume parser and keyword-search
// libraries from the program folder, on the resume fixtures.
#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CTalentraApp.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "core/plugins/CParserFactory.h"
#include "processing/CBusLgc.h"
#include "processing/CQueueRec.h"
#include "stores/CGrdDb.h"
#include "stores/CGrdDbStr.h"
#include "stores/CGrddbFctry.h"
#include "stores/CSrchBlks.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BusLgcRecTest : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        GlblSt::Rst();
        StLgFlPth(home.filePath(QStringLiteral("test.log")));
        bus = GtBusLgc();
        ASSERT_NE(bus, nullptr);
        GtPrsrFctry()->Init();
        StShwGrdBfrTrnsfr(1);
        StChkFlTypArr({2, 4, 8, 16, 32, 128});
    }
    void TearDown() override { GlblSt::Rst(); }

    // A fresh result set for the keyword text.
    void NwRun(const QString& kwds)
    {
        StKwdStr(kwds);
        GlblSt::RunKnd = 1;
        ASSERT_EQ(bus->AllGrdStrGrbPrc(1, 1), 1);
    }
    // A copy of the fixture in the test's folder, so the working files stay there.
    QString Fx(const QString& nme)
    {
        const QString dst = home.filePath(nme);
        QFile::remove(dst);
        QFile::copy(tltest::fixture(QStringLiteral("resumes/") + nme), dst);
        return dst;
    }
    QString Log() const { return CTxtFlHlpr().RdWhlFl(home.filePath(QStringLiteral("test.log"))); }
    CGrdDbStr* Rws() const { return bus->GtRunCtx()->trgt->GtGrdDbStr(); }

    QTemporaryDir home;
    CTalentraApp app;
    CBusLgc* bus = nullptr;
};

}  // namespace

TEST_F(BusLgcRecTest, AClassicResumeBecomesARow)
{
    NwRun(QString());
    CQueueRec rec;
    rec.StRunCtx(bus->GtRunCtx());
    rec.StFld(CQueueRec::kFlPth, Fx(QStringLiteral("r01_classic.txt")));
    rec.StFld(CQueueRec::kSrcKnd, QStringLiteral("0"));
    ASSERT_EQ(bus->PrcResmDta(rec), 1) << Log().toStdString();
    ASSERT_EQ(bus->AdResDtaToGrd(rec), 1) << Log().toStdString();
    QStringList row;
    ASSERT_EQ(Rws()->GtRw(0, row), 1);
    EXPECT_EQ(row[10], QStringLiteral("Michael"));
    EXPECT_EQ(row[11], QStringLiteral("Thompson"));
}
