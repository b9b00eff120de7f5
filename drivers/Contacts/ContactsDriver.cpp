// "Contacts.prd": every transferred record becomes one vCard 4.0 card appended to a .vcf
// file (UTF-8, CR LF line ends, lines folded at 75 octets): name, organisation, addresses,
// phones, e-mail addresses, web pages, the destination's own fields and the notes, with the
// attachment paths at the end of the note.
#include "ProductKit/ProductDriver.h"

namespace {

// The codes under which a Record carries its values; kFields gives each its shown name, and
// recordBytes reads them back by the same codes.
enum : int {
    kFirst = 1, kLast = 2, kCompany = 6,
    kBizStreet1 = 9, kBizStreet2 = 10, kBizCity = 13, kBizState = 14, kBizZip = 15, kBizCountry = 16,
    kHomeStreet1 = 18, kHomeStreet2 = 19, kHomeCity = 21, kHomeState = 22, kHomeZip = 23, kHomeCountry = 24,
    kBizPhone = 26, kBizPhone2 = 27, kHomePhone = 28, kHomePhone2 = 29, kBizFax = 31, kHomeFax = 111,
    kMobile = 120, kPager = 119, kEmail = 39, kHomeEmail = 112, kEmail2 = 118, kWeb = 35, kHomeWeb = 36,
    kJobTitle = 150, kRole = 151, kNickname = 152, kCategories = 153,
};

// The fields this destination offers the program to transfer, each code with the name it is shown
// under.
const std::vector<ProductDriver::Field> kFields = {
    {kFirst, "First Name"},          {kLast, "Last Name"},            {kCompany, "Company"},
    {kBizStreet1, "Work Street"},    {kBizStreet2, "Work Street 2"},  {kBizCity, "Work City"},
    {kBizState, "Work Region"},      {kBizZip, "Work Postal Code"},   {kBizCountry, "Work Country"},
    {kHomeStreet1, "Home Street"},   {kHomeStreet2, "Home Street 2"}, {kHomeCity, "Home City"},
    {kHomeState, "Home Region"},     {kHomeZip, "Home Postal Code"},  {kHomeCountry, "Home Country"},
    {kBizPhone, "Work Phone"},       {kBizPhone2, "Work Phone 2"},    {kHomePhone, "Home Phone"},
    {kHomePhone2, "Home Phone 2"},   {kBizFax, "Work Fax"},           {kHomeFax, "Home Fax"},
    {kMobile, "Mobile Phone"},       {kPager, "Pager"},               {kEmail, "Work E-mail"},
    {kHomeEmail, "Home E-mail"},     {kEmail2, "Other E-mail"},       {kWeb, "Work Web Page"},
    {kHomeWeb, "Home Web Page"},     {kJobTitle, "Job Title"},        {kRole, "Role"},
    {kNickname, "Nickname"},         {kCategories, "Categories"},
};

// The template menu: job title and role, a separator, then nickname and categories.
const std::vector<ProductDriver::TemplateEntry> kTemplate = {
    {TL_PRD_TPL_ITEM, "Job Title"}, {TL_PRD_TPL_ITEM, "Role"}, {TL_PRD_TPL_SEPARATOR, ""},
    {TL_PRD_TPL_ITEM, "Nickname"},  {TL_PRD_TPL_ITEM, "Categories"},
};

// A text value: backslash, comma, semicolon and line breaks escaped, other controls dropped.
QString esc(const QString& value)
{
    // Controls are removed by withoutControls before escaping; the CR and LF branches below only
    // see the line breaks it leaves.
    const QString text = ProductDriver::withoutControls(value);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // These characters separate vCard values, so they are escaped: "Smith, Jr." becomes
        // "Smith\, Jr.".
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

// One content line, folded so that no line exceeds 75 octets and no UTF-8 sequence is split.
QByteArray line(const QString& content)
{
    // Folding counts UTF-8 octets, not characters.
    const QByteArray utf8 = content.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    // The first line may hold 75 octets; continuation lines hold 74 because their leading blank
    // counts toward the 75.
    int room = 75;
    while (utf8.size() - pos > room) {
        qsizetype cut = pos + room;
        while (cut > pos && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
        // CR LF followed by a blank marks the next line as a continuation of this one.
        out += utf8.mid(pos, cut - pos) + "\r\n ";
        pos = cut;
        room = 74;
    }
    return out + utf8.mid(pos) + "\r\n";
}

class ContactsDriver final : public ProductDriver {
public:
    QString linkName() const override { return QStringLiteral("Contacts (vCard)"); }
    QString infoText() const override { return QStringLiteral("Adds each transferred record as a vCard to a contact file."); }
    QString settingsBase() const override { return QStringLiteral("Contacts"); }
    QString defaultFileName() const override { return QStringLiteral("Transferred Contacts.vcf"); }
    QString fileDialogCaption() const override { return QStringLiteral("Contact File"); }
    QString fileSuffix() const override { return QStringLiteral("vcf"); }
    const std::vector<Field>& fields() const override { return kFields; }
    const std::vector<TemplateEntry>& templateMenu() const override { return kTemplate; }
    // No header: the file is the cards appended one after another.
    QByteArray fileStart() const override { return {}; }

    QByteArray recordBytes(const Record& rec) const override
    {
        // Reads one value of the record by its code; an empty value leaves its property out.
        const auto v = [&rec](int cap) { return rec.values.value(cap); };
        QByteArray out = line(QStringLiteral("BEGIN:VCARD")) + line(QStringLiteral("VERSION:4.0"));

        // The shown name falls back in turn: "first last" trimmed ("Doe" when only the last name
        // is set), then the company, then the work e-mail, then the home e-mail. It can still end
        // empty, giving "FN:".
        QString fn = (v(kFirst) + QLatin1Char(' ') + v(kLast)).trimmed();
        if (fn.isEmpty()) fn = v(kCompany);
        if (fn.isEmpty()) fn = v(kEmail).isEmpty() ? v(kHomeEmail) : v(kEmail);
        out += line(QStringLiteral("FN:") + esc(fn));
        // The five N components: family, given, then three left empty.
        out += line(QStringLiteral("N:%1;%2;;;").arg(esc(v(kLast)), esc(v(kFirst))));

        // Writes a simple property only when its value is non-empty.
        const auto prop = [&out, &v](const char* name, int cap) {
            if (!v(cap).isEmpty()) out += line(QString::fromLatin1(name) + QLatin1Char(':') + esc(v(cap)));
        };
        prop("ORG", kCompany);
        prop("TITLE", kJobTitle);
        prop("ROLE", kRole);
        prop("NICKNAME", kNickname);
        prop("CATEGORIES", kCategories);

        // An address is written only when at least one of its six parts is set. Both street lines
        // share the street component, joined by an unescaped comma as a list: "1 Main St" and "Apt
        // 2" give ";;1 Main St,Apt 2;...", with PO box and extended address left empty.
        const auto adr = [&out, &v](const char* type, int s1, int s2, int city, int region, int zip, int country) {
            if (v(s1).isEmpty() && v(s2).isEmpty() && v(city).isEmpty() && v(region).isEmpty() && v(zip).isEmpty() &&
                v(country).isEmpty())
                return;
            QStringList streets;
            if (!v(s1).isEmpty()) streets << esc(v(s1));
            if (!v(s2).isEmpty()) streets << esc(v(s2));
            out += line(QStringLiteral("ADR;TYPE=%1:;;%2;%3;%4;%5;%6")
                            .arg(QString::fromLatin1(type), streets.join(QLatin1Char(',')), esc(v(city)), esc(v(region)),
                                 esc(v(zip)), esc(v(country))));
        };
        adr("work", kBizStreet1, kBizStreet2, kBizCity, kBizState, kBizZip, kBizCountry);
        adr("home", kHomeStreet1, kHomeStreet2, kHomeCity, kHomeState, kHomeZip, kHomeCountry);

        // The parameter text is inserted as given, so each call carries its own leading ";".
        const auto typed = [&out, &v](const char* name, const char* type, int cap) {
            if (v(cap).isEmpty()) return;
            out += line(QString::fromLatin1(name) + QString::fromLatin1(type) + QLatin1Char(':') + esc(v(cap)));
        };
        // VALUE=text keeps each number as typed rather than as a tel: URI.
        typed("TEL", ";VALUE=text;TYPE=\"work,voice\"", kBizPhone);
        typed("TEL", ";VALUE=text;TYPE=\"work,voice\"", kBizPhone2);
        typed("TEL", ";VALUE=text;TYPE=\"home,voice\"", kHomePhone);
        typed("TEL", ";VALUE=text;TYPE=\"home,voice\"", kHomePhone2);
        typed("TEL", ";VALUE=text;TYPE=\"work,fax\"", kBizFax);
        typed("TEL", ";VALUE=text;TYPE=\"home,fax\"", kHomeFax);
        typed("TEL", ";VALUE=text;TYPE=cell", kMobile);
        typed("TEL", ";VALUE=text;TYPE=pager", kPager);
        typed("EMAIL", ";TYPE=work", kEmail);
        typed("EMAIL", ";TYPE=home", kHomeEmail);
        // Other E-mail carries no TYPE.
        typed("EMAIL", "", kEmail2);
        typed("URL", ";TYPE=work", kWeb);
        typed("URL", ";TYPE=home", kHomeWeb);

        // The notes come first, then one "Attachment: path" per attachment, each separated by a
        // blank line: no notes and attachments a, b give "Attachment: a\n\nAttachment: b" before
        // escaping.
        QString note = rec.notes;
        for (const QString& a : rec.attachments)
            note += (note.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("Attachment: ") + a;
        if (!note.isEmpty()) out += line(QStringLiteral("NOTE:") + esc(note));
        return out + line(QStringLiteral("END:VCARD"));
    }
};

}  // namespace

// One driver for the whole process, created on first use.
ProductDriver& productDriver()
{
    static ContactsDriver drv;
    return drv;
}
