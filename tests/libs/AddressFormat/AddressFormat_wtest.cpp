// The address-format library through the program's table; the options page needs widgets.
#include "core/plugins/CAddressFormatDll.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh temporary folder and its own library object. SetUp points the library's
// directory at that folder before calling FrInit, so the ini file the options page writes lands
// where the test can read it.
class AddressFormatLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.IsLdd());
        ASSERT_TRUE(dir.isValid());
        // FrSetDirectory is taken raw from the function table and cast. A null entry or an answer
        // other than 1 ends the test before FrInit runs.
        auto setDir = reinterpret_cast<FrSetDirectoryFn>(lib.GtFns().FrSetDirectory);
        ASSERT_NE(setDir, nullptr);
        ASSERT_EQ(setDir(dir.path().toLocal8Bit().constData(), 0), 1);
        lib.FrInit(0);
    }

    // Copies the text as Windows-1252 into a kBufSz buffer and lets FrFormatField rewrite it in
    // place under the given id. It returns the buffer up to its first NUL; the call's own answer
    // is not checked here.
    std::string field(int id, const std::string& text)
    {
        char buf[CAddressFormatDll::kBufSz];
        Win1252::toBuffer(QString::fromStdString(text), buf, sizeof buf);
        lib.FrFormatField(id, buf, sizeof buf);
        return buf;
    }

    // Declared before lib, so lib is destroyed first and the folder is removed only after it.
    QTemporaryDir dir;
    CAddressFormatDll lib;
};

struct FieldCase {
    int id;
    const char* in;
    const char* out;
};

}  // namespace

TEST_F(AddressFormatLib, FormatsFieldsByTheirId)
{
    // The id picks the rule: 14 turns a state name into its code yet leaves "Ontario" as it is, 15
    // turns "123456789" into "12345-6789", and ids 7 and 120 leave the text untouched.
    const std::vector<FieldCase> cases = {
        {1, "  JOHN  ", "John"},
        {2, "o'brien", "O'Brien"},
        {2, "MCDONALD", "McDonald"},
        {2, "macdonald", "MacDonald"},
        {2, "macias", "Macias"},
        {2, "smith-jones", "Smith-Jones"},
        {2, "VAN DER BERG", "Van der Berg"},
        {2, "king iii", "King III"},
        {1, "DeShawn", "DeShawn"},
        {9, "123 NW MAIN ST. APT 4B", "123 NW Main St. Apt 4B"},
        {9, "45 west 21ST street", "45 West 21st Street"},
        {10, "po box 12", "PO Box 12"},
        {13, "st. louis", "St. Louis"},
        {13, "O'FALLON", "O'Fallon"},
        {14, "california", "CA"},
        {14, " tx ", "TX"},
        {14, "Ontario", "Ontario"},
        {15, "123456789", "12345-6789"},
        {15, " 02110 ", "02110"},
        {15, "K1A 0B1", "K1A 0B1"},
        {16, "usa", "USA"},
        {16, "united states of america", "United States of America"},
        {26, "201.555.0123", "(201) 555-0123"},
        {31, "2015550123 x12", "(201) 555-0123 ext. 12"},
        {120, "unknown", "unknown"},
        {35, " HTTP://WWW.Example.COM/Path/Page.HTML ", "http://www.example.com/Path/Page.HTML"},
        {7, "  left alone  ", "  left alone  "},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(field(c.id, c.in), c.out) << c.id << " " << c.in;

    char buf[CAddressFormatDll::kBufSz] = "x";
    // FrFormatField answers 0 for id 7, whose text came back unchanged above, and for a null
    // buffer.
    EXPECT_EQ(lib.FrFormatField(7, buf, sizeof buf), 0);
    EXPECT_EQ(lib.FrFormatField(1, nullptr, 260), 0);
    // A size of 3 leaves room for two characters and the NUL, so the four letters come back as
    // "jO" while the answer is still 1.
    char tiny[5] = "jOHN";
    EXPECT_EQ(lib.FrFormatField(1, tiny, 3), 1);  // cut to the buffer, always terminated
    EXPECT_STREQ(tiny, "jO");
}

TEST_F(AddressFormatLib, FormatsAndChecksEmailAgainstTheName)
{
    struct Case {
        const char* in;
        const char* first;
        const char* last;
        int answer;
        const char* out;
    };
    // Spaces, a mailto: prefix and angle brackets are stripped and the address lowercased.
    // "john.smith" and "jsmith" beside the last name Smith give AFM_EMAIL_NAMES_CANDIDATE,
    // "js1970" only AFM_EMAIL_VALID, and each invalid address is left as given.
    const std::vector<Case> cases = {
        {"  John.Smith@Example.COM ", "John", "Smith", AFM_EMAIL_NAMES_CANDIDATE, "john.smith@example.com"},
        {"mailto:<JS1970@mail.example.org>", "John", "Smith", AFM_EMAIL_VALID, "js1970@mail.example.org"},
        {"jsmith@example.com", "", "Smith", AFM_EMAIL_NAMES_CANDIDATE, "jsmith@example.com"},
        {"not an address", "John", "Smith", AFM_EMAIL_INVALID, "not an address"},
        {"a@b", "", "", AFM_EMAIL_INVALID, "a@b"},
        {"a..b@example.com", "", "", AFM_EMAIL_INVALID, "a..b@example.com"},
    };
    for (const Case& c : cases) {
        char buf[CAddressFormatDll::kBufSz];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        EXPECT_EQ(lib.FrFormatEmail(39, buf, c.first, c.last, sizeof buf), c.answer) << c.in;
        EXPECT_STREQ(buf, c.out);
    }
}

TEST_F(AddressFormatLib, OptionsPageWritesItsChoicesAndFormattingFollowsThem)
{
    void* page = nullptr;
    // The page is asked for only in options mode. It comes back through a void** as a QWidget
    // whose controls are found by object name.
    ASSERT_EQ(lib.FrSetCallMode(AFM_MODE_OPTIONS, 0), 1);
    ASSERT_EQ(lib.FrGetPage(&page, 0), 1);
    auto* w = static_cast<QWidget*>(page);
    ASSERT_NE(w, nullptr);
    auto* caps = w->findChild<QCheckBox*>(QStringLiteral("Capitalize"));
    auto* states = w->findChild<QCheckBox*>(QStringLiteral("StateCodes"));
    auto* style = w->findChild<QComboBox*>(QStringLiteral("PhoneStyle"));
    auto* country = w->findChild<QLineEdit*>(QStringLiteral("PhoneCountry"));
    ASSERT_TRUE(caps && states && style && country);
    EXPECT_TRUE(caps->isChecked());
    EXPECT_EQ(style->currentIndex(), 1);

    caps->setChecked(false);
    states->setChecked(false);
    style->setCurrentIndex(2);
    country->setText(QStringLiteral("zz"));  // unknown: the one in force stays
    // setText does not emit editingFinished, so the test emits it to make the page take the value.
    emit country->editingFinished();
    EXPECT_EQ(country->text(), "US");

    // The fallback of -1 tells a missing key apart from a written 0.
    const IniFile ini(dir.filePath(QStringLiteral("AddressFormat.ini")));
    EXPECT_EQ(ini.readInt(QStringLiteral("Format"), QStringLiteral("Capitalize"), -1), 0);
    EXPECT_EQ(ini.readInt(QStringLiteral("Format"), QStringLiteral("StateCodes"), -1), 0);
    EXPECT_EQ(ini.readInt(QStringLiteral("Format"), QStringLiteral("PhoneStyle"), -1), 2);
    EXPECT_EQ(ini.readString(QStringLiteral("Format"), QStringLiteral("PhoneCountry")), "US");

    // notOurs points at a pointer that is not the page, so FrFreePage answers 0 for it. Freeing
    // the real page answers 1 and sets the caller's pointer to null.
    void* other = w;
    void* notOurs = &other;
    EXPECT_EQ(lib.FrFreePage(&notOurs, 0), 0);
    EXPECT_EQ(lib.FrFreePage(&page, 0), 1);
    EXPECT_EQ(page, nullptr);

    // Back in format mode the saved choices apply: with capitals off "JOHN" stays, with state
    // codes off "texas" stays, and phone style 2 gives the international form.
    ASSERT_EQ(lib.FrSetCallMode(AFM_MODE_FORMAT, 0), 1);
    EXPECT_EQ(field(1, "JOHN"), "JOHN");
    EXPECT_EQ(field(14, "texas"), "texas");
    EXPECT_EQ(field(26, "201-555-0123"), "+1 201-555-0123");
}
