// The name-entry dialog: what it accepts, trimmed, and what it refuses with which message
// (among them the names the list files cannot keep as typed).
#include "OptFx.h"

#include "controls/CEdtLstCtrl.h"

using namespace opttest;

namespace {

// The refusal of a name its list file cannot keep as typed; what: what the name holds.
QString unkept(const char* knd, const char16_t* nme, const char* what = "a character outside Windows-1252 or a control character")
{
    // Fills the refusal the dialog shows for a name its list file cannot keep. The name goes in as
    // typed, untrimmed. `what` replaces the default wording when the offending part is a separator
    // rather than a character class. For example, unkept("Keyword", u"a$$##$$b", "$$##$$") yields
    // "A Keyword cannot be named 'a$$##$$b': this list cannot keep a name holding $$##$$. Please
    // use another name."
    return QStringLiteral("A %1 cannot be named '%2': this list cannot keep a name holding %3. Please use another name.")
        .arg(QLatin1String(knd), QString::fromUtf16(nme), QString::fromUtf8(what));
}

// One table row; each row gets a fresh list and a fresh dialog, so no row sees another's names or
// messages.
struct NmCase {
    const char* name;
    QStringList rows;  // the list's rows; empty with noLst: no list at all
    bool noLst;
    int row;           // the row being renamed, -1 for a new one
    const char* knd;
    QString typed;
    // Whether accept() should end with QDialog::Accepted and close the dialog.
    bool ok;
    QString nme;       // the name after OK
    QString msg;       // the message of a refusal
};

}  // namespace

TEST(CNmDlg, AcceptsTrimmedNewNamesAndRefusesEmptyDuplicateReservedAndUnkeptOnes)
{
    const QString jb = QStringLiteral("Jobs category");
    // Duplicates match regardless of case ("sales" against "Sales"), and the row being renamed is
    // left out of that check, so row 1 may become "SALES". Reserved and grid names are refused
    // only while a list is set: with noLst, "Interested" passes. Unkept names are refused either
    // way, as the Cyrillic row with noLst shows. A lone ¥ or £ is kept.
    const NmCase cases[] = {
        {"blanks around", {"Sales"}, false, -1, "Jobs category", "  Java  ", true, "Java", {}},
        {"empty", {"Sales"}, false, -1, "Jobs category", "   ", false, {}, "Please specify 'Jobs category'."},
        {"duplicate in another case", {"Sales"}, false, -1, "Jobs category", "sales", false, {},
         "A Jobs category with 'sales' already exists. Please use another name."},
        {"duplicate", {"Java", "Sales"}, false, -1, "Jobs category", "Sales", false, {},
         "A Jobs category with 'Sales' already exists. Please use another name."},
        {"reserved, lower case", {}, false, -1, "Recruitment Status", "rejected - remove from grid", false, {},
         "A Recruitment Status with 'rejected - remove from grid' already exists. Please use another name."},
        {"reserved Interested", {"Java"}, false, -1, "Keyword", "INTERESTED", false, {},
         "A Keyword with 'INTERESTED' already exists. Please use another name."},
        {"reserved Never Show", {}, false, -1, "Keyword", "Never Show - Remove from grid permanently", false, {},
         "A Keyword with 'Never Show - Remove from grid permanently' already exists. Please use another name."},
        {"own row in another case", {"Java", "Sales"}, false, 1, "Jobs category", "SALES", true, "SALES", {}},
        {"another row when renaming", {"Java", "Sales"}, false, 1, "Jobs category", "java", false, {},
         "A Jobs category with 'java' already exists. Please use another name."},
        {"no list: reserved accepted", {}, true, -1, "Keyword", "Interested", true, "Interested", {}},
        // The grid's drop lists hold these beside the user's names.
        {"grid entry Edit List...", {}, false, -1, "Recruitment Status", "Edit List...", false, {},
         "A Recruitment Status with 'Edit List...' already exists. Please use another name."},
        {"grid entry <Select Status>", {}, false, -1, "Recruitment Status", "<select status>", false, {},
         "A Recruitment Status with '<select status>' already exists. Please use another name."},
        {"grid entry <Select Job>", {}, false, -1, "Jobs category", "<Select Job>", false, {},
         "A Jobs category with '<Select Job>' already exists. Please use another name."},
        // What the list files cannot keep: refused with or without a list. The dialog not told its
        // list refuses what any of them cannot keep.
        {"name and flag separator", {}, false, -1, "Keyword", "Sales\u00BBLead", false, {}, unkept("Keyword", u"Sales\u00BBLead", "\u00BB")},
        {"outside Windows-1252, Cyrillic", {}, true, -1, "Keyword", "\u041F\u0440\u043E\u0434\u0430\u0436\u0438", false,
         {}, unkept("Keyword", u"\u041F\u0440\u043E\u0434\u0430\u0436\u0438")},
        {"outside Windows-1252, Chinese", {}, false, -1, "Jobs category", "\u9500\u552E", false, {},
         unkept("Jobs category", u"\u9500\u552E")},
        {"outside Windows-1252, beyond the BMP", {}, false, -1, "Keyword", "Java \U0001F600", false, {},
         unkept("Keyword", u"Java \U0001F600")},
        {"a single yen inside kept", {}, false, -1, "Jobs category", "a\u00A5b", true, "a\u00A5b", {}},
        {"a single pound inside kept", {}, false, -1, "Keyword", "a\u00A3b", true, "a\u00A3b", {}},
        {"category record end", {}, false, -1, "Jobs category", "a##$$##b", false, {}, unkept("Jobs category", u"a##$$##b", "##$$##")},
        {"keyword record end", {}, false, -1, "Keyword", "a$$##$$b", false, {}, unkept("Keyword", u"a$$##$$b", "$$##$$")},
        {"tab inside", {}, false, -1, "Keyword", "a\tb", false, {}, unkept("Keyword", u"a\tb")},
        {"Windows-1252 beyond Latin-1 kept", {"Sales"}, false, -1, "Keyword", "Caf\u00E9 \u20AC \u0160koda O'Brien & Co.", true,
         "Caf\u00E9 \u20AC \u0160koda O'Brien & Co.", {}},
    };
    for (const NmCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEdtLstCtrl lst;
        // Each row of the case becomes a top-level item of the list control; the dialog sees these
        // names only through the list handed to StLst.
        for (const QString& r : c.rows) new QTreeWidgetItem(&lst, {r});
        QStringList bxs;
        CNmDlg dlg;
        // Stands in for the real message box: it records the text and answers Ok at once, so
        // accept() never blocks. Every refusal must be an Information box captioned with the
        // caption given to StPrms.
        dlg.StBxFn([&](QWidget*, QMessageBox::Icon icn, const QString& cptn, const QString& txt, QMessageBox::StandardButtons) {
            EXPECT_EQ(icn, QMessageBox::Information);
            EXPECT_EQ(cptn, QStringLiteral("Talentra Pro v5.0"));
            bxs << txt;
            return int(QMessageBox::Ok);
        });
        // StPrms comes before StLst and show(): it sets the caption, the window title, the kind
        // quoted in messages, and the row being renamed (-1 for a new one).
        dlg.StPrms(QStringLiteral("Talentra Pro v5.0"), QStringLiteral("Enter a job category"), QString::fromLatin1(c.knd),
                   c.row);
        // StLst reports 1 when handed a list and 0 for nullptr.
        EXPECT_EQ(dlg.StLst(c.noLst ? nullptr : &lst), c.noLst ? 0 : 1);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter a job category"));
        dlg.Edt()->setText(c.typed);
        // accept() runs the dialog's checks directly; a refusal shows one message and leaves the
        // dialog shown and not accepted.
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.ok);
        EXPECT_EQ(dlg.isVisible(), !c.ok) << "a refusal keeps the dialog open";
        if (c.ok) {
            EXPECT_EQ(dlg.GtNme(), c.nme);
            EXPECT_TRUE(bxs.isEmpty());
        } else {
            // A refusal shows exactly one message, never a chain of them.
            EXPECT_EQ(bxs, QStringList{c.msg});
        }
    }
}

TEST(CNmDlg, ShowsTheNameToChangeAndTakesAtMostAHundredCharacters)
{
    CNmDlg dlg;
    dlg.StPrms(QStringLiteral("Talentra Pro v5.0"), QStringLiteral("Rename"), QStringLiteral("Keyword"), -1);
    // StNme before show() puts the existing name in the edit for changing.
    dlg.StNme(QStringLiteral("Java"));
    dlg.show();
    EXPECT_EQ(dlg.Edt()->text(), QStringLiteral("Java"));
    // A 150-character text set programmatically is cut to the edit's 100-character limit.
    dlg.Edt()->setText(QString(150, QLatin1Char('x')));
    EXPECT_EQ(dlg.Edt()->text().size(), 100);
    dlg.reject();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}
