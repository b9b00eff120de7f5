// The resume parser's entry points as the program uses them: the resume tests, the parse
// calls, the field query with its 256-byte buffers, per-thread state and hostile input.
#include "ParserLib.h"

#include "TestSupport.h"
#include "core/plugins/CResParserStore.h"
#include "platform/Win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>

using zrdtest::ParserLib;

namespace {

// Exercises the parser's exported functions through ParserLib: the fixture loads the library for
// each test, and each test parses text, a file or a mail and reads the fields back by selector.
// The fields belong to the calling thread's last parse, so every read refers to the parse just
// before it, and a failed parse is expected to clear them. Sel names the selectors the field query
// answers; 16 is left out because the query returns nothing for it. The final test goes through
// CResParserStore, whose field type numbers differ from these selectors.
enum Sel { First = 0, Last = 1, Addr1 = 2, Addr2 = 3, City = 4, State = 5, Zip = 6, Phone = 7, Phone2 = 8, Fax = 9,
           Mobile = 10, Pager = 11, Email = 12, Email2 = 13, Web = 14, Years = 15, Country = 17 };

// A resume with CRLF line endings that fills every selector; FillsEverySelectorFromOneParse lists
// the value expected for each.
const std::string kFullResume =
    "Jane Q. Doe\r\n"
    "1200 Market Street\r\n"
    "Suite 450\r\n"
    "Philadelphia, Pennsylvania 19107-2204\r\n"
    "Home: (215) 555-0146   Work: 215.555.0190 ext. 12   Cell: 267-555-0111\r\n"
    "Fax: (215) 555-0147   Pager: 215-555-0199\r\n"
    "jane.doe@example.com, jqdoe@work.example.org\r\n"
    "Portfolio: www.janedoe.example.com\r\n"
    "\r\n"
    "SUMMARY\r\n"
    "Litigation paralegal with 11 years of experience in commercial disputes.\r\n"
    "\r\n"
    "EXPERIENCE\r\n"
    "Senior Paralegal, Grant & Ferris LLP, Philadelphia, PA, 2014 - present\r\n"
    "Legal Assistant, Keystone Law Group, Philadelphia, PA, 2010 - 2014\r\n"
    "\r\n"
    "EDUCATION\r\n"
    "B.A. Political Science, Temple University, 2009\r\n"
    "\r\n"
    "SKILLS\r\n"
    "Westlaw, Relativity, iManage, PACER\r\n";

// A job posting full of resume words (experience, requirements, a mail address, "resume") that
// must still not be taken for a resume.
const std::string kJobAd =
    "Job Title: Litigation Paralegal\r\nLocation: Philadelphia, PA 19107\r\n\r\n"
    "Grant & Ferris LLP is looking for an experienced paralegal to join our team. You will support "
    "partners in commercial litigation and manage discovery.\r\n\r\nResponsibilities\r\n"
    "- Draft pleadings and manage e-filing\r\n- Coordinate document review\r\n\r\nRequirements\r\n"
    "- 5+ years of litigation experience\r\n- Paralegal certificate\r\n\r\nBenefits\r\n"
    "Medical, dental, 401(k). To apply, send your resume to jobs@grantferris.example.com. "
    "We are an equal opportunity employer.\r\n";

class ZaRizuruDudero : public ::testing::Test {
protected:
    // A load failure stops the test before any null function pointer is called, and errorText says
    // why.
    void SetUp() override { ASSERT_TRUE(p.load()) << qPrintable(p.lib.errorText()); }
    ParserLib p;
};

TEST_F(ZaRizuruDudero, ExportsEveryOrdinalAndTheUnusedOnesAnswerZero)
{
    // All ten ordinals must be exported, even the three that ParserLib does not bind.
    for (int n = 1; n <= 10; ++n) EXPECT_NE(p.lib.ordinal(n), nullptr) << n;
    // Ordinals 3 to 5 are called through the reserved signature and must return 0.
    for (int n : {3, 4, 5}) EXPECT_EQ(p.lib.functionAt<ZrdRsrvdFn>(n)(), 0);
}

TEST_F(ZaRizuruDudero, FillsEverySelectorFromOneParse)
{
    ASSERT_EQ(p.parse(kFullResume), 1);
    const struct {
        int sel;
        const char* want;
    } cases[] = {
        {First, "Jane"}, {Last, "Doe"}, {Addr1, "1200 Market Street"}, {Addr2, "Suite 450"},
        {City, "Philadelphia"}, {State, "PA"}, {Zip, "19107-2204"}, {Phone, "(215) 555-0146"},
        {Phone2, "215.555.0190 ext. 12"}, {Fax, "(215) 555-0147"}, {Mobile, "267-555-0111"},
        {Pager, "215-555-0199"}, {Email, "jane.doe@example.com"}, {Email2, "jqdoe@work.example.org"},
        {Web, "www.janedoe.example.com"}, {Years, "11"}, {Country, "USA"},
    };
    // The expected values are not always copies of the text: State is "PA" though the text spells
    // the state out, Country is "USA" though no country is written, and Years is the figure stated
    // in the summary.
    for (const auto& c : cases) EXPECT_EQ(p.field(c.sel), c.want) << "selector " << c.sel;
    // Selector 16 and those outside the table name no field.
    for (int sel : {16, 18, -1, 1000}) {
        // The buffer starts out holding text, so an empty string afterwards proves the call
        // cleared it.
        char buf[8] = "junk";
        EXPECT_EQ(p.gtFld(sel, buf, sizeof buf), 0) << sel;
        EXPECT_STREQ(buf, "") << sel;
    }
    char buf[256];
    // A known selector answers 1, unlike the unknown ones above.
    EXPECT_EQ(p.gtFld(First, buf, sizeof buf), 1);
}

TEST_F(ZaRizuruDudero, ReadsUsAddressesInTheirCommonLayouts)
{
    // Layouts covered: a labelled address with an apartment, a post box with the state spelled
    // out, a suite line, one line split by bars with a nine-digit zip kept as written, city and
    // state on separate lines, and a wide gap as the only separator. The last case puts a state
    // name inside a university name and expects no address at all.
    const struct {
        const char* text;
        const char *line1, *line2, *city, *state, *zip;
    } cases[] = {
        {"Jane Doe\r\nAddress:  77 Westfield Avenue, Apt 3C\r\n          Elizabeth, NJ 07208\r\n",
         "77 Westfield Avenue", "Apt 3C", "Elizabeth", "NJ", "07208"},
        {"Jane Doe\r\nP.O. Box 412\r\nBozeman, Montana 59771\r\n", "P.O. Box 412", "", "Bozeman", "MT", "59771"},
        {"Jane Doe\r\n1200 Market Street\r\nSuite 450\r\nSt. Louis, MO 63108-1234\r\n", "1200 Market Street",
         "Suite 450", "St. Louis", "MO", "63108-1234"},
        {"Jane Doe | 3318 Atlantic Ave #7, Long Beach, CA 908071234 | 562-555-0176\r\n", "3318 Atlantic Ave #7", "",
         "Long Beach", "CA", "908071234"},
        {"Jane Doe\r\n410 Second Avenue North\r\nFargo\r\nND 58102\r\n", "410 Second Avenue North", "", "Fargo",
         "ND", "58102"},
        {"Jane Doe\r\n9035 Shoal Creek Blvd          Austin TX 78757\r\n", "9035 Shoal Creek Blvd", "", "Austin", "TX",
         "78757"},
        // City and state without a zip, and a state name that is part of another name.
        {"Jane Doe\r\nDenver, Colorado  |  720-555-0174\r\n", "", "", "Denver", "CO", ""},
        {"Jane Doe\r\nMaster of Accountancy, Georgia State University, 2010\r\n", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Each parse replaces the last one's fields, so the empty expectations also prove that
        // nothing is left from the case before.
        ASSERT_EQ(p.parse(c.text), 1);
        EXPECT_EQ(p.field(Addr1), c.line1) << c.text;
        EXPECT_EQ(p.field(Addr2), c.line2) << c.text;
        EXPECT_EQ(p.field(City), c.city) << c.text;
        EXPECT_EQ(p.field(State), c.state) << c.text;
        EXPECT_EQ(p.field(Zip), c.zip) << c.text;
    }
}

TEST_F(ZaRizuruDudero, LeavesTheRefereesContactsOut)
{
    // The candidate's contacts sit above the REFERENCES heading and the referee's below it.
    const std::string text = "Leah Reyes\r\n336-555-0164\r\nleah@example.com\r\nWinston-Salem, NC 27101\r\n\r\n"
                             "EXPERIENCE\r\nCase Manager 2019 - 2023\r\n\r\nREFERENCES\r\n"
                             "Karen Mills, Field Instructor, 336-555-0190, kmills@example.org\r\n";
    ASSERT_EQ(p.parse(text), 1);
    EXPECT_EQ(p.field(Phone), "336-555-0164");
    // The referee's phone and mail must not fill the second phone or second e-mail.
    EXPECT_EQ(p.field(Phone2), "");
    EXPECT_EQ(p.field(Email2), "");
    // With nothing above them, the only numbers there are are taken.
    ASSERT_EQ(p.parse("Leah Reyes\r\n\r\nREFERENCES\r\nKaren Mills 336-555-0190 kmills@example.org\r\n"), 1);
    EXPECT_EQ(p.field(Phone), "336-555-0190");
    EXPECT_EQ(p.field(Email), "kmills@example.org");
}

// The layouts where a heading, a field of work or an organisation stood where the name is
// looked for, or the name stood apart from the contact lines. The e-mail addresses here do
// not repeat the name, so only the layout and the word lists decide.
TEST_F(ZaRizuruDudero, FindsTheNameWhereLayoutsHideIt)
{
    // The body is appended to every case, so each text reads as a resume with a work history. The
    // last case already contains it once, which puts its only name line after a body.
    const std::string body = "\r\nEXPERIENCE\r\nLead Technician, Harbor Works, 2016 - Present\r\n"
                             "Technician, Bay Services, 2012 - 2016\r\n";
    const struct {
        const char* layout;
        std::string text;
        const char *first, *last;
    } cases[] = {
        {"specialty above the name", "EMERGENCY MEDICINE\r\nAisha Rahman, MD\r\ner.doc77@example.com | (312) 555-0101\r\n",
         "Aisha", "Rahman"},
        {"organisation above the name",
         "Ohio Society of Radiologic Technologists\r\nCurtis Bell\r\n(937) 555-0110  xraytech@example.com\r\n", "Curtis",
         "Bell"},
        {"department beside the contact block",
         "Department of Mechanical Engineering\r\nPurdue Alumni Association\r\n\r\nRyan Okoro\r\n(765) 555-0119\r\n",
         "Ryan", "Okoro"},
        {"after a title line", "RESUME\r\n\r\nCertified Welding Inspector\r\n\r\n\r\nTomas Herrera\r\nPhone: (713) 555-0122\r\n",
         "Tomas", "Herrera"},
        {"in a table cell", "Name\tLucia Ferrante\r\nPhone\t(617) 555-0133\r\n", "Lucia", "Ferrante"},
        {"labelled apart", "PERSONAL DETAILS\r\nFirst Name: Dev\r\nLast Name: Patel\r\nPhone: (408) 555-0155\r\n", "Dev",
         "Patel"},
        {"split over two lines", "MARGARET\r\nO'HALLORAN\r\n\r\n44 Birch Road\r\nAlbany, NY 12203\r\n", "Margaret",
         "O'Halloran"},
        {"split over two cells", "SAMIR\tHADDAD\r\n(313) 555-0104\r\n", "Samir", "Haddad"},
        {"name with its trade after a dash", "Jolene Marsh - Certified Welder\r\n(405) 555-0171\r\n", "Jolene", "Marsh"},
        {"signed at the bottom only",
         "Experienced landscaper seeking a crew lead position." + body +
             "\r\nInes Carvalho  |  (401) 555-0166  |  Providence, RI 02903\r\n",
         "Ines", "Carvalho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_EQ(p.parse(c.text + body), 1);
        EXPECT_EQ(p.field(First), c.first);
        EXPECT_EQ(p.field(Last), c.last);
    }
    // Places are no names: "Portland, Oregon" is not Oregon Portland.
    ASSERT_EQ(p.parse("Portland, Oregon\r\nAustin TX\r\n(503) 555-0100\r\n" + body), 1);
    // Neither place line may be read as a name, so the first name must stay empty.
    EXPECT_EQ(p.field(First), "");
}

TEST_F(ZaRizuruDudero, WeighsTheNameAgainstTheMailAddressAndTheFileTitle)
{
    // Two lines that could each be a name, ahead of the phone.
    const std::string top = "Sterling Cooper\r\nPeggy Olson\r\n(212) 555-0188\r\n";
    const std::string rest = "New York, NY 10022\r\n\r\nEXPERIENCE\r\nCopywriter, Madison Creative, 2016 - Present\r\n";
    // Nothing tells the two lines apart: the first one wins.
    p.stTxt("", 0, 0);
    ASSERT_EQ(p.parse(top + "copy.ny@example.com\r\n" + rest), 1);
    EXPECT_EQ(p.field(Last), "Cooper");
    // The mailbox names her.
    ASSERT_EQ(p.parse(top + "polson@example.com\r\n" + rest), 1);
    EXPECT_EQ(p.field(Last), "Olson");
    // So does the file the program hands over before the parse.
    const char path[] = "/home/recruit/Inbox/Peggy_Olson-Resume 2024.docx";
    // The length excludes the closing NUL. Only the file title differs from the first parse, yet
    // it decides the name.
    p.stTxt(path, static_cast<int>(sizeof path - 1), 0);
    ASSERT_EQ(p.parse(top + "copy.ny@example.com\r\n" + rest), 1);
    EXPECT_EQ(p.field(First), "Peggy");
    EXPECT_EQ(p.field(Last), "Olson");
    // Cleared again so later parses on this thread do not weigh this path.
    p.stTxt("", 0, 0);
}

TEST_F(ZaRizuruDudero, TellsShortAndTradeResumesFromOtherShortDocuments)
{
    const struct {
        const char* kind;
        const char* text;
        bool resume;
    } cases[] = {
        {"trade resume without the usual headings",
         "Marco Vitale\r\n(702) 555-0148 - marco.vitale@example.com\r\nLas Vegas, NV 89101\r\n\r\n"
         "Journeyman electrician, 12 years residential and commercial.\r\n\r\nJOBS\r\n"
         "Desert Sun Electric, Journeyman, 2015 - Present\r\nVegas Valley Wiring, Apprentice, 2011 - 2015\r\n\r\n"
         "Nevada C-2 license. OSHA 30.\r\n",
         true},
        {"skills first",
         "PRIYA SHAH\r\npriya.shah@example.com | 646.555.0177 | Brooklyn, NY 11201\r\n\r\nTOOLS & TECHNIQUES\r\n"
         "Hair cutting, balayage, color correction, keratin treatments, bridal styling\r\n\r\nSALONS\r\n"
         "Blue Door Salon, Senior Stylist, 2019 - Present\r\nUrban Roots, Stylist, 2015 - 2019\r\n"
         "Supercuts, Junior Stylist, 2013 - 2015\r\n\r\nNew York State Cosmetology License\r\n",
         true},
        {"short note with a contact block",
         "Marco Vitale\r\n(702) 555-0148\r\nmarco.vitale@example.com\r\n\r\nDear Ms. Grant,\r\n"
         "I am writing to thank you for the interview on Tuesday. I look forward to hearing from you about "
         "the electrician opening and I am glad to send references.\r\n\r\nSincerely,\r\nMarco Vitale\r\n",
         false},
        {"short posting with dates and a phone",
         "Now hiring: Journeyman Electrician\r\nDesert Sun Electric, Las Vegas, NV 89101\r\n\r\n"
         "We are looking for a licensed electrician to join our team. Requirements: Nevada C-2 license, "
         "5 years of experience. Pay rate $38 per hour. Apply by 2025 - call (702) 555-0199 or send your "
         "resume to jobs@example.com.\r\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Only an answer of 2 counts as a resume, matching the corpus test.
        EXPECT_EQ(p.isResume(c.text) == 2, c.resume);
    }
}

TEST_F(ZaRizuruDudero, BuffersAreAlwaysTerminatedAndNeverOverrun)
{
    ASSERT_EQ(p.parse(kFullResume), 1);
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    // With room for five bytes, four characters and a NUL are written.
    p.gtFld(Email, buf, 5);
    EXPECT_STREQ(buf, "jane");
    // The byte just past the given size stays '#', so nothing was written beyond it.
    EXPECT_EQ(buf[5], '#');
    std::memset(buf, '#', sizeof buf);
    // One byte of room holds only the terminator.
    p.gtFld(Email, buf, 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(buf[1], '#');
    // No room at all: nothing is written.
    std::memset(buf, '#', sizeof buf);
    // A zero or negative size, or a null buffer, returns 0 and writes nothing, as buf[0] still
    // holding '#' shows.
    EXPECT_EQ(p.gtFld(Email, buf, 0), 0);
    EXPECT_EQ(p.gtFld(Email, buf, -5), 0);
    EXPECT_EQ(p.gtFld(Email, nullptr, 256), 0);
    EXPECT_EQ(buf[0], '#');
}

TEST_F(ZaRizuruDudero, ResumeTestsAnswerTwoOnlyForResumes)
{
    EXPECT_EQ(p.isResume(kFullResume), 2);
    EXPECT_NE(p.isResume(kJobAd), 2);
    // An empty text, whitespace, one word and a bare contact block are not resumes.
    for (const char* notOne : {"", "   \r\n\t ", "Hello", "Jane Doe\r\njane.doe@example.com\r\n"})
        EXPECT_NE(p.isResume(notOne), 2) << notOne;
    // A null text gets an answer, just not 2.
    EXPECT_NE(p.isRsmTxt(nullptr, 16, ""), 2);

    QTemporaryDir dir;
    const QString resume = dir.filePath("a.txt");
    const QString ad = dir.filePath("b.txt");
    ASSERT_TRUE(tltest::writeBytes(resume, QByteArray::fromStdString(kFullResume)));
    ASSERT_TRUE(tltest::writeBytes(ad, QByteArray::fromStdString(kJobAd)));
    EXPECT_EQ(p.isRsmFl(resume.toLocal8Bit().constData(), 16, ""), 2);
    EXPECT_NE(p.isRsmFl(ad.toLocal8Bit().constData(), 16, ""), 2);
    // An absent file and a null or empty path answer exactly 0, not merely something other than 2.
    EXPECT_EQ(p.isRsmFl(dir.filePath("missing.txt").toLocal8Bit().constData(), 16, ""), 0);
    EXPECT_EQ(p.isRsmFl(nullptr, 16, ""), 0);
    EXPECT_EQ(p.isRsmFl("", 16, ""), 0);
}

// Paths come as the file system's bytes: names Windows-1252 can spell and names it cannot.
TEST_F(ZaRizuruDudero, ReadsFilesByTheFileSystemsBytes)
{
    QTemporaryDir dir;
    for (const QString& nme : {QString::fromUtf8("Ren\u00e9e R\u00e9sum\u00e9.txt"), QString::fromUtf8("\u0141ukasz CV.txt"),
                              QString::fromUtf8("\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438.txt")}) {
        SCOPED_TRACE(nme.toStdString());
        const QString path = dir.filePath(nme);
        ASSERT_TRUE(tltest::writeBytes(path, QByteArray::fromStdString(kFullResume)));
        // The path goes as the bytes QFile::encodeName gives, not as Windows-1252, so names the
        // code page cannot spell still open.
        const QByteArray fs = QFile::encodeName(path);
        EXPECT_EQ(p.isRsmFl(fs.constData(), 16, ""), 2);
        // prsFl reads the same file, and the last name read afterwards shows it parsed.
        EXPECT_EQ(p.prsFl(fs.constData(), 1, ""), 1);
        EXPECT_EQ(p.field(Last), "Doe");
    }
}

TEST_F(ZaRizuruDudero, AFailedParseLeavesNoFieldsOfTheRecordBefore)
{
    ASSERT_EQ(p.parse(kFullResume), 1);
    // A missing file fails the parse, and the first name of the earlier successful parse is gone
    // too.
    EXPECT_EQ(p.prsFl("/no/such/folder/resume.txt", 1, ""), 0);
    EXPECT_EQ(p.field(First), "");
    ASSERT_EQ(p.parse(kFullResume), 1);
    // An empty text fails likewise and clears the e-mail.
    EXPECT_EQ(p.parse(""), 0);
    EXPECT_EQ(p.field(Email), "");
}

TEST_F(ZaRizuruDudero, ParsesTheHandedOverTextWhenACallBringsNone)
{
    // stTxt keeps the text, and a parse with a null text and zero length parses that kept text.
    EXPECT_EQ(p.stTxt(kFullResume.c_str(), static_cast<int>(kFullResume.size()), 0), 1);
    EXPECT_EQ(p.prsTxt(nullptr, 0, 1, 0), 1);
    EXPECT_EQ(p.field(Last), "Doe");
    // A text of its own overrides the kept one; text with no fields still parses and answers 1,
    // but leaves the last name empty.
    EXPECT_EQ(p.parse("Nothing here at all"), 1);
    EXPECT_EQ(p.field(Last), "");
    // An empty path falls back to the kept text, which survives the parse in between.
    EXPECT_EQ(p.prsFl("", 1, ""), 1);
    EXPECT_EQ(p.field(Email), "jane.doe@example.com");
    // The length counts: a text handed over cut before the e-mail has none.
    const int cut = static_cast<int>(kFullResume.find("jane.doe"));
    p.stTxt(kFullResume.c_str(), cut, 0);
    p.prsTxt(nullptr, 0, 1, 0);
    EXPECT_EQ(p.field(Email), "");
    EXPECT_EQ(p.field(City), "Philadelphia");
}

TEST_F(ZaRizuruDudero, ParsesFilesAndMailsWithTheNameFromTheSubject)
{
    // Fixture paths reach the parser as Windows-1252 bytes.
    ASSERT_EQ(p.prsFl(Win1252::fromUnicode(tltest::fixture("resumes/r01_classic.txt")).constData(), 1, ""), 1);
    EXPECT_EQ(p.field(Last), "Thompson");

    QTemporaryDir dir;
    // The body names nobody, so the name can come only from the subject.
    const std::string body =
        "Please find my details below.\r\n\r\nphone 412-555-0193\r\nbk@steelmail.example.com\r\n"
        "Pittsburgh, PA 15213\r\n\r\nEXPERIENCE\r\nNetwork Administrator 2015 - Present\r\n";
    const QString text = dir.filePath("mail.txt");
    ASSERT_TRUE(tltest::writeBytes(text, QByteArray::fromStdString(body)));
    const QByteArray textPath = Win1252::fromUnicode(text);
    // The converted file is readable and the source is not, so the body is read from the converted
    // file and the name from the subject.
    EXPECT_EQ(p.prsEml("/nowhere/src.eml", textPath.constData(), "Resume - Brian Kessler", 2, 3, ""), 1);
    EXPECT_EQ(p.field(First), "Brian");
    EXPECT_EQ(p.field(Last), "Kessler");
    EXPECT_EQ(p.field(Zip), "15213");
    // Without a readable converted file the source is read.
    EXPECT_EQ(p.prsEml(textPath.constData(), "/nowhere/conv.txt", "Application from Ann Lee", 2, 3, ""), 1);
    EXPECT_EQ(p.field(Phone), "412-555-0193");
    EXPECT_EQ(p.field(First), "Ann");
    // With every pointer null the call fails with 0.
    EXPECT_EQ(p.prsEml(nullptr, nullptr, nullptr, 2, 3, nullptr), 0);
}

TEST_F(ZaRizuruDudero, ComputesYearsFromTheWorkHistoryOnly)
{
    const std::string head = "Sam Park\r\nsam.park@example.com\r\n(206) 555-0167\r\nSeattle, WA 98104\r\n\r\n";
    struct Case {
        std::string body;
        int years;
    } cases[] = {
        // 60 months plus 36 months.
        {"EXPERIENCE\r\nCook, Bistro, Jan 2010 - Dec 2014\r\nLead, Grill, 2015 - 2018\r\n", 8},
        // Overlapping jobs count once.
        {"WORK HISTORY\r\nCook 2012 - 2016\r\nCaterer 2014 - 2018\r\n", 6},
        // School years are not work.
        {"EXPERIENCE\r\nCook 03/2015 - 02/2017\r\n\r\nEDUCATION\r\nCulinary School 2005 - 2014\r\n", 2},
        // A stated figure wins over the dates.
        {"SUMMARY\r\nCook with twelve years of kitchen experience.\r\nEXPERIENCE\r\nCook 2020 - 2022\r\n", 12},
        {"EXPERIENCE\r\nCook, no dates given\r\n", 0},
    };
    // In the second case the jobs cover 2012 to 2018 together, six years; in the third only the
    // experience dates count; in the fourth the stated twelve outranks the two years of dates.
    for (const auto& c : cases) {
        ASSERT_EQ(p.parse(head + c.body), 1);
        // No years at all reads as an empty field, not "0".
        EXPECT_EQ(p.field(Years), c.years ? std::to_string(c.years) : std::string()) << c.body;
    }
    // "Present" is this month.
    const QDate today = QDate::currentDate();
    // Months from January 2010 up to the current month. Adding 6 before dividing rounds to the
    // nearest year, so 185 months gives 191 / 12 = 15.
    const int months = (today.year() - 2010) * 12 + today.month() - 1;
    ASSERT_EQ(p.parse(head + "EXPERIENCE\r\nCook, January 2010 - Present\r\n"), 1);
    EXPECT_EQ(p.field(Years), std::to_string((months + 6) / 12));
}

TEST_F(ZaRizuruDudero, KeepsTheFieldsOfEachThreadApart)
{
    const std::string other = "Tyrone Jackson\r\ntjackson@example.com\r\n(601) 555-0104\r\nJackson, MS 39201\r\n";
    // This thread parses first, so its own fields can be checked after the workers finish.
    ASSERT_EQ(p.parse(kFullResume), 1);
    std::string workerFirst[2];
    std::string workerZip[2];
    // Each worker parses its own text up to 200 times and stops as soon as it reads a first name
    // other than its own, so fields leaking between threads leave the wrong name recorded.
    auto run = [&](int idx, const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            p.parse(text);
            workerFirst[idx] = p.field(First);
            workerZip[idx] = p.field(Zip);
            if (workerFirst[idx] != (idx ? "Tyrone" : "Jane")) return;
        }
    };
    std::thread a(run, 0, kFullResume);
    std::thread b(run, 1, other);
    a.join();
    b.join();
    EXPECT_EQ(workerFirst[0], "Jane");
    EXPECT_EQ(workerZip[0], "19107-2204");
    EXPECT_EQ(workerFirst[1], "Tyrone");
    EXPECT_EQ(workerZip[1], "39201");
    // The workers' parses left this thread's fields alone.
    EXPECT_EQ(p.field(Email2), "jqdoe@work.example.org");
}

TEST_F(ZaRizuruDudero, HostileInputGivesCleanAnswers)
{
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 rng(12345);
    std::string binary(300000, '\0');
    for (auto& ch : binary) ch = static_cast<char>(rng() & 0xFF);
    std::string digitsAndAts(200000, '1');
    // Every seventh character becomes '-' when its index divides by 3 and '@' otherwise: index 0
    // gives '-', 7 gives '@', 21 gives '-'.
    for (std::size_t i = 0; i < digitsAndAts.size(); i += 7) digitsAndAts[i] = (i % 3) ? '@' : '-';
    const std::string oneLongLine(3'000'000, 'A');
    std::string huge;
    while (huge.size() < 4'000'000) huge += kFullResume;
    const std::string manyLines(500000, '\n');
    const std::string lonePieces = "@\r\n(\r\n+\r\n.@.\r\n1-\r\nWA\r\n, MA\r\n12345\r\n";

    // Each text goes through the resume test, a parse and every selector from 0 to 17; the answers
    // must stay in their ranges and every buffer must be terminated.
    for (const std::string* text :
         std::initializer_list<const std::string*>{&binary, &digitsAndAts, &oneLongLine, &huge, &manyLines, &lonePieces}) {
        const int det = p.isRsmTxt(text->c_str(), 16, "");
        EXPECT_TRUE(det >= 0 && det <= 2);
        const int r = p.prsTxt(text->data(), static_cast<int>(text->size()), 1, 0);
        EXPECT_TRUE(r == 0 || r == 1);
        for (int sel = 0; sel <= 17; ++sel) {
            char buf[256];
            // The buffer is filled with '#' first, so a NUL found within the 256 bytes can only
            // come from the call.
            std::memset(buf, '#', sizeof buf);
            p.gtFld(sel, buf, sizeof buf);
            EXPECT_NE(std::memchr(buf, '\0', sizeof buf), nullptr);
        }
    }
    // The huge text is read from its start, so its first resume still parses.
    p.prsTxt(huge.data(), static_cast<int>(huge.size()), 1, 0);
    // The last name comes from the first copy of the resume at the start of the huge text.
    EXPECT_EQ(p.field(Last), "Doe");
    // A length beyond the text's end stops at its NUL; a negative one reads to the NUL.
    const char shortText[] = "Jane Doe\0 jane@example.com";
    // The length of 1000 runs past the array, but reading stops at the embedded NUL, so the mail
    // address after it is not seen.
    EXPECT_EQ(p.prsTxt(shortText, 1000, 1, 0), 1);
    EXPECT_EQ(p.field(Email), "");
    // A length of -1 reads up to the NUL, so the whole resume and its e-mail are parsed.
    EXPECT_EQ(p.prsTxt(kFullResume.c_str(), -1, 1, 0), 1);
    EXPECT_EQ(p.field(Email), "jane.doe@example.com");
}

TEST(ZaRizuruDuderoStore, AnswersThroughTheProgramsParserStore)
{
    // The store loads the parser by its library name and answers through its own methods.
    CResParserStore store(QStringLiteral("ZaRizuruDudero.dll"));
    EXPECT_EQ(store.IsRsmTxt(kFullResume.c_str(), 16), CResParserStore::RSM_YES);
    EXPECT_NE(store.IsRsmTxt(kJobAd.c_str(), 16), CResParserStore::RSM_YES);
    // 22 is the length of the path string.
    store.StTxt(QStringLiteral("/some/where/resume.txt"), 22);
    ASSERT_EQ(store.PrsTxt(kFullResume.c_str(), 1), 1);
    // Field types as the processing asks them, and what each must hold.
    const struct {
        int type;
        const char* want;
    } cases[] = {{1, "Jane"}, {2, "Doe"}, {5, "1200 Market Street"}, {7, "Philadelphia"}, {8, "PA"},
                 {9, "19107-2204"}, {10, "USA"}, {11, "(215) 555-0146"}, {13, "(215) 555-0147"},
                 {14, "267-555-0111"}, {15, "215-555-0199"}, {16, "jane.doe@example.com"},
                 {17, "jqdoe@work.example.org"}, {18, "www.janedoe.example.com"}, {19, "11"}};
    for (const auto& c : cases) {
        // Zeroed, so the string comparison reads a terminated buffer even if the call writes
        // nothing.
        char buf[256] = {};
        EXPECT_EQ(store.GtFld(c.type, buf, sizeof buf), 1);
        EXPECT_STREQ(buf, c.want) << "type " << c.type;
    }
}

}  // namespace
