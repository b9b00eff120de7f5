/*
 * Runs the import/export settings dialog around a CImpExp engine. The constructor builds every
 * control in dialog units, and StMd must be called before DoModal, because OnInitDialog reads the
 * mode to set texts, path and radio state, closes the store's mail database and raises
 * GlblSt::MdlDlgOpnFlg. The radio, browse and action handlers copy the path, folder, file name and
 * options into the engine, and OnActn passes the mode to Run. While the engine's IsRng reports
 * true, those handlers return early and done refuses to close. done and the destructor both reopen
 * the database and lower the flag, each behind its own guard.
 */
#include "CImpExpDlg.h"

#include "controls/CFldrDlg.h"
#include "controls/CFrmPnt.h"
#include "controls/CLblStatic.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "stores/CTlStrAcc.h"
#include "stores/StrObjs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace {

// Scoped wait cursor: it pushes the override cursor when built and pops it when destroyed, so
// every way out of its scope restores the cursor. Copying is deleted so that one push is never
// popped twice.
class CWtCrsr {
public:
    CWtCrsr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWtCrsr() { QApplication::restoreOverrideCursor(); }
    CWtCrsr(const CWtCrsr&) = delete;
    CWtCrsr& operator=(const CWtCrsr&) = delete;
};

// The folder part of a path: up to its last separator when that is not the first character.
QString FldrOf(const QString& p)
{
    // For "/a/b/c.zip", i is 4 and the result is "/a/b". For "/c.zip", i is 0 and the whole path
    // comes back, as it also does when there is no '/' (i is -1).
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    return i > 0 ? p.left(i) : p;
}

}  // namespace

// A null engine becomes a default CImpExp and a null store becomes GtTlStrAccPtr(). Each control
// gets its enum value as a "ctrlId" property and its geometry from m_du.
CImpExpDlg::CImpExpDlg(QWidget* prnt, std::unique_ptr<CImpExp> eng, CTlStrAcc* st)
    : QDialog(prnt, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pEng(eng ? std::move(eng) : std::make_unique<CImpExp>()), m_pStr(st ? st : GtTlStrAccPtr())
{
    // Never smaller than a client area of 200 x 150.
    setFixedSize(m_du.Sz(299, 62).expandedTo(QSize(200, 150)));
    m_pPth = new QLineEdit(this);
    m_pPth->setProperty("ctrlId", int(kIdPth));
    m_du.Plc(*m_pPth, 24, 41, 195, 11);
    m_pGrpLbl = AdLbl(kIdGrpLbl, QStringLiteral("Select Option"), 14, 1, 43, 8);
    // The include label starts with no text; OnInitDialog gives it text only in export mode.
    m_pInclLbl = AdLbl(kIdInclLbl, QString(), 155, 26, 116, 8);
    m_pFldrLbl = AdLbl(kIdFldrLbl, QStringLiteral("&Export to the following folder"), 36, 26, 90, 8);
    m_pMlLbl = AdLbl(kIdMlLbl, QStringLiteral("&Add to a new Email"), 36, 13, 67, 8);
    m_pActn = new QPushButton(QStringLiteral("Import"), this);
    m_pActn->setProperty("ctrlId", int(kIdActn));
    m_du.Plc(*m_pActn, 248, 40, 41, 13);
    m_pBrws = new QPushButton(QStringLiteral("..."), this);
    m_pBrws->setProperty("ctrlId", int(kIdBrws));
    m_du.Plc(*m_pBrws, 224, 40, 18, 13);
    m_pChkIncl = new QCheckBox(this);
    m_pChkIncl->setProperty("ctrlId", int(kIdInclSvd));
    m_du.Plc(*m_pChkIncl, 141, 26, 10, 8);
    m_pChkIncl->hide();
    // The two options are set by hand, as the labels toggle them too.
    m_pRdMl = new QRadioButton(this);
    m_pRdMl->setProperty("ctrlId", int(kIdMl));
    // With auto-exclusion off, clicking a checked radio button unchecks it; OnRdMl and OnRdFldr
    // then set the clicked one back on.
    m_pRdMl->setAutoExclusive(false);
    m_du.Plc(*m_pRdMl, 22, 13, 8, 8);
    m_pRdFldr = new QRadioButton(this);
    m_pRdFldr->setProperty("ctrlId", int(kIdFldr));
    m_pRdFldr->setAutoExclusive(false);
    m_du.Plc(*m_pRdFldr, 22, 26, 8, 10);
    connect(m_pRdMl, &QRadioButton::clicked, this, [this] { OnRdMl(); });
    connect(m_pRdFldr, &QRadioButton::clicked, this, [this] { OnRdFldr(); });
    connect(m_pBrws, &QPushButton::clicked, this, [this] { OnBrws(); });
    connect(m_pActn, &QPushButton::clicked, this, [this] { OnActn(); });
    // Enter presses the action button.
    m_pActn->setDefault(true);
}

CImpExpDlg::~CImpExpDlg()
{
    // Covers a dialog destroyed without passing through done. The database is reopened only if
    // OnInitDialog closed it, and the flag is cleared only if this dialog raised it.
    RopnMlDb();
    if (m_bFlgUp) GlblSt::MdlDlgOpnFlg = 0;
}

// Labels are transparent and filtered by this dialog, so a left press on one reaches eventFilter,
// which makes it act for the button beside it.
CLblStatic* CImpExpDlg::AdLbl(int id, const QString& txt, int x, int y, int cx, int cy)
{
    auto* l = new CLblStatic(this);
    l->setProperty("ctrlId", id);
    m_du.Plc(*l, x, y, cx, cy);
    l->StTrnsprnt(1);
    l->installEventFilter(this);
    StLblTxt(l, txt);
    return l;
}

void CImpExpDlg::StLblTxt(CLblStatic* l, const QString& txt)
{
    // The label draws its text as it is: the mnemonic becomes a shortcut that clicks it.
    QString shwn = txt;
    // Drops each '&' that is not followed by another '&'. "&Export" shows as "Export", and "A&&B"
    // shows as "A&B".
    shwn.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    l->setText(shwn);
    // Template widths are for a narrower font than this system's: the text is never cut.
    const int w = l->fontMetrics().horizontalAdvance(shwn) + 6;
    if (l->width() < w) l->resize(w, l->height());
    // The label's old shortcut is deleted first, so relabelling in OnInitDialog leaves at most one
    // shortcut per label. operator[] inserts a null entry the first time a label is seen.
    auto*& sc = m_Shrtcts[l];
    delete sc;
    sc = nullptr;
    // A text with no single '&', such as "Export Saved Resume(s)", gives an empty sequence and no
    // shortcut.
    const QKeySequence ks = QKeySequence::mnemonic(txt);
    if (ks.isEmpty()) return;
    sc = new QShortcut(ks, this);
    connect(sc, &QShortcut::activated, this, [this, l] {
        // The shortcut feeds a synthetic left press into eventFilter, so it follows the same path
        // as a mouse click, including the refusal while the engine runs.
        QMouseEvent ev(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        eventFilter(l, &ev);
    });
}

// Example: if the folder label's right edge plus gap passes the check box's x by 12 pixels, both
// the box and its label move 12 pixels right. The width then grows to the rightmost visible direct
// child plus gap, and it never shrinks.
void CImpExpDlg::FtLyt()
{
    // The check box and its label move right of a widened folder label; the dialog grows
    // to hold what it shows.
    const int gap = m_du.Rct(0, 0, 4, 1).width();
    const int over = m_pFldrLbl->geometry().right() + gap - m_pChkIncl->x();
    if (over > 0) {
        m_pChkIncl->move(m_pChkIncl->x() + over, m_pChkIncl->y());
        m_pInclLbl->move(m_pInclLbl->x() + over, m_pInclLbl->y());
    }
    int right = 0;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) right = std::max(right, w->geometry().right());
    if (right + gap > width()) setFixedWidth(right + gap);
}

// Any other id gives nullptr.
CLblStatic* CImpExpDlg::GtLbl(int id) const
{
    switch (id) {
    case kIdGrpLbl: return m_pGrpLbl;
    case kIdInclLbl: return m_pInclLbl;
    case kIdFldrLbl: return m_pFldrLbl;
    case kIdMlLbl: return m_pMlLbl;
    default: return nullptr;
    }
}

// Only stores the mode. Texts and states follow in OnInitDialog, so the mode must be set before
// DoModal.
int CImpExpDlg::StMd(int md)
{
    if (md != 0 && md != 1) return 0;
    m_nMd = md;
    return 1;
}

bool CImpExpDlg::OnInitDialog()
{
    m_pInclLbl->hide();
    if (m_nMd == 1) {
        setWindowTitle(QStringLiteral("Talentra Pro - Export Settings"));
        m_pRdMl->setEnabled(true);
        m_pRdMl->setChecked(true);
        // Export checks the mail option, but OnRdFldr then (while the engine is idle) switches to
        // the folder option, sets the engine's mail mode to 0 and enables Browse.
        OnRdFldr();
        m_pChkIncl->show();
        m_pChkIncl->setChecked(true);
        m_pInclLbl->show();
        StLblTxt(m_pInclLbl, QStringLiteral("Export Saved Resume(s)"));
        m_pActn->setText(QStringLiteral("Ex&port"));
        StLblTxt(m_pFldrLbl, QStringLiteral("&Export to the following folder:"));
        m_pPth->setText(GtBrwsFldPth4Exp());
    } else {
        setWindowTitle(QStringLiteral("Talentra Pro - Import Settings"));
        m_pRdMl->setEnabled(false);
        m_pRdFldr->setChecked(true);
        m_pChkIncl->hide();
        m_pMlLbl->setEnabled(false);
        m_pActn->setText(QStringLiteral("I&mport"));
        StLblTxt(m_pFldrLbl, QStringLiteral("&Import from the following folder:"));
        m_pPth->setText(GtBrwsFldPth4Imp());
    }
    FtLyt();
    // Centring comes after FtLyt so that the final width counts; it uses the available area of the
    // dialog's screen.
    if (const QScreen* scr = screen()) move(scr->availableGeometry().center() - rect().center());
    m_pEng->m_pOwnr = this;
    // The database is closed only when there is a store, and m_bMlClsd records that so RopnMlDb
    // reopens it once.
    if (m_pStr) {
        m_pStr->ClsStrMlDb();
        m_bMlClsd = true;
    }
    GlblSt::MdlDlgOpnFlg = 1;
    m_bFlgUp = true;
    return true;
}

// Calling exec directly would skip OnInitDialog, which closes the database and raises the flag.
int CImpExpDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CImpExpDlg::RopnMlDb()
{
    // Clearing m_bMlClsd first makes any later call a no-op.
    if (!m_bMlClsd) return;
    m_bMlClsd = false;
    if (m_pStr) m_pStr->OpnStrMlDb();
}

void CImpExpDlg::done(int r)
{
    // Not while an import or export works: the mail store stays closed and the flag up.
    if (m_pEng->IsRng()) return;
    // Accept, reject, Escape and the close button all end here, so the database is reopened and
    // the flag is lowered once, before the dialog closes.
    RopnMlDb();
    if (m_bFlgUp) GlblSt::MdlDlgOpnFlg = 0;
    m_bFlgUp = false;
    QDialog::done(r);
}

bool CImpExpDlg::KpMd()
{
    if (!m_pEng->IsRng()) return false;
    // Any mail mode other than 1 counts as the folder option, so exactly one of the two buttons
    // ends up checked.
    m_pRdMl->setChecked(m_pEng->GtMlMd() == 1);
    m_pRdFldr->setChecked(m_pEng->GtMlMd() != 1);
    return true;
}

void CImpExpDlg::OnRdMl()
{
    if (KpMd()) return;
    m_pEng->StMlMd(1);
    m_pActn->setEnabled(true);
    m_pRdMl->setChecked(true);
    m_pRdFldr->setChecked(false);
    // The mail option needs no path, so Browse is disabled; the path text stays as it was.
    m_pBrws->setEnabled(false);
}

void CImpExpDlg::OnRdFldr()
{
    if (KpMd()) return;
    m_pEng->StMlMd(0);
    m_pRdMl->setChecked(false);
    m_pRdFldr->setChecked(true);
    m_pBrws->setEnabled(true);
}

bool CImpExpDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The labels' clicks and shortcuts change nothing while an import or export works.
        if (m_pEng->IsRng() && (o == m_pMlLbl || o == m_pFldrLbl || o == m_pInclLbl)) return true;
        // This acts only while both the label and the button are enabled; import mode disables
        // both. The toggle is settled by OnRdMl, which always leaves the mail option checked.
        if (o == m_pMlLbl && m_pMlLbl->isEnabled() && m_pRdMl->isEnabled()) {
            if (m_pRdFldr->isChecked()) m_pRdFldr->setChecked(false);
            m_pRdMl->setChecked(!m_pRdMl->isChecked());
            OnRdMl();
            return true;
        }
        if (o == m_pFldrLbl) {
            // In import mode the press is swallowed and the folder option stays checked.
            if (m_nMd == 1) {
                if (m_pRdMl->isChecked()) m_pRdMl->setChecked(false);
                m_pRdFldr->setChecked(!m_pRdFldr->isChecked());
                OnRdFldr();
            }
            return true;
        }
        if (o == m_pInclLbl) {
            m_pChkIncl->setChecked(!m_pChkIncl->isChecked());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QString CImpExpDlg::ChsFldr(const QString& init)
{
    // Cancel gives an empty string.
    CFldrDlg dlg(init, nullptr, this);
    dlg.setWindowTitle(QStringLiteral("Select the folder to save the settings"));
    return dlg.exec() == QDialog::Accepted ? dlg.GtFldr() : QString();
}

QString CImpExpDlg::ChsFl(const QString& init)
{
    // The picker is parented to the active window when there is one. It opens in init's folder
    // with init's file name preselected, accepts only an existing file, and returns empty on
    // Cancel or when nothing is selected.
    QFileDialog dlg(QApplication::activeWindow() ? QApplication::activeWindow() : this, QStringLiteral("Select the required file"),
                    FldrOf(init), QStringLiteral("Zip files (*.zip )"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setDefaultSuffix(QStringLiteral("zip"));
    dlg.selectFile(QFileInfo(init).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

void CImpExpDlg::MsgBx(const QString& txt) { CImpExp::ShBx(QMessageBox::Critical, txt, this); }

void CImpExpDlg::OnBrws()
{
    if (m_pEng->IsRng()) return;
    // Does nothing when the mail option is chosen.
    if (!m_pRdFldr->isChecked()) return;
    if (m_nMd == 1) {
        const QString old = m_pPth->text();
        // The old text goes to the engine first. A cancelled or blank choice stores the old path
        // again as the remembered export folder.
        if (!old.isEmpty()) m_pEng->m_ZpFldr = old;
        const QString chsn = ChsFldr(old).trimmed();
        if (!chsn.isEmpty()) {
            StBrwsFldPth4Exp(chsn);
            m_pEng->m_ZpFldr = chsn;
            m_pPth->setText(chsn);
        } else {
            StBrwsFldPth4Exp(old);
        }
        m_pBrws->setEnabled(true);
        m_pActn->setEnabled(true);
        return;
    }
    QString p = m_pPth->text();
    // "/x/y" becomes "/x/y/" and then gets the engine's offered name appended. "/x/y/" gets only
    // the name. A path that contains ".zip" is left as it is.
    if (!p.endsWith(QLatin1Char('/')) && !p.contains(QLatin1String(".zip"), Qt::CaseInsensitive)) p += QLatin1Char('/');
    if (p.endsWith(QLatin1Char('/'))) p += m_pEng->GtOfrdZpNme();
    const QString chsn = ChsFl(p);
    QString nme;
    if (!chsn.isEmpty()) {
        // A picked path that is not a file shows the message, and p keeps the built path.
        if (QFileInfo(chsn).isFile()) {
            p = chsn;
            nme = QFileInfo(chsn).fileName();
        } else {
            MsgBx(QString::fromLatin1(kNoFl));
        }
    }
    // The remembered path is stored even on Cancel. The engine's name and the shown path change
    // only when a real file was picked; for example, "/x/y" and "S.zip" show as "/x/y/S.zip".
    StBrwsFldPth4Imp(p);
    const QString fldr = FldrOf(p);
    if (!fldr.isEmpty()) m_pEng->m_ZpFldr = fldr;
    if (!nme.isEmpty()) m_pEng->m_ZpNme = nme;
    if (!fldr.isEmpty() && !nme.isEmpty()) m_pPth->setText(fldr + QLatin1Char('/') + nme);
}

void CImpExpDlg::OnActn()
{
    // The window takes input while the engine works off its thread: a second press (a double
    // click, the shortcut again, a press just after Cancel) starts nothing.
    if (m_pEng->IsRng()) return;
    int r = 0;
    {
        // The cursor lives only inside this block, so it is restored on the early return and
        // before accept closes the dialog.
        const CWtCrsr wt;
        const QString t = m_pPth->text().trimmed();
        if (m_nMd == 0) {
            // Import needs an existing file; its name and folder are passed to the engine
            // separately.
            if (t.isEmpty() || !QFileInfo(t).isFile()) {
                MsgBx(QString::fromLatin1(kNoFl));
                return;
            }
            const QString nme = QFileInfo(t).fileName();
            if (!nme.isEmpty()) m_pEng->m_ZpNme = nme;
            const QString fldr = FldrOf(t);
            if (!fldr.isEmpty()) m_pEng->m_ZpFldr = fldr;
        } else if (m_pRdFldr->isChecked() && !t.isEmpty()) {
            m_pEng->m_ZpFldr = t;
        }
        m_pEng->m_nInclSvdRs = m_pChkIncl->isChecked() ? 1 : 0;
        r = m_pEng->Run(m_nMd);
    }
    // Only a result of 1 closes the dialog; any other value leaves it open to try again. accept
    // goes through done, so it is ignored while the engine reports running.
    if (r == 1) accept();
}

void CImpExpDlg::paintEvent(QPaintEvent*)
{
    // The whole surface is drawn by CFrmPnt::DrwPgFrm, with no call to QDialog's painting.
    QPainter p(this);
    CFrmPnt::DrwPgFrm(p, *this);
}
