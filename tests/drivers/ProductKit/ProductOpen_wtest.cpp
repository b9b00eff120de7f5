// Opening a file destination's product (RunApp, the tool menu's Open Destination): its output
// file, or its folder while the file holds no record yet, handed to the desktop's opener and
// watched; what cannot be made or opened is said in a box.
#include "../../controls/BoxAnswrr.h"
#include "../SampleDrvKit.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A stand-in xdg-open first on the PATH while it lives: writes its argument to "arg" beside
// itself, then runs `body`.
struct Opnr {
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    explicit Opnr(const QByteArray& body)
    {
        const QString xdg = bin.filePath(QStringLiteral("xdg-open"));
        EXPECT_TRUE(tltest::writeBytes(xdg, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/arg.part\"\n"
                                            "mv \"$(dirname \"$0\")/arg.part\" \"$(dirname \"$0\")/arg\"\n" + body));
        EXPECT_TRUE(QFile::setPermissions(xdg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    }
    ~Opnr() { qputenv("PATH", path); }
    Opnr(const Opnr&) = delete;
    Opnr& operator=(const Opnr&) = delete;
    QString arg() const { return QFile::decodeName(tltest::readBytes(bin.filePath(QStringLiteral("arg")))); }
    bool ran() const { return QFile::exists(bin.filePath(QStringLiteral("arg"))); }
};

}  // namespace

TEST(ProductOpen, TheDestinationOpensOrABoxSaysWhyNot)
{
    enum class Wnt { Fldr, Fl, Nthng };
    const struct {
        const char* what;
        const char* file;
        const char* base;
        QString out;   // relative to the test's folder
        bool rec;      // one record transferred first
        QByteArray opnr;
        Wnt hnddd;     // what reaches the opener
        QString bx;    // how the box starts; empty: no box
    } rows[] = {
        {"contacts, nothing transferred: an empty file has no program", "Contacts.prd", "Contacts", QStringLiteral("c/out.vcf"), false,
         "exit 0", Wnt::Fldr, {}},
        {"spreadsheet, nothing transferred", "Spreadsheet.prd", "Spreadsheet", QStringLiteral("s/out.csv"), false, "exit 0", Wnt::Fldr, {}},
        {"contacts with a record", "Contacts.prd", "Contacts", QStringLiteral("c/out.vcf"), true, "exit 0", Wnt::Fl, {}},
        {"the desktop has no program for it", "Spreadsheet.prd", "Spreadsheet", QStringLiteral("s/out.csv"), true,
         "echo 'xdg-open: no method available for opening' >&2\nexit 3", Wnt::Fl, QStringLiteral("Could not open \"")},
        {"its folder cannot be made", "Contacts.prd", "Contacts", QStringLiteral("file/c/out.vcf"), false, "exit 0", Wnt::Nthng,
         QStringLiteral("Could not make \"")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir tmp;
        ASSERT_TRUE(tltest::writeBytes(tmp.filePath(QStringLiteral("file")), "a file, no folder"));
        const QString out = tmp.filePath(r.out);
        const auto d = sampletest::load(QString::fromLatin1(r.file), QString::fromLatin1(r.base), out);
        if (r.rec) {
            ASSERT_EQ(sampletest::transfer(*d, sampletest::Rec{{{1, QStringLiteral("Ann")}}, {}, {}}), 1);
            ASSERT_EQ(d->EndTrn(1), 1);
        }
        const Opnr xdg(r.opnr);
        BoxAnswrr boxes;
        EXPECT_EQ(d->GtPRDDll()->RunApp(), r.hnddd == Wnt::Nthng ? 0 : 1);
        if (r.hnddd != Wnt::Nthng) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return xdg.ran(); }, 5000));
            EXPECT_EQ(xdg.arg(), r.hnddd == Wnt::Fl ? out : QFileInfo(out).absolutePath());
            EXPECT_TRUE(QFileInfo(out).isFile()) << "the file is made for the user to find";
        }
        if (r.bx.isEmpty()) {
            // The opener has ended (it was watched) and said nothing: no box comes.
            EXPECT_FALSE(QTest::qWaitFor([&] { return !boxes.txts.empty(); }, 1000)) << boxes.txts.front().toStdString();
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.txts.empty(); }, 8000)) << "nothing was said";
        ASSERT_EQ(boxes.txts.size(), 1u);
        EXPECT_TRUE(boxes.txts[0].startsWith(r.bx + out + QLatin1Char('"'))) << qPrintable(boxes.txts[0]);
        EXPECT_EQ(boxes.fmts[0], Qt::PlainText);
        if (r.hnddd == Wnt::Fl) {
            EXPECT_TRUE(boxes.txts[0].endsWith(QStringLiteral("no method available for opening"))) << qPrintable(boxes.txts[0]);
        }
        if (r.hnddd == Wnt::Nthng) {
            EXPECT_FALSE(xdg.ran()) << "nothing to open";
        }
    }
}
