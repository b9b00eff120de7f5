// "Spreadsheet.prd": records transferred through the program's product-driver calls come
// back exactly from the CSV file it writes, read by a strict RFC 4180 reader.
#include "../SampleDrvKit.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sampletest::Rec;

namespace {

// Result of readCsv: the records in file order, the header first, and `error`, which is non-empty
// when parsing stopped. On failure `rows` still holds the records completed before it.
struct Csv {
    std::vector<QStringList> rows;
    QString error;
};

// RFC 4180, strictly: CR LF after every record (the last included), fields separated by
// commas, a field with a comma, quote or line break enclosed in quotes with quotes doubled,
// no quote inside an unquoted field, every record as long as the header. The file is UTF-8
// and starts with the byte-order mark.
Csv readCsv(const QByteArray& bytes)
{
    Csv out;
    // Sets `error` and returns a copy of `out`. Offsets count from the first byte after the 3-byte
    // mark, so offset 5 is byte 8 of the file; the mark and length failures report 0.
    const auto fail = [&out](const QString& why, qsizetype at) {
        out.error = why + QStringLiteral(" at byte %1").arg(at);
        return out;
    };
    if (!bytes.startsWith("\xEF\xBB\xBF")) return fail(QStringLiteral("no byte-order mark"), 0);
    // From here on every index is into the text after the byte-order mark.
    const QByteArray b = bytes.mid(3);
    const qsizetype n = b.size();
    QStringList row;
    qsizetype i = 0;
    // Each pass reads one field, then its terminator: a comma, CR LF, or a failure. A file holding
    // only the mark never enters the loop and yields zero rows with no error, so callers check the
    // row count.
    while (i < n) {
        QByteArray field;
        // Quoted field: a doubled quote yields one quote, so the bytes "O""Neil" give O"Neil. The
        // closing quote must be followed by a comma or CR LF, which the checks below enforce.
        if (b[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) return fail(QStringLiteral("unterminated quoted field"), i);
                if (b[i] == '"') {
                    if (i + 1 < n && b[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Inside quotes every byte is kept as it is, CR and LF included, so multi-line
                // notes come back whole.
                field += b[i++];
            }
        } else {
            // An unquoted field ends at a comma, CR or LF. A lone LF then falls through to the
            // bare-line-break failure.
            while (i < n && b[i] != ',' && b[i] != '\r' && b[i] != '\n') {
                if (b[i] == '"') return fail(QStringLiteral("quote in an unquoted field"), i);
                field += b[i++];
            }
        }
        // The raw bytes of a whole field are decoded at once, so a multi-byte character such as
        // "é" or "€" is never split. A stateless decoder keeps each field independent of the one
        // before it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(field);
        if (utf8.hasError()) return fail(QStringLiteral("invalid UTF-8"), i);
        row << text;
        // The last record must also end in CR LF, so a file ending right after a field fails here.
        if (i >= n) return fail(QStringLiteral("last record without CR LF"), i);
        if (b[i] == ',') {
            ++i;
            // A comma followed by CR LF is accepted. The next pass then reads an empty field, so
            // "a,\r\n" gives the two fields "a" and "".
            if (i >= n) return fail(QStringLiteral("comma at the end of the file"), i);
            continue;
        }
        if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') {
            out.rows.push_back(row);
            row.clear();
            i += 2;
            continue;
        }
        return fail(QStringLiteral("bare line break or text after a closing quote"), i);
    }
    // Every record is compared with row 0, the header. The reported record number is its index,
    // with the header counted as 0.
    for (std::size_t r = 1; r < out.rows.size(); ++r)
        if (out.rows[r].size() != out.rows[0].size()) return fail(QStringLiteral("record %1 has another length").arg(r), 0);
    return out;
}

// File name and settings base that every test passes to sampletest::load.
const QString kFile = QStringLiteral("Spreadsheet.prd");
const QString kBase = QStringLiteral("Spreadsheet");

// Expected header row, in column order. The last two columns, Notes and Attachments, are not field
// tags, hence the `size() - 2` below and in the tag-count check.
const QStringList kHeader = {
    QStringLiteral("First Name"),     QStringLiteral("Last Name"),        QStringLiteral("Company"),
    QStringLiteral("Business Address 1"), QStringLiteral("Business Address 2"), QStringLiteral("Business City"),
    QStringLiteral("Business State"), QStringLiteral("Business Zip"),     QStringLiteral("Business Country"),
    QStringLiteral("Home Address 1"), QStringLiteral("Home Address 2"),   QStringLiteral("Home City"),
    QStringLiteral("Home State"),     QStringLiteral("Home Zip"),         QStringLiteral("Home Country"),
    QStringLiteral("Business Phone"), QStringLiteral("Business Phone 2"), QStringLiteral("Home Phone"),
    QStringLiteral("Home Phone 2"),   QStringLiteral("Business Fax"),     QStringLiteral("Home Fax"),
    QStringLiteral("Mobile Phone"),   QStringLiteral("Pager"),            QStringLiteral("E-mail"),
    QStringLiteral("Home E-mail"),    QStringLiteral("E-mail 2"),         QStringLiteral("Web Page"),
    QStringLiteral("Home Web Page"),  QStringLiteral("Experience"),       QStringLiteral("Contact Type"),
    QStringLiteral("Resume Age"),     QStringLiteral("Status"),           QStringLiteral("Job Category"),
    QStringLiteral("Hot Words"),      QStringLiteral("Keywords"),         QStringLiteral("Hot"),
    QStringLiteral("Comments"),       QStringLiteral("Skills"),           QStringLiteral("Availability"),
    QStringLiteral("Desired Salary"), QStringLiteral("Source"),           QStringLiteral("Recruiter"),
    QStringLiteral("Next Step"),      QStringLiteral("Notes"),            QStringLiteral("Attachments"),
};

// indexOf gives -1 for an unknown name, and value(-1) gives an empty string. A misspelled name, or
// a row too short, therefore reads as an empty cell.
QString col(const QStringList& row, const QString& name) { return row.value(kHeader.indexOf(name)); }

}  // namespace

TEST(Spreadsheet, ThreeTransferredRecordsReadBackExactly)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("sheet.csv"));
    // The three records cover the quoting cases: the first has a comma, quotes and CR LF, plus an
    // empty field 80. The second has non-ASCII text and no notes. The third has a quote in the
    // name and commas in the company and the attachment path.
    const Rec recs[3] = {
        {{{1, QStringLiteral("Ann")}, {2, QStringLiteral("Lee")}, {9, QStringLiteral("1 Main St, Suite 4")},
          {13, QStringLiteral("Austin")}, {14, QStringLiteral("TX")}, {15, QStringLiteral("78701")},
          {26, QStringLiteral("(512) 555-0101")}, {39, QStringLiteral("ann@example.com")}, {104, QStringLiteral("B")},
          {80, QString()}, {81, QStringLiteral("C++ (3), Qt (2)")}, {128, QStringLiteral("Yes")},
          {140, QStringLiteral("Embedded")}},
         QStringLiteral("Senior developer.\r\nLikes \"clean\" code."),
         QStringLiteral("/home/r/cv/ann lee.doc")},
        {{{1, QStringLiteral("José")}, {2, QStringLiteral("Müller")}, {18, QStringLiteral("Hauptstraße 5")},
          {21, QStringLiteral("Köln")}, {24, QStringLiteral("Germany")}, {28, QStringLiteral("+49 221 555")},
          {112, QStringLiteral("jm@example.de")}, {104, QStringLiteral("H")}, {82, QStringLiteral("7 Years Approx.")},
          {77, QStringLiteral("Interview")}},
         QString(),
         QString()},
        {{{1, QStringLiteral("Sam")}, {2, QStringLiteral("O\"Neil")}, {6, QStringLiteral("Acme, Inc.")},
          {120, QStringLiteral("555-0199")}, {35, QStringLiteral("https://sam.example.org")}, {104, QStringLiteral("B")}},
         QStringLiteral("Price: 5 €"),
         QStringLiteral("/home/r/cv/sam,oneil.pdf")},
    };
    {
        // The driver lives only inside this block, so the file is read after the driver object is
        // destroyed.
        const auto d = sampletest::load(kFile, kBase, out);
        EXPECT_EQ(d->GtLnkNme(), QStringLiteral("Spreadsheet (Excel CSV)"));
        EXPECT_EQ(d->IsDst(), 1);
        // ASSERT rather than EXPECT, because the transfers below depend on this check.
        ASSERT_EQ(d->ChkApp(), 1);
        for (const Rec& r : recs) EXPECT_EQ(sampletest::transfer(*d, r), 1);
        // Comments after the last record go to the contact just written.
        EXPECT_EQ(sampletest::addNotes(*d, QStringLiteral("Call back Monday"), QStringLiteral("/home/r/cv/sam.rtf")), 1);
        EXPECT_EQ(d->EndTrn(1), 1);

        // GtDta answers from the last record transferred. Item 2 is "O\"Neil", six characters, so
        // the answer is 6. Item 9 was set only in the first record, so here it is empty and the
        // answer is 0.
        int answer = 0;
        EXPECT_EQ(sampletest::data(*d, 2, &answer), QStringLiteral("O\"Neil"));
        EXPECT_EQ(answer, 6);
        EXPECT_EQ(sampletest::data(*d, 6), QStringLiteral("Acme, Inc."));
        EXPECT_EQ(sampletest::data(*d, 9, &answer), QString());
        EXPECT_EQ(answer, 0);
    }

    const Csv csv = readCsv(tltest::readBytes(out));
    ASSERT_TRUE(csv.error.isEmpty()) << csv.error.toStdString();
    // The header plus one row per transferred record.
    ASSERT_EQ(csv.rows.size(), 4u);
    EXPECT_EQ(csv.rows[0], kHeader);

    // Field id to header column for every id the records use. Columns without an id must be empty.
    const QMap<int, QString> names = {{1, QStringLiteral("First Name")}, {2, QStringLiteral("Last Name")},
                                      {6, QStringLiteral("Company")}, {9, QStringLiteral("Business Address 1")},
                                      {13, QStringLiteral("Business City")}, {14, QStringLiteral("Business State")},
                                      {15, QStringLiteral("Business Zip")}, {18, QStringLiteral("Home Address 1")},
                                      {21, QStringLiteral("Home City")}, {24, QStringLiteral("Home Country")},
                                      {26, QStringLiteral("Business Phone")}, {28, QStringLiteral("Home Phone")},
                                      {35, QStringLiteral("Web Page")}, {39, QStringLiteral("E-mail")},
                                      {77, QStringLiteral("Status")}, {80, QStringLiteral("Comments")},
                                      {81, QStringLiteral("Keywords")}, {82, QStringLiteral("Experience")},
                                      {104, QStringLiteral("Contact Type")}, {112, QStringLiteral("Home E-mail")},
                                      {120, QStringLiteral("Mobile Phone")}, {128, QStringLiteral("Hot")},
                                      {140, QStringLiteral("Skills")}};
    for (int r = 0; r < 3; ++r) {
        const QStringList& row = csv.rows[static_cast<std::size_t>(r + 1)];
        int filled = 0;
        // Every column except Notes and Attachments. names.key does a reverse lookup and gives -1
        // for an unmapped column, whose expected value is then empty.
        for (const QString& h : kHeader.mid(0, kHeader.size() - 2)) {
            const int cap = names.key(h, -1);
            const QString want = cap >= 0 ? recs[r].fields.value(cap) : QString();
            EXPECT_EQ(col(row, h), want) << r << " " << h.toStdString();
            filled += want.isEmpty() ? 0 : 1;
        }
        // Checks that every non-empty field landed in some column. The first record has 13 fields,
        // one of them the empty field 80, so `filled` must be 12.
        EXPECT_EQ(filled, static_cast<int>(std::count_if(recs[r].fields.cbegin(), recs[r].fields.cend(),
                                                         [](const QString& v) { return !v.isEmpty(); })));
    }
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Notes")), recs[0].notes);
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Attachments")), recs[0].attachment);
    EXPECT_EQ(col(csv.rows[2], QStringLiteral("Notes")), QString());
    EXPECT_EQ(col(csv.rows[2], QStringLiteral("Attachments")), QString());
    // The notes added after the last record join that record's notes with a blank line ("Price: 5
    // €" + CR LF CR LF + "Call back Monday"). Attachments are joined by a single CR LF.
    EXPECT_EQ(col(csv.rows[3], QStringLiteral("Notes")), QStringLiteral("Price: 5 €\r\n\r\nCall back Monday"));
    EXPECT_EQ(col(csv.rows[3], QStringLiteral("Attachments")),
              QStringLiteral("/home/r/cv/sam,oneil.pdf\r\n/home/r/cv/sam.rtf"));
}

TEST(Spreadsheet, ControlCharactersNeverReachTheSheet)
{
    QTemporaryDir tmp;
    // transferControls has already checked that no control byte other than tab, CR or LF is in the
    // file.
    const QByteArray bytes = sampletest::transferControls(kFile, kBase, tmp.filePath(QStringLiteral("ctl.csv")));
    const Csv csv = readCsv(bytes);
    ASSERT_TRUE(csv.error.isEmpty()) << csv.error.toStdString();
    ASSERT_EQ(csv.rows.size(), 2u);
    // \x01 and ESC are dropped while "[2J" stays. DEL, form feed, bell, backspace and \x1F are
    // dropped too, while the tab and CR LF are kept.
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("First Name")), QStringLiteral("Ann[2J"));
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Last Name")), QStringLiteral("Lee"));
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Company")), QStringLiteral("Tab\there"));
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Notes")), QStringLiteral("Bell\r\nnext line"));
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Attachments")), QStringLiteral("/home/r/cv/ab.doc"));
}

TEST(Spreadsheet, ALaterTransferAppendsUnderTheSameHeader)
{
    QTemporaryDir tmp;
    // The test never creates "sub", so the first load's transfer must create the folder for
    // readCsv to succeed.
    const QString out = tmp.filePath(QStringLiteral("sub/later.csv"));
    // Each pass loads a fresh driver on the same file and destroys it at the end of the pass.
    // Three rows means the header was written only once.
    for (const char* first : {"One", "Two"}) {
        const auto d = sampletest::load(kFile, kBase, out);
        EXPECT_EQ(sampletest::transfer(*d, Rec{{{1, QString::fromLatin1(first)}}, {}, {}}), 1);
        EXPECT_EQ(d->EndTrn(0), 1);
    }
    const Csv csv = readCsv(tltest::readBytes(out));
    ASSERT_TRUE(csv.error.isEmpty()) << csv.error.toStdString();
    ASSERT_EQ(csv.rows.size(), 3u);
    EXPECT_EQ(csv.rows[1].first(), QStringLiteral("One"));
    EXPECT_EQ(csv.rows[2].first(), QStringLiteral("Two"));
}

TEST(Spreadsheet, AFileThatCannotBeWrittenAbortsTheTransfer)
{
    QTemporaryDir tmp;
    // "blocker" is a plain file, so no file can be created at "blocker/out.csv".
    tltest::writeBytes(tmp.filePath(QStringLiteral("blocker")), "x");
    const auto d = sampletest::load(kFile, kBase, tmp.filePath(QStringLiteral("blocker/out.csv")));
    EXPECT_EQ(sampletest::transfer(*d, Rec{{{1, QStringLiteral("Ann")}}, {}, {}}), TL_PRD_ABORT);
}

TEST(Spreadsheet, FieldsAndTemplateMenuForTheFieldMapping)
{
    QTemporaryDir tmp;
    const auto d = sampletest::load(kFile, kBase, tmp.filePath(QStringLiteral("x.csv")));
    // Scans ids 0 to TL_PRD_MAX_FIELDS - 1. One tag per header column except Notes and
    // Attachments, and id 0 is not a tag.
    const QMap<int, QString> t = sampletest::tags(*d);
    EXPECT_EQ(t.size(), kHeader.size() - 2);
    EXPECT_EQ(t.value(1), QStringLiteral("First Name"));
    EXPECT_EQ(t.value(140), QStringLiteral("Skills"));
    EXPECT_EQ(t.value(145), QStringLiteral("Next Step"));
    EXPECT_FALSE(t.contains(0));
    // Two sub-menus with a separator between them, in the notation tmplMenu builds.
    EXPECT_EQ(sampletest::tmplMenu(*d->GtPRDDll()),
              QStringLiteral("Candidate{Skills,Availability,Desired Salary},-,Pipeline{Source,Recruiter,Next Step}"));
    // Asking again starts the walk again.
    EXPECT_EQ(sampletest::tmplMenu(*d->GtPRDDll()),
              QStringLiteral("Candidate{Skills,Availability,Desired Salary},-,Pipeline{Source,Recruiter,Next Step}"));
    // The driver's option flags, info bits and small icon, as the program reads them.
    EXPECT_EQ(d->GtSpprtOpts(), TL_PRD_OPT_HOME_CONTACT | TL_PRD_OPT_BUSINESS_CONTACT | TL_PRD_OPT_NOTES | TL_PRD_OPT_LINKS);
    EXPECT_EQ(d->GtInfBits(), 0x10);
    EXPECT_EQ(d->GtSmlIcn().size(), QSize(16, 16));
}

// Texts from resumes and pages that start like a formula are written so a spreadsheet
// program shows them as text; phone numbers after "+" stay as they are.
TEST(Spreadsheet, CellsThatWouldBeFormulasStayText)
{
    // `name` labels failures, `cap` is the field id, `in` the text sent and `out` the expected
    // cell.
    struct Case {
        const char* name;
        int cap;
        QString in;
        QString out;
    };
    // The "plus formula" and "phone" cases both start with "+1", yet only the first gets an
    // apostrophe, so the choice depends on what follows the "+". A "+" alone is prefixed.
    const Case cases[] = {
        {"equals", 6, QStringLiteral("=HYPERLINK(\"http://x.example\",\"cv\")"), QStringLiteral("'=HYPERLINK(\"http://x.example\",\"cv\")")},
        {"plus formula", 9, QStringLiteral("+1+cmd|' /C calc'!A0"), QStringLiteral("'+1+cmd|' /C calc'!A0")},
        {"minus", 13, QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {"at", 39, QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
        {"plus alone", 14, QStringLiteral("+"), QStringLiteral("'+")},
        {"phone", 26, QStringLiteral("+1 (512) 555-0101"), QStringLiteral("+1 (512) 555-0101")},
        {"phone without blanks", 28, QStringLiteral("+4922155501"), QStringLiteral("+4922155501")},
        {"plain text", 1, QStringLiteral("Ann = Lee"), QStringLiteral("Ann = Lee")},
        {"empty", 2, QString(), QString()},
    };
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("f.csv"));
    Rec rec;
    // All cases go into one record, each under its own field id, so a single row covers them. A
    // repeated id would overwrite the earlier case.
    for (const Case& c : cases) rec.fields.insert(c.cap, c.in);
    rec.notes = QStringLiteral("=1+1");
    {
        const auto d = sampletest::load(kFile, kBase, out);
        ASSERT_EQ(d->ChkApp(), 1);
        EXPECT_EQ(sampletest::transfer(*d, rec), 1);
        EXPECT_EQ(d->EndTrn(1), 1);
    }
    const Csv csv = readCsv(tltest::readBytes(out));
    ASSERT_TRUE(csv.error.isEmpty()) << csv.error.toStdString();
    ASSERT_EQ(csv.rows.size(), 2u);
    // Only the columns the cases use.
    const QMap<int, QString> names = {{1, QStringLiteral("First Name")}, {2, QStringLiteral("Last Name")},
                                      {6, QStringLiteral("Company")},    {9, QStringLiteral("Business Address 1")},
                                      {13, QStringLiteral("Business City")}, {14, QStringLiteral("Business State")},
                                      {26, QStringLiteral("Business Phone")}, {28, QStringLiteral("Home Phone")},
                                      {39, QStringLiteral("E-mail")}};
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this loop body.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(col(csv.rows[1], names.value(c.cap)), c.out);
    }
    // Notes are guarded like fields: "=1+1" becomes "'=1+1".
    EXPECT_EQ(col(csv.rows[1], QStringLiteral("Notes")), QStringLiteral("'=1+1"));
}
