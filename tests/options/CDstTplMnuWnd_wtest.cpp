// The destination field-tag menu over a product driver's tags and template: which entries it
// offers and in which shape, the tag ids of texts, the command-id range, and what a rebuild
// tells the driver.
#include "PrdFx.h"

#include "core/CLogFile.h"
#include "core/CTxtFlHlpr.h"
#include "core/CUtls.h"
#include "options/CDstTplMnuWnd.h"

#include <QAction>
#include <QMenu>

using opttest::PrdDrvs;

namespace {

// The menu as text: items "text=id", separators "-", sub-menus "text[...]".
QString shp(const QMenu& m)
{
    QStringList out;
    for (const QAction* a : m.actions()) {
        if (a->isSeparator()) out << QStringLiteral("-");
        else if (a->menu()) out << a->text() + QLatin1Char('[') + shp(*a->menu()) + QLatin1Char(']');
        else out << QStringLiteral("%1=%2").arg(a->text()).arg(CDstTplMnuWnd::IdOf(a));
    }
    return out.join(QLatin1Char(' '));
}

QString shp(const CDstTplMnuWnd& m)
{
    const QMenu* q = CDstTplMnuWnd::MnuOf(m.GtMnu());
    return q ? shp(*q) : QStringLiteral("<no menu>");
}

class DstTplMnu : public testing::Test {
protected:
    void SetUp() override { StLgFlPth(m_lg.filePath(QStringLiteral("Talentra.log"))); }
    // A menu built as the business logic builds it (product name set, tags loaded plainly).
    void bld(const QStringList& cfg)
    {
        drv = drvs.Ad(QStringLiteral("m%1.prd").arg(++n), cfg);
        mnu.StPrdDll(drv->GtPRDDll());
        mnu.StAppNme(QStringLiteral("Talentra Pro v5.0"));
        mnu.CrtPopup();
        ASSERT_EQ(mnu.LdTgs(), 1);
    }
    QString log() const { return CTxtFlHlpr().RdWhlFl(m_lg.filePath(QStringLiteral("Talentra.log"))); }

    QTemporaryDir m_lg;

    PrdDrvs drvs;
    CPRDDriver* drv = nullptr;
    CDstTplMnuWnd mnu;
    int n = 0;
};

}  // namespace

TEST_F(DstTplMnu, OffersTheTemplatesUserFieldsWithIgnoreFirst)
{
    struct Case {
        const char* name;
        const char* tags;
        const char* tpl;
        int top;
        const char* menu;
    };
    // Tags 1 and 2 are the program's own fields (first and last name); 200 on are the
    // destination's. Sub-menu flags: 0x10 with the child count in the top byte.
    const Case cases[] = {
        {"leading separators and one between items", "200:Skills,201:Hobby", "2:,2:,64:Skills,2:,2:,64:Hobby", 6,
         "Ignore=1600 Skills=1601 - Hobby=1602"},
        {"built-in fields and empty texts left out", "1:First Name,200:Skills", "64:First Name,64:,64:Skills,64:Other", 4,
         "Ignore=1600 Skills=1601 Other=1602"},
        {"a sub-menu of built-in fields only is hidden", "1:First Name,2:Last Name,200:Skills",
         "0x02000010:Name,64:First Name,64:Last Name,64:Skills", 2, "Ignore=1600 Skills=1601"},
        {"a sub-menu with a user field, nested ones too", "1:First Name,200:Skills,201:Hobby",
         "0x03000010:More,64:First Name,0x01000010:Deeper,64:Hobby,2:,0x01000010:Empty,64:First Name,64:Skills", 3,
         "Ignore=1600 More[Deeper[Hobby=1601] -] Skills=1602"},
        {"a sub-menu named after a built-in field is hidden", "1:First Name,200:Skills",
         "0x01000010:First Name,64:Skills", 1, "Ignore=1600"},
        {"an ampersand is shown as such", "200:Name & Title", "64:Name & Title", 1, "Ignore=1600 Name && Title=1601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(bld({QStringLiteral("Tags=") + QLatin1String(c.tags), QStringLiteral("Template=") + QLatin1String(c.tpl),
                                     QStringLiteral("TemplateTop=%1").arg(c.top)}));
        EXPECT_EQ(shp(mnu), QLatin1String(c.menu));
    }
    EXPECT_EQ(mnu.GtItmTxt(1601), QStringLiteral("Name & Title"));
    EXPECT_TRUE(drvs.Lg(QStringLiteral("m1.prd")).contains(QStringLiteral("GetTemplateMenu -1 260")));
    EXPECT_FALSE(drvs.Lg(QStringLiteral("m1.prd")).join('|').contains(QStringLiteral("SetQueryEx"))) << "a plain build selects no template";
}

TEST_F(DstTplMnu, TagIdsAndItemTexts)
{
    ASSERT_NO_FATAL_FAILURE(bld({QStringLiteral("Tags=200:Skills,300:Contact,301:Auto Detect Contact,302:Skills"),
                                 QStringLiteral("Template=64:Auto Detect Contact,64:Skills")}));
    struct Case {
        const char* name;
        const char* txt;
        int id;
    };
    const Case cases[] = {
        {"a tag", "Contact", 300},
        {"blanks around it", "  Contact\t", 300},
        {"a name given twice takes the later id", "Skills", 302},
        {"another case is another name", "contact", 0},
        {"not a tag", "Hobby", 0},
        {"Ignore", "Ignore", 0},
        {"blanks only", "   ", -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mnu.GtTgId(QString::fromLatin1(c.txt)), c.id);
    }
    EXPECT_EQ(mnu.GtItmTxt(1600), QStringLiteral("Ignore"));
    EXPECT_EQ(mnu.GtItmTxt(1601), QStringLiteral("Contact")) << "the auto-detect item stands for the contact";
    EXPECT_EQ(mnu.GtItmTxt(1602), QStringLiteral("Skills"));
    EXPECT_EQ(mnu.GtItmTxt(1603), QString());
    EXPECT_EQ(mnu.GtItmTxt(1599), QString());

    // The next driver's tags replace these: a name only the first had names nothing.
    ASSERT_NO_FATAL_FAILURE(bld({QStringLiteral("Tags=400:Rating"), QStringLiteral("Template=64:Rating")}));
    EXPECT_EQ(mnu.GtTgId(QStringLiteral("Contact")), 0);
    EXPECT_EQ(mnu.GtTgId(QStringLiteral("Rating")), 400);
}

TEST_F(DstTplMnu, ItemsPastTheLastCommandIdAreLeftOutAndLogged)
{
    // Ignore takes 1600; 628 more items fill the range up to 2228, the rest are dropped.
    QStringList tpl;
    for (int i = 0; i < 640; ++i) tpl << QStringLiteral("64:Field %1").arg(i);
    ASSERT_NO_FATAL_FAILURE(bld({QStringLiteral("Tags="), QStringLiteral("Template=") + tpl.join(QLatin1Char(','))}));
    const QMenu* q = CDstTplMnuWnd::MnuOf(mnu.GtMnu());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->actions().size(), 629);
    EXPECT_EQ(mnu.GtItmTxt(2228), QStringLiteral("Field 627"));
    EXPECT_EQ(mnu.GtItmTxt(2229), QString());
    EXPECT_EQ(log().count(QStringLiteral(" -- BldMnu -- More template items than command ids, the rest left out -- ")), 1);
}

TEST_F(DstTplMnu, RebuildSelectsTheTemplateAndNeedsADriverAndAName)
{
    ASSERT_NO_FATAL_FAILURE(bld({QStringLiteral("Tags=200:Skills"), QStringLiteral("Template=64:Skills")}));
    EXPECT_EQ(mnu.BldMnu(drv->GtPRDDll()), 1);
    EXPECT_EQ(shp(mnu), QStringLiteral("Ignore=1600 Skills=1601"));
    EXPECT_TRUE(drvs.Lg(QStringLiteral("m1.prd")).contains(QStringLiteral("SetQueryEx Talentra Pro v5.0 0")));

    // Without a product name the rebuild stops before the tags: the menu stays empty.
    mnu.StAppNme(QStringLiteral("  "));
    EXPECT_EQ(mnu.BldMnu(drv->GtPRDDll()), 1);
    EXPECT_EQ(shp(mnu), QString());
    EXPECT_EQ(mnu.GtTgId(QStringLiteral("Skills")), 0);

    // Without a driver (the system folders) loading fails and the menu stays empty.
    mnu.StPrdDll(nullptr);
    mnu.CrtPopup();
    EXPECT_EQ(mnu.LdTgs(), -1);
    EXPECT_EQ(shp(mnu), QString());
    mnu.DstryMnu();
    EXPECT_EQ(mnu.GtMnu(), 0u);
    EXPECT_EQ(mnu.GtItmTxt(1600), QString());
}
