// The phone library through the program's table.
#include "core/plugins/CPhoneParserDll.h"
#include "platform/DynLib.h"

#include <QFile>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct PhoneLib : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(lib.IsLdd());
        ASSERT_EQ(f.phSetDefaultCountry("US"), 1);
    }
    std::pair<int, std::string> format(const char* text, int style)
    {
        char buf[64];
        const int r = f.phFormatPhoneNumber(text, buf, sizeof buf, style);
        return {r, buf};
    }
    CPhoneParserDll lib;
    const CPhnPrsrFns& f = lib.GtFns();
};

struct FormatCase {
    const char* text;
    int style;
    int answer;
    const char* out;
};

}  // namespace

TEST_F(PhoneLib, FormatsInTheChosenStyle)
{
    const std::vector<FormatCase> cases = {
        {"201-555-0123", PH_NATIONAL, 1, "(201) 555-0123"},
        {"(201)5550123", PH_INTERNATIONAL, 1, "+1 201-555-0123"},
        {"+1 201 555 0123", PH_E164, 1, "+12015550123"},
        {"201.555.0123 x 45", PH_NATIONAL, 1, "(201) 555-0123 ext. 45"},
        {"+44 20 7946 0958", PH_NATIONAL, 1, "020 7946 0958"},
        {"  call  me ", PH_NATIONAL, 0, "call me"},
        {"12", PH_NATIONAL, 0, "12"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(format(c.text, c.style), std::make_pair(c.answer, std::string(c.out))) << c.text;
}

TEST_F(PhoneLib, ParsesExtractsAndFollowsTheDefaultCountry)
{
    char buf[64];
    EXPECT_EQ(f.phParsePhone("(201) 555-0123", buf, sizeof buf), PH_VALID);
    EXPECT_STREQ(buf, "+12015550123");
    EXPECT_EQ(f.phParsePhone("(201) 155-0123", buf, sizeof buf), PH_POSSIBLE);
    EXPECT_STREQ(buf, "+12011550123");
    EXPECT_EQ(f.phParsePhone("no number", buf, sizeof buf), PH_NOT_A_NUMBER);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(f.phParsePhone(nullptr, buf, sizeof buf), PH_BAD_ARGUMENT);
    EXPECT_EQ(f.phParsePhone("2015550123", buf, 5), PH_VALID);
    EXPECT_STREQ(buf, "+120");

    EXPECT_EQ(f.phExtractExtn("201-555-0123 ext. 789", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "789");
    EXPECT_EQ(f.phExtractExtn("201-555-0123", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    EXPECT_EQ(f.phSetDefaultCountry("zz"), 0);
    EXPECT_EQ(f.phSetDefaultCountry("gb"), 1);
    EXPECT_EQ(f.phParsePhone("020 7946 0958", buf, sizeof buf), PH_VALID);
    EXPECT_STREQ(buf, "+442079460958");
    // A US state reads the number as a US one whatever the default; a province as Canadian.
    EXPECT_EQ(f.phParsePhoneWrtState("201 555 0123", "New Jersey", buf, sizeof buf), PH_VALID);
    EXPECT_STREQ(buf, "+12015550123");
    EXPECT_EQ(f.phParsePhoneWrtState("416 555 0199", "ON", buf, sizeof buf), PH_VALID);
    EXPECT_STREQ(buf, "+14165550199");
    EXPECT_EQ(f.phParsePhoneWrtState("020 7946 0958", "Nowhere", buf, sizeof buf), PH_VALID);
    EXPECT_STREQ(buf, "+442079460958");
}

// Both libraries with the phone rules give the phone-number library's shared instance a logger
// of their own code: once loaded, they stay loaded, so no unload leaves it calling freed code
// (the next library to set its logger deleted the old one through an unmapped table).
TEST(PhoneRulesLibs, StayLoadedAfterTheirUnload)
{
    for (const char* nme : {"PhoneParserEx.dll", "AddressFormat.dll"}) {
        SCOPED_TRACE(nme);
        const QString fl = DynLib::fileFor(QString::fromLatin1(nme), QStringLiteral(TL_PROGRAM_DIR));
        {
            DynLib lib;
            ASSERT_TRUE(lib.loadFile(fl)) << lib.errorText().toStdString();
        }
        void* still = ::dlopen(QFile::encodeName(fl).constData(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(still, nullptr) << "unmapped by its unload";
        if (still) ::dlclose(still);
    }
}
