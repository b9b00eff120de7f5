/*
 * Exercises CParserFactory in four steps. Init loads three stores (CFldExtStore, CResParserStore,
 * CConvertorStore) from the program folder, GtStore finds a store by its type, and Term drops them
 * all. The loaded converter and parser are then run on real files: a document is converted to
 * text, the text is checked and parsed, and field values are read back. The last test adds stores
 * directly to show that AddStore drops null and that a lookup returns the first store of a type.
 */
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
    // GtStore looks up by type, not by position, as the last test shows, so 0, 1 and 2 are these
    // stores' types; the converter's GtTyp of 2 agrees.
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

TEST(CParserFactory, ConvertsAndParsesAResumeWithTheLibrariesOfTheProgramFolder)
{
    CParserFactory f;
    f.Init();
    auto* cnv = dynamic_cast<CConvertorStore*>(f.GtStore(CStore::TYP_CONVERTOR));
    auto* prs = dynamic_cast<CResParserStore*>(f.GtStore(CStore::TYP_RESPARSER));
    ASSERT_TRUE(cnv && prs);
    ASSERT_TRUE(prs->IsLdd());
    const auto& t = prs->GtTbl();
    EXPECT_TRUE(t.prsFl && t.prsEml && t.rsrvd3 && t.rsrvd4 && t.rsrvd5 && t.gtFld && t.isRsmFl && t.prsTxt &&
                t.isRsmTxt && t.stTxt);

    QTemporaryDir dir;
    const QString txt = dir.filePath("Tempconvert.txt");
    // An empty temporary path is refused with -1, and converting still works afterwards.
    ASSERT_EQ(cnv->StTmpPth(QString(), 0), -1);
    ASSERT_EQ(cnv->Cnvrt(tltest::fixture("convert/resume.doc"), txt), 1);
    QByteArray text = tltest::readBytes(txt);
    EXPECT_EQ(prs->IsRsmTxt(text.constData(), 2), CResParserStore::RSM_YES);
    EXPECT_EQ(prs->IsRsmFl(txt, 2), CResParserStore::RSM_YES);
    prs->StTxt(tltest::fixture("convert/resume.doc"), 20);
    EXPECT_GE(prs->PrsTxt(text.constData(), 1), 1);
    char buf[256];
    struct Want {
        int typ;
        const char* value;
    };
    // Texts come back in the library's single-byte encoding, so the expected surname carries byte
    // 0xFC.
    for (const Want& w : {Want{1, "Jane"}, Want{2, "M\xFCller"}, Want{16, "jane.mueller@example.com"}, Want{9, "62704"}}) {
        buf[0] = '\0';
        EXPECT_EQ(prs->GtFld(w.typ, buf, sizeof buf), 1);
        EXPECT_STREQ(buf, w.value) << w.typ;
    }
}

TEST(CParserFactory, TheFirstStoreOfATypeWins)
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
    // Two stores of the same type are both kept and null is dropped, so the count is 2, and the
    // lookup for type 2 returns the one added first.
    EXPECT_EQ(f.GtStore(2), first);
}
