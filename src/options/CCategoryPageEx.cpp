/*
 * Drives the job category page on top of CKwdLstPg: the base class owns the list rows and calls
 * the record hooks here, which read and write CtgExRec records through m_Ctgs. MkCtls builds the
 * controls once. IntPg copies the global highlight and search flags into the page and loads the
 * categories into the list. ShRec and SvCurRec move one record between the store and the edit
 * boxes, and StrRunVals writes the page values back to the global settings.
 */
#include "CCategoryPageEx.h"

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
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

CCategoryPageEx::CCategoryPageEx(QWidget* prnt) : CKwdLstPg(DlgIds::IDD_JBCTG, QStringLiteral("Job"), prnt) {}

CCategoryPageEx::~CCategoryPageEx() = default;

const CKwdLstPg::CTxts& CCategoryPageEx::Txts() const
{
    // Returned by reference, so the texts are static and outlive every call; they carry the
    // prompts, the store's file name and its OptNmFl kind.
    static const CTxts t{"Enter job category:", "Job", "Edit Job Category:", "Job",
                         "Are you sure you want to remove the job category \"%1\"?", "CategoryEx.ctg",
                         OptNmFl::Ctg};
    return t;
}

void CCategoryPageEx::MkCtls()
{
    auto* lst = AdLst(kIdLst, QStringLiteral("Job Category"), 8, 8, 100, 170, false);
    auto* add = AdBtn(kIdAdd, QStringLiteral("A&dd"), 8, 182, 48, 14);
    auto* rmv = AdBtn(kIdRmv, QStringLiteral("&Remove"), 60, 182, 48, 14);
    AdLbl(1016, QStringLiteral("Double click and rename Job category title."), 8, 200, 200, 9);

    AdLbl(1023, QStringLiteral("Keywords to search"), 116, 6, 100, 9)->StFntBld(true);
    AdLn(116, 16, 156);
    AdLbl(1018, QStringLiteral("Must-have keywords"), 120, 20, 150, 9);
    m_pMst = AdCtl<CRchEdt>(kIdMst, 120, 30, 150, 52);
    AdLbl(1017, QStringLiteral("Nice-to have keywords:"), 120, 86, 150, 9);
    AdLbl(1019, QStringLiteral("Search for at least "), 120, 98, 64, 9);
    m_pMinCnt = AdCtl<QLineEdit>(kIdMinCnt, 184, 96, 24, 12);
    // At most nine digits and no sign, so SvCurRec's toInt cannot overflow: 999999999 is below the
    // int limit. An empty box reads back as 0.
    m_pMinCnt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_pMinCnt));
    AdLbl(1020, QStringLiteral("Keywords"), 212, 98, 40, 9);
    m_pNc = AdCtl<CRchEdt>(kIdNc, 120, 112, 150, 52);
    for (CRchEdt* b : {m_pMst, m_pNc}) {
        // Pasted text loses its formatting: the boxes hold keywords, one a line.
        b->setAcceptRichText(false);
        b->setLineWrapMode(QTextEdit::NoWrap);
    }

    AdLbl(1022, QStringLiteral("Action"), 116, 168, 60, 9)->StFntBld(true);
    AdLn(116, 178, 156);
    m_pIncAlt = AdChk(kIdIncAlt, 120, 184, 1024, QStringLiteral("Include alternate keywords in search"), 140);

    // Built for the page's handlers and stored values, but never shown.
    auto* ro = AdCtl<QLineEdit>(kIdRdOnly, 120, 200, 40, 12);
    ro->setReadOnly(true);
    ro->hide();
    auto* slAll = AdChk(kIdSlAll, 8, 0, 1015, QStringLiteral("Select All"), 40);
    m_pHlt = AdChk(kIdHlt, 160, 200, 0, QStringLiteral("Highlight &keywords"), 70);
    m_pClr = AdCtl<CClrPckBtn>(kIdClr, 230, 198, 30, 14);
    m_pQlfd = AdChk(kIdQlfd, 120, 200, 0, QStringLiteral("&Enter qualified job into"), 80);
    m_pCmb = AdCtl<CItmDtaCmbBx>(kIdCmb, 200, 184, 70, 12);
    auto* stngs = AdBtn(kIdStngs, QStringLiteral("&Settings"), 220, 200, 50, 14);
    stngs->setEnabled(false);
    // The select-all box, its label (1015), the highlight box, colour button, qualified-job box
    // and combo stay in place for the code that reads them, such as ShRec and SvCurRec for the
    // highlight pair.
    for (QWidget* w : std::initializer_list<QWidget*>{slAll, Ctl(1015), m_pHlt, m_pClr, m_pQlfd, m_pCmb, stngs}) w->hide();

    // Ties the list to its Add, Remove and select-all controls in the base class.
    BndLst(lst, true, add, rmv, slAll);
    connect(m_pIncAlt, &QCheckBox::clicked, this, [this](bool on) {
        // Only the page value changes here; it reaches the globals through StrRunVals.
        m_nIncAlt = on ? 1 : 0;
        MkMdfd();
    });
    connect(m_pQlfd, &QCheckBox::clicked, this, [this](bool on) {
        m_nQlfd = on ? 1 : 0;
        MkMdfd();
    });
    connect(m_pHlt, &QCheckBox::clicked, this, [this](bool on) {
        // The colour button follows the highlight box, as ShRec and ClrFlds also set it.
        m_pClr->setEnabled(on);
        MkMdfd();
    });
    connect(m_pClr, &QPushButton::clicked, this, [this] { MkMdfd(); });
    connect(m_pCmb, &QComboBox::currentIndexChanged, this, [this] { MkMdfd(); });
    TkFmt(*m_pMst);
}

void CCategoryPageEx::IntPg()
{
    m_nHltClr = GlblSt::JbHltClr;
    m_nHltFlg = GlblSt::JbHltFlg;
    m_nIncAlt = GlblSt::JbIncAltKwds;
    m_nQlfd = GlblSt::JbEntrQlfdJb;
    m_pIncAlt->setChecked(m_nIncAlt != 0);
    m_pQlfd->setChecked(m_nQlfd != 0);
    // FrstTm gets the key and three actions on the store: load, save (true only when SvCtgs
    // returns 1) and delete all.
    FrstTm(kCtgFrstTmKey, [this] { return m_Ctgs.LdCtgs(); }, [this] { return m_Ctgs.SvCtgs() == 1; },
           [this] { m_Ctgs.DelAllCtgs(); });
    // FrstTm may have saved or emptied the store, so it is loaded again before the rows are
    // filled.
    m_Ctgs.LdCtgs();
    // The base class reads the name and check state of row i through these two lambdas; a record
    // counts as checked only when Tckd is exactly 1.
    FllRws(
        [this](int i) {
            CtgExRec r;
            m_Ctgs.GtCtg(i, &r);
            return r.Nm;
        },
        [this](int i) {
            CtgExRec r;
            m_Ctgs.GtCtg(i, &r);
            return r.Tckd == 1;
        });
    UpdSlAll();
}

void CCategoryPageEx::AddRec()
{
    const CtgExRec r;
    m_Ctgs.AddCtg(&r);
}

void CCategoryPageEx::StRecTckd(int idx, bool on)
{
    CtgExRec r;
    // A failed read (anything but 1) leaves the store untouched.
    if (m_Ctgs.GtCtg(idx, &r) != 1) return;
    r.Tckd = on ? 1 : 0;
    m_Ctgs.StCtg(idx, &r);
}

void CCategoryPageEx::StrRunVals()
{
    GlblSt::JbHltClr = m_nHltClr;
    GlblSt::JbHltFlg = m_nHltFlg;
    GlblSt::JbIncAltKwds = m_nIncAlt;
    GlblSt::JbEntrQlfdJb = m_nQlfd;
}

void CCategoryPageEx::ShRec(int idx)
{
    CtgExRec r;
    if (m_Ctgs.GtCtg(idx, &r) != 1) return;
    // The stored keyword text is converted with kToPg before it goes into the box.
    m_pMst->setPlainText(CnvKwdTxt(r.MstKwds, kToPg));
    m_pNc->setPlainText(CnvKwdTxt(r.NcKwds, kToPg));
    m_pMinCnt->setText(QString::number(r.MinCnt));
    ApplyFmt(*m_pMst);
    ApplyFmt(*m_pNc);
    // The highlight box and colour come from the page values, not from the record, so every
    // category shows the same highlight.
    m_pHlt->setChecked(m_nHltFlg == 1);
    m_pClr->setEnabled(m_nHltFlg == 1);
    m_pClr->m_clrCur = static_cast<quint32>(m_nHltClr);
    m_pClr->update();
    Lst()->SelItm(idx);
    // StShwn records which index the boxes now hold; SvCurRec later writes back to that index.
    StShwn(idx);
}

void CCategoryPageEx::SvCurRec()
{
    const int idx = ShwnIdx();
    CtgExRec r;
    if (m_Ctgs.GtCtg(idx, &r) != 1) return;
    // The record is rebuilt from the list row and the boxes; a failed read of the shown index
    // saves nothing.
    r.Nm = RwNm(idx);
    r.Tckd = IsChkdRw(idx) ? 1 : 0;
    r.MstKwds = RecTxt(m_pMst);
    r.NcKwds = RecTxt(m_pNc);
    r.MinCnt = m_pMinCnt->text().trimmed().toInt();
    m_nHltClr = static_cast<int>(m_pClr->m_clrCur);
    m_nHltFlg = m_pHlt->isChecked() ? 1 : 0;
    // The page's highlight colour and flag are copied into every record, so all categories keep
    // the same pair.
    for (int i = 0; i < m_Ctgs.GtCtgCnt(); ++i) {
        CtgExRec o;
        if (m_Ctgs.GtCtg(i, &o) != 1) continue;
        o.HltClr = m_nHltClr;
        o.Hlt = m_nHltFlg;
        m_Ctgs.StCtg(i, &o);
    }
    r.HltClr = m_nHltClr;
    r.Hlt = m_nHltFlg;
    // The edited record is written with the same highlight values as the rest.
    m_Ctgs.StCtg(idx, &r);
}

void CCategoryPageEx::ClrFlds()
{
    m_pMst->clear();
    m_pNc->clear();
    m_pMinCnt->setText(QStringLiteral("0"));
    m_pHlt->setChecked(m_nHltFlg == 1);
    m_pClr->setEnabled(m_nHltFlg == 1);
    m_pClr->m_clrCur = static_cast<quint32>(m_nHltClr);
    m_pClr->update();
}

void CCategoryPageEx::EnblCtrls(bool on)
{
    // Only the must-have box, the hidden combo and Remove follow the flag.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pMst, m_pCmb, RmvBtn()}) w->setEnabled(on);
}

void CCategoryPageEx::OnEdtDn()
{
    Lst()->setFocus();
    // With no record shown there is nothing to save; otherwise the record is saved and shown
    // again, so the boxes hold the stored text and ApplyFmt runs over it.
    if (!IsShwn()) return;
    SvCurRec();
    ShRec(ShwnIdx());
}

void CCategoryPageEx::OnLstClk(int row, bool onChk)
{
    // Any click is refused while a keyword set was chosen.
    if (!TkSlFlg(&CSlyOptionsSheet::m_nKwdSelFlg, &CSlyOptionsSheet::m_nCtgSelFlg, row, onChk, true)) return;
    SlRec(row, onChk);
}

void CCategoryPageEx::OnSetActive()
{
    // IsMd gates the formatting refresh when the page comes back into view.
    if (!IsMd()) return;
    ApplyFmt(*m_pMst);
    ApplyFmt(*m_pNc);
}

CRchEdt* CCategoryPageEx::FcsdRchBx() const
{
    if (m_pMst && m_pMst->hasFocus()) return m_pMst;
    if (m_pNc && m_pNc->hasFocus()) return m_pNc;
    // Null when neither keyword box has the focus.
    return nullptr;
}

// The three boxes the user types into on this page.
QList<QWidget*> CCategoryPageEx::ChrWdgts() const { return {m_pMst, m_pNc, m_pMinCnt}; }
