/*
 * The save dialog on the shared base: a name edit, a description box, and Save and Cancel, all on
 * a 235 x 98 unit template. OnInitDialog fills in the proposed name and the stored description.
 * OnOK cleans up the text and hands it to the store. The modal-dialog flag is raised in
 * OnInitDialog and lowered on a successful save, in done (which every close goes through) and in
 * the destructor.
 */
#include "CSvSrchResDlg.h"

#include "controls/CLblStatic.h"
#include "core/GlblSt.h"
#include "res/CtrlIds.h"
#include "stores/CTlStrAcc.h"

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

CSvSrchResDlg::CSvSrchResDlg(CTlStrAcc& st, QWidget* owner, CClckFn clck)
    : CSvdRsDlg(owner, 235, 98), m_St(st), m_Clck(std::move(clck))
{
    setWindowTitle(QString::fromLatin1(kTtl));
    CLblStatic* nmLbl = AdLbl(kIdNmLbl, QStringLiteral("Enter a File Name :"), 5, 9, 66, 8);
    m_pNm = new QLineEdit(this);
    m_pNm->setProperty("ctrlId", int(kIdNm));
    m_pNm->setMaxLength(kNmMx);
    m_du.Plc(*m_pNm, 71, 7, 158, 13);
    // A font wider than the template's moves the edit's left edge, never the label's text.
    const int lblEnd = nmLbl->x() + nmLbl->sizeHint().width() + 4;
    if (lblEnd > m_pNm->x()) {
        nmLbl->resize(nmLbl->sizeHint().width(), nmLbl->height());
        // The width is computed from the old right edge, so only the left edge moves.
        m_pNm->setGeometry(lblEnd, m_pNm->y(), m_pNm->geometry().right() + 1 - lblEnd, m_pNm->height());
    }
    AdLbl(kIdDscLbl, QStringLiteral("Description :"), 5, 23, 80, 8);
    m_pDsc = new QPlainTextEdit(this);
    m_pDsc->setProperty("ctrlId", int(kIdDsc));
    // Tab leaves the box instead of typing a tab into the description.
    m_pDsc->setTabChangesFocus(true);
    m_pDsc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_du.Plc(*m_pDsc, 5, 35, 224, 40);
    QPushButton* ok = AdBtn(CtrlIds::IDOK, QStringLiteral("&Save"), 125, 80);
    ok->setDefault(true);
    QPushButton* cncl = AdBtn(CtrlIds::IDCANCEL, QStringLiteral("Cancel"), 179, 80);
    connect(ok, &QPushButton::clicked, this, &CSvSrchResDlg::OnOK);
    connect(cncl, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_pNm, m_pDsc);
}

CSvSrchResDlg::~CSvSrchResDlg() { GlblSt::MdlDlgOpnFlg = 0; }

QString CSvSrchResDlg::PrpsdNme(const QDateTime& t) { return QLocale::c().toString(t, QStringLiteral("MMMddyy_HH:mm:ss")); }

QString CSvSrchResDlg::SvTm(const QDateTime& t) { return QLocale::c().toString(t, QStringLiteral("MMMM dd,yyyy HH:mm:ss")); }

bool CSvSrchResDlg::OnInitDialog()
{
    // The name of the saved set that is open; when it is empty, a name is made from the clock.
    QString nme = GtSvdSrchResNme();
    if (nme.isEmpty()) nme = PrpsdNme(m_Clck());
    m_pNm->setText(nme);
    m_pNm->setFocus();
    // The stored description of a set of that name; the store is not opened for it.
    QString dsc;
    {
        CDbAcc& db = m_St.GtDbAcc();
        auto lck = db.Lck();
        // The query runs only when the store is already open; otherwise the description stays
        // empty.
        if (db.IsOpn() && db.ExctQry(QStringLiteral("Select * from TBL_MAP_NAME_STORE ")) == 1) {
            while (db.MvNxt() == 1) {
                // Names are compared without regard to case, and the first match wins.
                if (db.GtStr(QStringLiteral("vMapName")).compare(nme, Qt::CaseInsensitive) == 0) {
                    dsc = db.GtStr(QStringLiteral("vDescription"));
                    break;
                }
            }
        }
    }
    m_pDsc->setPlainText(dsc);
    raise();
    activateWindow();
    // Raised only here, so a dialog that DoModal did not start leaves it alone.
    GlblSt::MdlDlgOpnFlg = 1;
    return true;
}

int CSvSrchResDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CSvSrchResDlg::OnOK()
{
    const CWtCrsr wc;
    QString nme = m_pNm->text();
    QString dsc = m_pDsc->toPlainText();
    // The edit breaks lines with "\n" alone; every break becomes one blank.
    dsc.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    dsc.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The save time is read from the same clock as the proposed name, before the input is checked.
    const QString svTm = SvTm(m_Clck());
    // A name of blanks alone counts as empty and keeps the dialog open.
    nme = nme.trimmed();
    if (nme.isEmpty()) {
        MsgBx(QMessageBox::Critical, QStringLiteral("Enter a File Name."));
        return;
    }
    // A longer description is cut after a notice; one of 300 characters keeps its first 254.
    if (dsc.size() > kDscMx) {
        MsgBx(QMessageBox::Information,
              QStringLiteral("Description can support only 254 characters.  So the first 254 characters will be taken\n as "
                             "description and rest will be truncated."));
        dsc.truncate(kDscMx);
    }
    // Any result other than 1 leaves the dialog open with what the user typed.
    if (m_St.SaveSearchResultsInDB(nme, dsc, svTm, this) != 1) return;
    GlblSt::MdlDlgOpnFlg = 0;
    accept();
}

// Accept, reject and the close button all pass through here, so the flag is lowered however the
// dialog ends.
void CSvSrchResDlg::done(int r)
{
    GlblSt::MdlDlgOpnFlg = 0;
    QDialog::done(r);
}
