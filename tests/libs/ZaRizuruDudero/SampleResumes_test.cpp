// The sample resumes that ship in "Samples" beside the program are what a new user grabs
// first: each converts, is taken for a resume and gives its candidate's name and contacts.
#include "ParserLib.h"

#include "TestSupport.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the sample resumes shipped in the Samples folder beside the program. Each sample is
// converted into a temporary text file, tested as a resume with its own file kind, and parsed. Its
// first name, last name, e-mail and phone are then read back and compared. Phones compare by
// digits alone, so the layout of the number does not matter.
struct Sample {
    const char* file;
    int kind;  // the converter's file kind
    const char* first;
    const char* last;
    const char* email;
    const char* phone;
};

// Keeps only the ASCII digits 0 to 9, in order, so "(614) 555-0134" becomes 6145550134.
std::string digits(const std::string& s)
{
    std::string d;
    for (const char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

TEST(SampleResumes, EachShippedSampleIsAResumeWithItsContacts)
{
    zrdtest::ParserLib parser;
    ASSERT_TRUE(parser.load()) << qPrintable(parser.lib.errorText());
    zrdtest::ConverterLib converter;
    ASSERT_TRUE(converter.load()) << qPrintable(converter.lib.errorText());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    const Sample samples[] = {
        {"Sample Resume One.rtf", 4, "Dana", "Whitcomb", "dana.whitcomb@example.com", "(614) 555-0134"},
        {"Harold Brennick Sample.htm", 32, "Harold", "Brennick", "harold.brennick@example.com", "(608) 555-0172"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.file);
        const QString src = tltest::programDir() + QStringLiteral("/Samples/") + QString::fromLatin1(s.file);
        ASSERT_TRUE(QFileInfo::exists(src));
        const QString txt = QDir(work.path()).filePath(QString::fromLatin1(s.file) + QStringLiteral(".txt"));
        // Paths go to the converter in the file system's encoding from QFile::encodeName, and a
        // failed conversion stops this sample.
        ASSERT_EQ(converter.cnvrt(QFile::encodeName(src).constData(), QFile::encodeName(txt).constData(), 0), VZD_OK);
        const QByteArray text = tltest::readBytes(txt);
        // On failure the converted text is printed, which shows whether the converter or the
        // resume test is at fault.
        EXPECT_EQ(parser.isRsmTxt(text.constData(), s.kind, ""), 2) << text.constData();
        ASSERT_EQ(parser.prsTxt(text.constData(), static_cast<int>(text.size()), 1, 0), 1);
        EXPECT_EQ(parser.field(0), s.first);
        EXPECT_EQ(parser.field(1), s.last);
        EXPECT_EQ(parser.field(12), s.email);
        EXPECT_EQ(digits(parser.field(7)), digits(s.phone));
    }
}
