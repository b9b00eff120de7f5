// "Spreadsheet.prd": every transferred record becomes one row of a CSV file (RFC 4180:
// comma-separated, fields with a comma, quote or line break quoted, quotes doubled, rows
// ending in CR LF), UTF-8 with a byte-order mark so spreadsheet programs read it as such.
// The header row holds the field names the driver offers, then "Notes" and "Attachments".
#include "ProductKit/ProductDriver.h"

namespace {

// Program field ids (cap ids) and the column names of the sheet, in column order.
const std::vector<ProductDriver::Field> kFields = {
    {1, "First Name"},         {2, "Last Name"},          {6, "Company"},
    {9, "Business Address 1"}, {10, "Business Address 2"}, {13, "Business City"},
    {14, "Business State"},    {15, "Business Zip"},      {16, "Business Country"},
    {18, "Home Address 1"},    {19, "Home Address 2"},    {21, "Home City"},
    {22, "Home State"},        {23, "Home Zip"},          {24, "Home Country"},
    {26, "Business Phone"},    {27, "Business Phone 2"},  {28, "Home Phone"},
    {29, "Home Phone 2"},      {31, "Business Fax"},      {111, "Home Fax"},
    {120, "Mobile Phone"},     {119, "Pager"},            {39, "E-mail"},
    {112, "Home E-mail"},      {118, "E-mail 2"},         {35, "Web Page"},
    {36, "Home Web Page"},     {82, "Experience"},        {104, "Contact Type"},
    {76, "Resume Age"},        {77, "Status"},            {78, "Job Category"},
    {79, "Hot Words"},         {81, "Keywords"},          {128, "Hot"},
    {80, "Comments"},          {140, "Skills"},           {141, "Availability"},
    {142, "Desired Salary"},   {143, "Source"},           {144, "Recruiter"},
    {145, "Next Step"},
};

constexpr int kSub3 = TL_PRD_TPL_SUBMENU | (3 << 24);

const std::vector<ProductDriver::TemplateEntry> kTemplate = {
    {kSub3, "Candidate"}, {TL_PRD_TPL_ITEM, "Skills"}, {TL_PRD_TPL_ITEM, "Availability"},
    {TL_PRD_TPL_ITEM, "Desired Salary"}, {TL_PRD_TPL_SEPARATOR, ""},
    {kSub3, "Pipeline"}, {TL_PRD_TPL_ITEM, "Source"}, {TL_PRD_TPL_ITEM, "Recruiter"},
    {TL_PRD_TPL_ITEM, "Next Step"},
};

// A cell a spreadsheet program would take as a formula (texts from resumes and pages may
// start with "=HYPERLINK(..."): such cells get a leading "'" so they stay text. A phone number
// ("+" then digits, blanks and "()-") is left as it is.
QString asText(const QString& cell)
{
    if (cell.isEmpty()) return cell;
    const QChar c = cell.front();
    if (c != u'=' && c != u'+' && c != u'-' && c != u'@') return cell;
    if (c == u'+' && cell.size() > 1) {
        bool phone = true;
        for (qsizetype i = 1; i < cell.size() && phone; ++i) {
            const QChar p = cell[i];
            phone = (p >= u'0' && p <= u'9') || p == u' ' || p == u'(' || p == u')' || p == u'-';
        }
        if (phone) return cell;
    }
    return QLatin1Char('\'') + cell;
}

QByteArray csvField(const QString& text)
{
    QByteArray out = asText(ProductDriver::withoutControls(text)).toUtf8();
    if (out.contains(',') || out.contains('"') || out.contains('\r') || out.contains('\n')) {
        out.replace("\"", "\"\"");
        out = '"' + out + '"';
    }
    return out;
}

QByteArray csvRow(const QStringList& cells)
{
    QByteArray row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i) row += ',';
        row += csvField(cells[i]);
    }
    return row + "\r\n";
}

class SpreadsheetDriver final : public ProductDriver {
public:
    // The program sends the comments, the Hot flag and a spreadsheet's extra columns only to
    // destinations whose link name contains "Excel", so this name must carry that word.
    QString linkName() const override { return QStringLiteral("Spreadsheet (Excel CSV)"); }
    QString infoText() const override { return QStringLiteral("Adds each transferred record as a row of a CSV file."); }
    QString settingsBase() const override { return QStringLiteral("Spreadsheet"); }
    QString defaultFileName() const override { return QStringLiteral("Transferred Resumes.csv"); }
    QString fileDialogCaption() const override { return QStringLiteral("Spreadsheet File"); }
    QString fileSuffix() const override { return QStringLiteral("csv"); }
    const std::vector<Field>& fields() const override { return kFields; }
    const std::vector<TemplateEntry>& templateMenu() const override { return kTemplate; }

    QByteArray fileStart() const override
    {
        QStringList names;
        for (const Field& f : kFields) names << QString::fromLatin1(f.name);
        names << QStringLiteral("Notes") << QStringLiteral("Attachments");
        return QByteArray("\xEF\xBB\xBF") + csvRow(names);
    }

    QByteArray recordBytes(const Record& rec) const override
    {
        QStringList cells;
        for (const Field& f : kFields) cells << rec.values.value(f.capId);
        cells << rec.notes << rec.attachments.join(QStringLiteral("\r\n"));
        return csvRow(cells);
    }
};

}  // namespace

ProductDriver& productDriver()
{
    static SpreadsheetDriver drv;
    return drv;
}
