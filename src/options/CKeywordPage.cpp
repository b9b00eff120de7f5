/*
 * Implements the keyword set page on CKwdLstPg, which calls back here to build controls, read and
 * write records in m_Sts, and refresh the editor. ShRec loads a record into the keyword box and
 * name label. SvCurRec writes back the row's check, name and keywords, and copies the page's
 * highlight colour and flag into every record. The page's option values are read from GlblSt in
 * IntPg and written back only in StrRunVals. Several controls are built hidden, but their handlers
 * and stored values stay active.
 */
#include "CKeywordPage.h"

#include "CSlyOptionsSheet.h"
#include "controls/CAcCmbBx.h"
#include "controls/CClrPckBtn.h"
#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "controls/CRchEdt.h"
#include "core/GlblSt.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

CKeywordPage::CKeywordPage(QWidget* prnt) : CKwdLstPg(DlgIds::IDD_KWDSTP, QStringLiteral("Keyword Setup"), prnt) {}

CKeywordPage::~CKeywordPage() = default;

const CKwdLstPg::CTxts& CKeywordPage::Txts() const
{
    static const CTxts t{"Enter skill set :", "Skill Set", "Edit Skill Set name :", "Keyword Set",
                         "Are you sure you want to remove the keyword set \"%1\"?", "KeywordEx.ctg",
                         OptNmFl::KwdSt};
    return t;
}

void CKeywordPage::MkCtls()
{
    AdCtl<QGroupBox>(kIdGrp, 114, 4, 160, 160)->setTitle(QStringLiteral("Keywords to search"));
    auto* lst = AdLst(kIdLst, QStringLiteral("Skill Set"), 8, 8, 100, 170, false);
    auto* add = AdBtn(kIdAdd, QStringLiteral("A&dd"), 8, 182, 48, 14);
    auto* rmv = AdBtn(kIdRmv, QStringLiteral("&Remove"), 60, 182, 48, 14);
    AdLbl(0, QStringLiteral("Double click and rename keyword set title."), 8, 200, 200, 9);

    // The name label stands centred above the keyword box.
    m_pNm = AdCtl<CClrStatic>(kIdNm, 120, 16, 148, 10);
    m_pNm->setAlignment(Qt::AlignCenter);
    AdLbl(0, QStringLiteral("Press Enter after each keyword"), 120, 28, 148, 9);
    m_pBx = AdCtl<CRchEdt>(kIdBx, 120, 40, 148, 118);
    m_pBx->setAcceptRichText(false);
    // Plain text with no wrapping, so each keyword stays on the line it was typed on.
    m_pBx->setLineWrapMode(QTextEdit::NoWrap);

    AdLbl(1445, QStringLiteral("Action"), 116, 168, 60, 9)->StFntBld(true);
    AdLn(116, 178, 156);
    m_pIncAlt = AdChk(kIdIncAlt, 120, 184, 0, QStringLiteral("Include alternate keywords in search"), 140);

    // Built for the page's handlers and stored values, but never shown.
    auto* ro = AdCtl<QLineEdit>(kIdRdOnly, 120, 200, 40, 12);
    ro->setReadOnly(true);
    ro->hide();
    auto* slAll = AdChk(kIdSlAll, 8, 0, 0, QStringLiteral("Include in Search"), 60);
    AdLbl(1413, QStringLiteral("Select All"), 80, 0, 40, 9);
    m_pHlt = AdChk(kIdHlt, 160, 200, 0, QStringLiteral("Highlight &keywords"), 70);
    m_pClr = AdCtl<CClrPckBtn>(kIdClr, 230, 198, 30, 14);
    m_pMtchng = AdChk(kIdMtchng, 120, 196, 0, QStringLiteral("&Enter matching keywords into"), 90);
    m_pCmb = AdCtl<CItmDtaCmbBx>(kIdCmb, 200, 184, 70, 12);
    m_pOccr = AdChk(kIdOccr, 120, 206, 0, QStringLiteral("&Include number of occurrence"), 90);
    auto* stngs = AdBtn(kIdStngs, QStringLiteral("&Settings"), 220, 200, 50, 14);
    m_pStngs = stngs;
    // Settings starts disabled. EnblCtrls can enable it together with the other editors, although
    // it stays hidden.
    stngs->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{slAll, Ctl(1413), m_pHlt, m_pClr, m_pMtchng, m_pCmb, m_pOccr, stngs})
        w->hide();

    BndLst(lst, true, add, rmv, slAll);
    // Each click stores its value in a member and marks the page modified. The values reach GlblSt
    // only through StrRunVals.
    connect(m_pOccr, &QCheckBox::clicked, this, [this](bool on) {
        m_nOccr = on ? 1 : 0;
        MkMdfd();
    });
    connect(m_pIncAlt, &QCheckBox::clicked, this, [this](bool on) {
        m_nIncAlt = on ? 1 : 0;
        MkMdfd();
    });
    connect(m_pMtchng, &QCheckBox::clicked, this, [this](bool on) {
        // The combo box and the occurrence box follow the matching option, as IntPg also sets
        // them.
        m_nMtchng = on ? 1 : 0;
        m_pCmb->setEnabled(on);
        m_pOccr->setEnabled(on);
        MkMdfd();
    });
    connect(m_pHlt, &QCheckBox::clicked, this, [this](bool on) {
        // Only the colour button follows this box. The flag itself is read from m_pHlt when
        // SvCurRec runs.
        m_pClr->setEnabled(on);
        MkMdfd();
    });
    connect(m_pClr, &QPushButton::clicked, this, [this] { MkMdfd(); });
    TkFmt(*m_pBx);
}

void CKeywordPage::IntPg()
{
    SlAllBx()->setChecked(true);
    // Members take the global values, so edits stay local to the page until StrRunVals.
    m_nHltClr = GlblSt::KwdHltClr;
    m_nHltFlg = GlblSt::KwdHltFlg;
    m_nOccr = GlblSt::KwdIncOccr;
    m_nIncAlt = GlblSt::KwdIncAltKwds;
    m_nMtchng = GlblSt::KwdEntrMtchng;
    m_pOccr->setChecked(m_nOccr != 0);
    m_pIncAlt->setChecked(m_nIncAlt != 0);
    m_pMtchng->setChecked(m_nMtchng != 0);
    m_pNm->StTxtClr(kNmClr);
    StNm(QString::fromLatin1(kNoNm));
    // First-time handling keyed by kKwdFrstTmKey, with load, save (true when SvKwdSts returns 1)
    // and delete-all callbacks.
    FrstTm(kKwdFrstTmKey, [this] { return m_Sts.LdKwdSts(); }, [this] { return m_Sts.SvKwdSts() == 1; },
           [this] { m_Sts.DelAllKwdSts(); });
    // Reloads so the rows come from the store as it is after FrstTm.
    m_Sts.LdKwdSts();
    // Each row gets the record's name and a check when Tckd is 1.
    FllRws(
        [this](int i) {
            KwdExRec r;
            m_Sts.GtKwdSt(i, &r);
            return r.Nm;
        },
        [this](int i) {
            KwdExRec r;
            m_Sts.GtKwdSt(i, &r);
            return r.Tckd == 1;
        });
    m_pCmb->setEnabled(m_nMtchng != 0);
    m_pOccr->setEnabled(m_nMtchng != 0);
    Lst()->setFocus();
}

void CKeywordPage::StNm(const QString& nme) { m_pNm->StTxt(nme); }

void CKeywordPage::AddRec()
{
    // The new row is checked; the record's flag follows the row at the next save.
    const KwdExRec r;
    m_Sts.AddKwdSt(&r);
}

// An index that cannot be read (GtKwdSt not 1) changes nothing.
void CKeywordPage::StRecTckd(int idx, bool on)
{
    KwdExRec r;
    if (m_Sts.GtKwdSt(idx, &r) != 1) return;
    r.Tckd = on ? 1 : 0;
    m_Sts.StKwdSt(idx, &r);
}

void CKeywordPage::StrRunVals()
{
    GlblSt::KwdHltClr = m_nHltClr;
    GlblSt::KwdHltFlg = m_nHltFlg;
    GlblSt::KwdIncOccr = m_nOccr;
    GlblSt::KwdIncAltKwds = m_nIncAlt;
    GlblSt::KwdEntrMtchng = m_nMtchng;
}

void CKeywordPage::ShRec(int idx)
{
    // Clearing first means an index that cannot be read leaves an empty box. The list selection
    // follows ShwnIdx either way.
    ClrFlds();
    KwdExRec r;
    if (m_Sts.GtKwdSt(idx, &r) == 1) {
        m_pBx->setPlainText(CnvKwdTxt(r.Kwds, kToPg));
        ApplyFmt(*m_pBx);
        // A record with no name shows the row's text.
        StNm(r.Nm.isEmpty() ? RwNm(idx) : r.Nm);
        StShwn(idx);
    }
    Lst()->SelItm(ShwnIdx());
}

void CKeywordPage::SvCurRec()
{
    const int idx = ShwnIdx();
    KwdExRec r;
    if (m_Sts.GtKwdSt(idx, &r) != 1) return;
    r.Tckd = IsChkdRw(idx) ? 1 : 0;
    r.Nm = RwNm(idx);
    r.Kwds = RecTxt(m_pBx);
    // The colour button's quint32 value is stored as an int in the record.
    m_nHltClr = static_cast<int>(m_pClr->m_clrCur);
    m_nHltFlg = m_pHlt->isChecked() ? 1 : 0;
    // With three sets and colour c, all three records get HltClr c and the page's flag. The shown
    // record is then written with its own fields, replacing its copy from the loop.
    for (int i = 0; i < m_Sts.GtKwdStCnt(); ++i) {
        KwdExRec o;
        if (m_Sts.GtKwdSt(i, &o) != 1) continue;
        o.HltClr = m_nHltClr;
        o.Hlt = m_nHltFlg;
        m_Sts.StKwdSt(i, &o);
    }
    r.HltClr = m_nHltClr;
    r.Hlt = m_nHltFlg;
    m_Sts.StKwdSt(idx, &r);
}

void CKeywordPage::ClrFlds()
{
    m_pBx->clear();
    // Restores the colour button and highlight box from the page's stored values.
    m_pClr->m_clrCur = static_cast<quint32>(m_nHltClr);
    m_pClr->update();
    m_pHlt->setChecked(m_nHltFlg == 1);
    m_pClr->setEnabled(m_pHlt->isChecked());
}

void CKeywordPage::EnblCtrls(bool on)
{
    // The hidden controls are switched as well, so their state stays consistent with the visible
    // ones.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pBx, m_pClr, m_pCmb, m_pHlt, m_pMtchng, m_pOccr, m_pIncAlt,
                                                      m_pStngs, RmvBtn()})
        w->setEnabled(on);
}

void CKeywordPage::AftAdd(const QString& nme)
{
    StNm(nme);
    m_pBx->setFocus();
}

void CKeywordPage::AftRmv() { StNm(QString::fromLatin1(kNoNm)); }

void CKeywordPage::AftRnm(const QString& nme)
{
    StNm(nme);
    m_pBx->setFocus();
}

void CKeywordPage::OnLstClk(int row, bool onChk)
{
    // A check box is refused while a job category was chosen.
    if (!TkSlFlg(&CSlyOptionsSheet::m_nCtgSelFlg, &CSlyOptionsSheet::m_nKwdSelFlg, row, onChk, false)) return;
    SlRec(row, onChk);
}

void CKeywordPage::OnSetActive()
{
    // Reapplies the box's format when the page becomes active while IsMd() holds.
    if (IsMd()) ApplyFmt(*m_pBx);
}

QWidget* CKeywordPage::KwdEdt() const { return m_pBx; }

// Null unless the keyword box has focus.
CRchEdt* CKeywordPage::FcsdRchBx() const { return m_pBx && m_pBx->hasFocus() ? m_pBx : nullptr; }

QList<QWidget*> CKeywordPage::ChrWdgts() const { return {m_pBx}; }
