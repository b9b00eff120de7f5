// Quality of the resume parser on the fixture corpus: resume detection both ways and the
// accuracy of the contact fields, each against its target. Documents other than plain text
// go through the converter first, as in the program.
#include "ParserLib.h"

#include "TestSupport.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Measures the parser against a fixture corpus. loadManifest reads one pipe-separated line per
// document, giving whether it is a resume and its expected contact fields. Each document that is
// not plain text is converted into a temporary text file first. Both resume tests then run on the
// text, and resumes alone are parsed, with seven fields compared after normalising. Tallies for
// detection both ways and for each field are printed, with every miss, before the percentages are
// held to their targets, so a failing run still lists the documents that fell short.
struct Expected {
    QString file;
    bool resume = false;
    QString first, last, email, phone, city, state, zip;
};

std::vector<Expected> loadManifest()
{
    std::vector<Expected> out;
    // The manifest is decoded as Windows-1252 and split on LF or CRLF, so either line ending
    // works.
    const QString text = Win1252::toUnicode(tltest::readBytes(tltest::fixture("resumes/expected.txt")));
    for (const QString& raw : text.split(QRegularExpression("\r?\n"))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList c = line.split('|');
        // A short line is reported as a failure but only skipped, so the rest of the corpus is
        // still measured; columns past the ninth are ignored.
        if (c.size() < 9) {
            ADD_FAILURE() << "bad manifest line: " << qPrintable(line);
            continue;
        }
        // Column order: file, resume flag ("1" means resume, anything else not), first, last,
        // e-mail, phone, city, state, zip.
        out.push_back({c[0], c[1] == "1", c[2], c[3], c[4], c[5], c[6], c[7], c[8]});
    }
    return out;
}

// Maps the extension, in any case, to the file kind handed to the resume tests. Anything other
// than doc, rtf, html or htm counts as 16, which the test reads as it stands, without the
// converter.
int fileKind(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == "doc") return 2;
    if (ext == "rtf") return 4;
    if (ext == "html" || ext == "htm") return 32;
    return 16;
}

// "(614) 555-0142", "1.801.555.0145" and "614-555-0142" are the same number.
QString phoneKey(const QString& s)
{
    QString d;
    for (const QChar ch : s)
        if (ch.isDigit()) d += ch;
    // For example, "1.801.555.0145" leaves 18015550145, eleven digits starting with 1, so the
    // leading 1 goes and 8015550145 remains; left(10) then drops any extension digits.
    if (d.size() == 11 && d.startsWith('1')) d.remove(0, 1);
    return d.left(10);
}

// Zips compare by digits only, so "19107-2204" and "191072204" match.
QString digitsKey(const QString& s)
{
    QString d;
    for (const QChar ch : s)
        if (ch.isDigit()) d += ch;
    return d;
}

struct Tally {
    int right = 0;
    int total = 0;
    // An empty tally gives 0 % instead of dividing by zero, so a field never checked fails its
    // target.
    double percent() const { return total ? 100.0 * right / total : 0.0; }
};

TEST(ResumeCorpus, MeetsTheQualityTargets)
{
    zrdtest::ParserLib parser;
    ASSERT_TRUE(parser.load()) << qPrintable(parser.lib.errorText());
    zrdtest::ConverterLib converter;
    ASSERT_TRUE(converter.load()) << qPrintable(converter.lib.errorText());
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    const auto manifest = loadManifest();
    int resumes = 0;
    for (const auto& e : manifest) resumes += e.resume ? 1 : 0;
    // Floors on the corpus size, at least 100 resumes and 45 other documents, so each percentage
    // rests on enough cases.
    ASSERT_GE(resumes, 100);
    ASSERT_GE(static_cast<int>(manifest.size()) - resumes, 45);

    std::map<std::string, Tally> fields;
    Tally detectResumes, detectOthers;
    std::vector<std::string> misses;
    for (const auto& e : manifest) {
        const QString source = tltest::fixture("resumes/" + e.file);
        ASSERT_TRUE(QFileInfo::exists(source)) << qPrintable(e.file);
        const int kind = fileKind(e.file);
        QString textPath = source;
        // Converted output goes to the temporary folder as the fixture name plus ".txt"; a failed
        // conversion ends the test.
        if (kind != 16) {
            textPath = QDir(work.path()).filePath(e.file + ".txt");
            const int r = converter.cnvrt(Win1252::fromUnicode(source).constData(),
                                          Win1252::fromUnicode(textPath).constData(), 0);
            ASSERT_EQ(r, VZD_OK) << qPrintable(e.file);
        }
        const QByteArray text = tltest::readBytes(textPath);

        const int answer = parser.isRsmTxt(text.constData(), kind, "");
        // The file-based test, given the same converted text, must give the same answer as the
        // text-based one.
        EXPECT_EQ(parser.isRsmFl(Win1252::fromUnicode(textPath).constData(), kind, ""), answer) << qPrintable(e.file);
        Tally& det = e.resume ? detectResumes : detectOthers;
        ++det.total;
        // Only an answer of 2 counts as "resume"; every other value counts as "not a resume".
        if ((answer == 2) == e.resume) ++det.right;
        else misses.push_back(e.file.toStdString() + ": detected as " + (answer == 2 ? "a resume" : "no resume"));
        if (!e.resume) continue;

        ASSERT_EQ(parser.prsTxt(text.constData(), static_cast<int>(text.size()), 1, 0), 1) << qPrintable(e.file);
        // Field bytes are decoded as Windows-1252 so they compare with the manifest's text.
        auto got = [&](int sel) { return Win1252::toUnicode(parser.field(sel)); };
        // Names, e-mail and city compare without case, state in upper case, phone through phoneKey
        // and zip through digitsKey; the numbers passed to got are the field selectors.
        const struct {
            const char* name;
            QString want, have;
        } checks[] = {
            {"first name", e.first.toLower(), got(0).toLower()},
            {"last name", e.last.toLower(), got(1).toLower()},
            {"e-mail", e.email.toLower(), got(12).toLower()},
            {"phone", phoneKey(e.phone), phoneKey(got(7))},
            {"city", e.city.toLower(), got(4).toLower()},
            {"state", e.state.toUpper(), got(5).toUpper()},
            {"zip", digitsKey(e.zip), digitsKey(got(6))},
        };
        for (const auto& c : checks) {
            Tally& t = fields[c.name];
            ++t.total;
            if (c.want == c.have) ++t.right;
            else
                misses.push_back(e.file.toStdString() + ": " + c.name + " '" + c.have.toStdString() + "', expected '" +
                                 c.want.toStdString() + "'");
        }
    }

    // Everything is printed before the expectations, so the report and the full miss list appear
    // even when a target fails.
    std::printf("Resume corpus: %d resumes, %d other documents\n", detectResumes.total, detectOthers.total);
    std::printf("  %-28s %6.1f %%  (%d/%d)\n", "resumes detected", detectResumes.percent(), detectResumes.right,
                detectResumes.total);
    std::printf("  %-28s %6.1f %%  (%d/%d)\n", "other documents rejected", detectOthers.percent(), detectOthers.right,
                detectOthers.total);
    for (const auto& [name, t] : fields) std::printf("  %-28s %6.1f %%  (%d/%d)\n", name.c_str(), t.percent(), t.right, t.total);
    for (const auto& m : misses) std::printf("  miss: %s\n", m.c_str());

    EXPECT_GE(detectResumes.percent(), 98.0);
    EXPECT_GE(detectOthers.percent(), 98.0);
    // Detection needs 98 % both ways; each field has its own floor, and a name missing from fields
    // would read as an empty tally and fail.
    const std::map<std::string, double> targets = {{"e-mail", 98.0}, {"phone", 95.0}, {"first name", 97.0},
                                                   {"last name", 97.0}, {"city", 90.0}, {"state", 90.0},
                                                   {"zip", 90.0}};
    for (const auto& [name, target] : targets) EXPECT_GE(fields[name].percent(), target) << name;
}

}  // namespace
