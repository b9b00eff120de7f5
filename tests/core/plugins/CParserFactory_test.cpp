#include "core/plugins/CConvertorStore.h"
#include "core/plugins/CFldExtStore.h"
#include "core/plugins/CParserFactory.h"
#include "core/plugins/CResParserStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CParserFactory, CreatesTheThreeStoresInTableOrderFromTheProgramFolder)
{
    CParserFactory f;
    EXPECT_EQ(f.GtStore(CStore::TYP_CONVERTOR), nullptr);
    EXPECT_EQ(f.Init(), 1);
    ASSERT_EQ(f.GtCnt(), 3u);
    auto* fld = dynamic_cast<CFldExtStore*>(f.GtStore(0));
    auto* prs = dynamic_cast<CResParserStore*>(f.GtStore(1));
    auto* cnv = dynamic_cast<CConvertorStore*>(f.GtStore(2));
    ASSERT_TRUE(fld && prs && cnv);
    EXPECT_EQ(fld->GtNme(), "Fieldex.dll");
    EXPECT_EQ(prs->GtNme(), "ZaRizuruDudero.dll");
    EXPECT_EQ(cnv->GtNme(), "VeZudidedir.dll");
    EXPECT_EQ(cnv->GtTyp(), 2);
    EXPECT_EQ(f.GtStore(3), nullptr);
    EXPECT_EQ(f.GtStore(-1), nullptr);

    // The converter came from the program folder and works end to end.
    ASSERT_TRUE(cnv->IsLdd());
    EXPECT_NE(cnv->GtTbl().vrsn, nullptr);
    QTemporaryDir dir;
    const QString src = dir.filePath("a.rtf");
    ASSERT_TRUE(tltest::writeBytes(src, "{\\rtf1\\ansi Jane Doe\\par}"));
    const QString dst = dir.filePath("Tempconvert.txt");
    EXPECT_EQ(cnv->Cnvrt(src, dst), 1);
    EXPECT_EQ(tltest::readBytes(dst), "Jane Doe\r\n");

    f.Term();
    EXPECT_EQ(f.GtCnt(), 0u);
    EXPECT_EQ(f.GtStore(2), nullptr);
}

TEST(CParserFactory, AFirstStoreOfATypeWinsAndTheApplicationFactoryIsOne)
{
    CParserFactory f;
    auto a = std::make_unique<CConvertorStore>(CConvertorDll::Tbl{});
    a->StTyp(CStore::TYP_CONVERTOR);
    CStore* first = a.get();
    auto b = std::make_unique<CConvertorStore>(CConvertorDll::Tbl{});
    b->StTyp(CStore::TYP_CONVERTOR);
    f.AddStore(std::move(a));
    f.AddStore(std::move(b));
    f.AddStore(nullptr);
    EXPECT_EQ(f.GtCnt(), 2u);
    EXPECT_EQ(f.GtStore(2), first);
    EXPECT_EQ(GtPrsrFctry(), GtPrsrFctry());
}
