/*
 * A modal prompt for one entry name. StPrms sets the caption, the title, the kind word used in
 * messages, and the row being renamed; StLst sets the list to check against. showEvent loads the
 * stored name into the edit with all of it selected. accept refuses an empty name, a name
 * OptNmRfsl rejects for the file, and a duplicate, each with an information box, and keeps the
 * dialog open. Only an accepted name is stored back.
 */
#include "CNmDlg.h"

#include "OptRes.h"
#include "controls/CEdtLstCtrl.h"
#include "res/DlgIds.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {
// The fixed statuses, and the entries the grid's status and job drop lists add around the
// user's names: a status of one of these names could never be told from them.
constexpr std::array<const char*, 6> kRsrvd{"Interested",      "Rejected - Remove from grid",
                                             "Never Show - Remove from grid permanently",
                                             "Edit List...",    "<Select Status>",
                                             "<Select Job>"};
}  // namespace

CNmDlg::CNmDlg(QWidget* prnt) : QDialog(prnt)
{
    setObjectName(QStringLiteral("NameDialog"));
    setProperty("dlgId", DlgIds::IDD_NMDLG);
    m_pEdt = new QLineEdit(this);
    m_pEdt->setProperty("ctrlId", int(kIdEdt));
    m_pEdt->setObjectName(QString::number(kIdEdt));
    m_pEdt->setMaxLength(kMxLen);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Ok)->setProperty("ctrlId", 1);
    bb->button(QDialogButtonBox::Cancel)->setProperty("ctrlId", 2);
    connect(bb, &QDialogButtonBox::accepted, this, &CNmDlg::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &CNmDlg::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_pEdt);
    lay->addWidget(bb);
    setMinimumWidth(280);
}

CNmDlg::~CNmDlg() = default;

void CNmDlg::StPrms(const QString& cptn, const QString& ttl, const QString& knd, int row)
{
    m_sCptn = cptn;
    m_sTtl = ttl;
    m_sKnd = knd;
    m_nRw = row;
}

int CNmDlg::StLst(CEdtLstCtrl* lst)
{
    m_pLst = lst;
    return lst ? 1 : 0;
}

int CNmDlg::IsDup(const QString& nme) const
{
    // Without a list nothing counts as a duplicate, not even a reserved name.
    if (!m_pLst) return 0;
    for (const char* r : kRsrvd)
        if (nme.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return 1;
    for (int i = 0; i < m_pLst->topLevelItemCount(); ++i) {
        // Comparisons ignore case, and row m_nRw is skipped, so a rename may keep its own name:
        // renaming "Java" to "JAVA" passes.
        if (i == m_nRw) continue;
        if (m_pLst->CllTxt(i, 0).compare(nme, Qt::CaseInsensitive) == 0) return 1;
    }
    return 0;
}

void CNmDlg::showEvent(QShowEvent* e)
{
    setWindowTitle(m_sTtl);
    m_pEdt->setText(m_sNme);
    m_pEdt->selectAll();
    m_pEdt->setFocus();
    QDialog::showEvent(e);
}

void CNmDlg::accept()
{
    const QString nme = m_pEdt->text().trimmed();
    QString msg;
    if (nme.isEmpty())
        msg = QStringLiteral("Please specify '%1'.").arg(m_sKnd);
    else if (const QString why = OptNmRfsl(m_sKnd, nme, m_Fl); !why.isEmpty())
        msg = why;
    else if (IsDup(nme) == 1)
        msg = QStringLiteral("A %1 with '%2' already exists. Please use another name.").arg(m_sKnd, nme);
    if (!msg.isEmpty()) {
        ShOptBx(m_BxFn, this, QMessageBox::Information, m_sCptn, msg);
        // Activation and focus return to the edit after the box, so the name can be retyped at
        // once.
        activateWindow();
        m_pEdt->setFocus();
        return;
    }
    m_sNme = nme;
    QDialog::accept();
}
