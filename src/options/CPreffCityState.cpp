/*
 * Builds the Preferred State/City/Zip page and moves its data between the controls and two stores:
 * checked states go through a CPrefStCtyMap, and the city and postal code texts go to the settings
 * file. OnInitDialog lays out the controls, loads the map and then fills the list, and keeps
 * Select All in step with the rows. OnApply checks both texts before writing anything, then saves
 * the states, and writes the texts only after that save succeeds.
 */
#include "CPreffCityState.h"

#include "OptRes.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "res/DlgIds.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <array>
#include <utility>

CPreffCityState::CPreffCityState(QWidget* prnt)
    : COptPg(DlgIds::IDD_PREFCTYST, QStringLiteral("Preferred State/City/Zip"), prnt)
{
}

CPreffCityState::~CPreffCityState() = default;

void CPreffCityState::OnInitDialog()
{
    auto* cptn = AdLbl(kIdCptn, QStringLiteral("Resume(s) containing Preferred State/City/Zip words will be marked with"), 8,
                       14, 236, 18);
    cptn->setWordWrap(true);
    AdCtl<QLabel>(0, 246, 16, 12, 10)->setPixmap(OptBmp(kBmpPref));
    AdLbl(kIdIcnLbl, QStringLiteral("icon"), 260, 16, 18, 10);
    m_pSelAll = AdCtl<QCheckBox>(kIdSelAll, 8, 38, 10, 10);
    AdLbl(kIdSelAllLbl, QStringLiteral("Select All"), 20, 39, 60, 9, true);
    m_pLst = AdLst(kIdLst, QStringLiteral("State"), 8, 50, 120, 156, false);
    AdLbl(kIdCtyLbl, QStringLiteral("City ( Separate multiple cities by a comma )"), 136, 38, 136, 18)->setWordWrap(true);
    m_pCty = AdCtl<QPlainTextEdit>(kIdCtyEdt, 136, 58, 136, 60);
    AdLbl(kIdZipLbl, QStringLiteral("Postal Code ( Separate multiple postal codes by a comma )"), 136, 126, 136, 18)
        ->setWordWrap(true);
    m_pZip = AdCtl<QPlainTextEdit>(kIdZipEdt, 136, 146, 136, 60);

    // The map must be loaded before LdLst reads its entries, and Select All is set only once every
    // row exists.
    m_Map.LdPrefStCty();
    LdLst();
    UpdSelAll();

    // clicked, not toggled, so the setChecked in UpdSelAll never sets every row again.
    connect(m_pSelAll, &QCheckBox::clicked, this, [this] { OnSelAll(); });
    // Whatever flips a row's check mark (a click on its box, the space key) keeps Select All
    // in step; every click in the list marks the page modified.
    connect(m_pLst, &QTreeWidget::itemChanged, this, [this] { UpdSelAll(); });
    connect(m_pLst, &QTreeWidget::itemPressed, this, [this] { StMdfd(); });
}

void CPreffCityState::LdLst()
{
    // Without the blocker, each added row would fire itemChanged and run UpdSelAll once per row.
    const QSignalBlocker blk(m_pLst);
    m_pLst->clear();
    QString nme;
    int flg = 0;
    // GtEntr returning false ends the loop; only a flag of exactly 1 gives a checked row.
    for (int i = 0; m_Map.GtEntr(i, nme, flg); ++i) AdChkRw(*m_pLst, nme, flg == 1);
    m_pLst->SrtItms(0, true, 3);
    QString txt;
    const QString ini = GtUtls()->GtSttngsIniPth();
    // txt is reused: it holds the city text, then is refilled with the postal code text.
    CUtls::RdIniStr(QString::fromLatin1(kSctn), QString::fromLatin1(kCtyKey), txt, ini);
    m_pCty->setPlainText(txt);
    CUtls::RdIniStr(QString::fromLatin1(kSctn), QString::fromLatin1(kZipKey), txt, ini);
    m_pZip->setPlainText(txt);
    m_pLst->viewport()->update();
}

void CPreffCityState::UpdSelAll() { m_pSelAll->setChecked(AllChkd(*m_pLst)); }

void CPreffCityState::OnSelAll()
{
    // The box already shows the wanted state, so the rows' itemChanged signals are held back
    // rather than recomputing it per row.
    const QSignalBlocker blk(m_pLst);
    StAllChkd(*m_pLst, m_pSelAll->isChecked());
    m_pLst->viewport()->update();
    StMdfd();
}

// Only the Select All label acts here; toggle() does not emit clicked, so OnSelAll is called by
// hand.
void CPreffCityState::OnLblClk(int id)
{
    if (id != kIdSelAllLbl) return;
    m_pSelAll->toggle();
    OnSelAll();
}

// For example "Austin\n Dallas,\r\nBoston" becomes "Austin,Dallas,Boston"; blanks inside a line
// stay.
QString CPreffCityState::ToStrdTxt(const QString& txt)
{
    static const QRegularExpression brk(QStringLiteral("[\\s,]*[\\r\\n][\\s,]*"));
    QString out = txt.trimmed();
    out.replace(brk, QStringLiteral(","));
    return out;
}

// Steps run in order: both texts are checked, the states are saved, and the texts are written only
// if that save succeeded.
bool CPreffCityState::OnApply()
{
    // A text the settings file would turn into "?" is refused before anything is written.
    const std::array<std::pair<QPlainTextEdit*, const char*>, 2> txts{{{m_pCty, "City"}, {m_pZip, "Postal Code"}}};
    for (const auto& [e, what] : txts) {
        // Each text is checked in the form it would be stored; a non-empty reason stops the apply
        // at the first failing edit.
        if (const QString why = OptSttngRfsl(QString::fromLatin1(what), ToStrdTxt(e->toPlainText())); !why.isEmpty()) {
            MsgBx(QMessageBox::Warning, why);
            e->setFocus();
            return false;
        }
    }
    // Each row is stored by its name in column 0, 1 when checked and 0 when not.
    for (int i = 0; i < m_pLst->topLevelItemCount(); ++i) m_Map.StPrefSt(m_pLst->CllTxt(i, 0), IsChkd(*m_pLst, i) ? 1 : 0);
    // Any result other than 1 counts as failure; the page refuses and nothing goes into the
    // settings file.
    if (m_Map.SvPrefStCty() != 1) {
        MsgBx(QMessageBox::Critical, OptSvFldMsg(QStringLiteral("PrefStateCity.ctg")));
        return false;
    }
    const QString ini = GtUtls()->GtSttngsIniPth();
    CUtls::WrtIniStr(QString::fromLatin1(kSctn), QString::fromLatin1(kCtyKey), ToStrdTxt(m_pCty->toPlainText()), ini);
    CUtls::WrtIniStr(QString::fromLatin1(kSctn), QString::fromLatin1(kZipKey), ToStrdTxt(m_pZip->toPlainText()), ini);
    return true;
}
