// The name-entry dialog: what it accepts, trimmed, and what it refuses with which message.
#include "OptFx.h"

#include "controls/CEdtLstCtrl.h"

using namespace opttest;

namespace {

struct NmCase {
    const char* name;
    QStringList rows;  // the list's rows; empty with noLst: no list at all
    bool noLst;
    int row;           // the row being renamed, -1 for a new one
    const char* knd;
    QString typed;
    bool ok;
    QString nme;       // the name after OK
    QString msg;       // the message of a refusal
};

}  // namespace

TEST(CNmDlg, AcceptsTrimmedNewNamesAndRefusesEmptyDuplicateAndReservedOnes)
{
    const QString jb = QStringLiteral("Jobs category");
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
    };
    for (const NmCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEdtLstCtrl lst;
        for (const QString& r : c.rows) new QTreeWidgetItem(&lst, {r});
        QStringList bxs;
        CNmDlg dlg;
        dlg.StBxFn([&](QWidget*, QMessageBox::Icon icn, const QString& cptn, const QString& txt, QMessageBox::StandardButtons) {
            EXPECT_EQ(icn, QMessageBox::Information);
            EXPECT_EQ(cptn, QStringLiteral("Talentra Pro v5.0"));
            bxs << txt;
            return int(QMessageBox::Ok);
        });
        dlg.StPrms(QStringLiteral("Talentra Pro v5.0"), QStringLiteral("Enter a job category"), QString::fromLatin1(c.knd),
                   c.row);
        EXPECT_EQ(dlg.StLst(c.noLst ? nullptr : &lst), c.noLst ? 0 : 1);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter a job category"));
        dlg.Edt()->setText(c.typed);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.ok);
        EXPECT_EQ(dlg.isVisible(), !c.ok) << "a refusal keeps the dialog open";
        if (c.ok) {
            EXPECT_EQ(dlg.GtNme(), c.nme);
            EXPECT_TRUE(bxs.isEmpty());
        } else {
            EXPECT_EQ(bxs, QStringList{c.msg});
        }
    }
}

TEST(CNmDlg, ShowsTheNameToChangeAndTakesAtMostAHundredCharacters)
{
    CNmDlg dlg;
    dlg.StPrms(QStringLiteral("Talentra Pro v5.0"), QStringLiteral("Rename"), QStringLiteral("Keyword"), -1);
    dlg.StNme(QStringLiteral("Java"));
    dlg.show();
    EXPECT_EQ(dlg.Edt()->text(), QStringLiteral("Java"));
    dlg.Edt()->setText(QString(150, QLatin1Char('x')));
    EXPECT_EQ(dlg.Edt()->text().size(), 100);
    dlg.reject();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}
