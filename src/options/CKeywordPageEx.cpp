/*
 * Implements the alternate keywords page on CKwdLstPg, with records in m_Ents. Each row is an
 * existing keyword shown in the name label; its record holds the alternates in a plain text box
 * and a least count in a CCntSpn. Rows are never checked, and the Select All box and two labels
 * are built only for the list binding and stay hidden. ShRec fills the fields after ClrFlds resets
 * them, and SvCurRec writes back the name, alternates and count while leaving the record's other
 * fields as read.
 */
#include "CKeywordPageEx.h"

#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "res/DlgIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

namespace {
// The least count: its arrows start from 1 when the text was cleared and never go below 1.
class CCntSpn : public QSpinBox {
public:
    explicit CCntSpn(QWidget* prnt) : QSpinBox(prnt)
    {
        setRange(1, 999999);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    }
    std::function<void()> m_OnStp;

    // An empty text counts as 1: Up gives 2 and Down stays at 1 (max(1, 0)); from "5", Down gives
    // 4. The text is set explicitly, and m_OnStp then marks the page modified.
    void stepBy(int steps) override
    {
        const QString t = cleanText().trimmed();
        const int n = std::max(1, (t.isEmpty() ? 1 : t.toInt()) + steps);
        setValue(n);
        lineEdit()->setText(textFromValue(n));
        if (m_OnStp) m_OnStp();
    }

protected:
    // An empty text is allowed while typing; saving reads it as 1, and so does leaving it.
    QValidator::State validate(QString& input, int& pos) const override
    {
        return input.trimmed().isEmpty() ? QValidator::Intermediate : QSpinBox::validate(input, pos);
    }
    void fixup(QString& input) const override
    {
        if (input.trimmed().isEmpty()) input = QStringLiteral("1");
        else QSpinBox::fixup(input);
    }
    // Both arrows stay enabled at all times, so an empty text can still be stepped.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};
}  // namespace

CKeywordPageEx::CKeywordPageEx(QWidget* prnt)
    : CKwdLstPg(DlgIds::IDD_ALTKWDS, QStringLiteral("Alternate Keywords"), prnt)
{
}

CKeywordPageEx::~CKeywordPageEx() = default;

const CKwdLstPg::CTxts& CKeywordPageEx::Txts() const
{
    static const CTxts t{"Enter existing keyword", "Keyword", "Edit Existing Keyword:", "Keyword",
                         "Are you sure you want to remove the keyword \"%1\" and its alternate keywords?",
                         "QvKeywordEx.ctg", OptNmFl::KwdSt};
    return t;
}

void CKeywordPageEx::MkCtls()
{
    AdCtl<QGroupBox>(0, 114, 4, 160, 200)->setTitle(QStringLiteral("Alternate keyword"));
    auto* lst = AdLst(kIdLst, QStringLiteral("Existing keyword"), 8, 8, 100, 170, false);
    auto* add = AdBtn(kIdAdd, QStringLiteral("A&dd"), 8, 182, 48, 14);
    auto* rmv = AdBtn(kIdRmv, QStringLiteral("&Remove"), 60, 182, 48, 14);

    AdLbl(0, QStringLiteral("Search for atleast"), 120, 18, 62, 9);
    auto* spn = new CCntSpn(this);
    Plc(*spn, kIdMinCnt, 184, 16, 36, 12);
    spn->m_OnStp = [this] { MkMdfd(); };
    m_pMinCnt = spn;
    AdLbl(0, QStringLiteral("keywords."), 224, 18, 40, 9);
    m_pNm = AdCtl<CClrStatic>(kIdNm, 120, 34, 148, 10);
    m_pNm->setAlignment(Qt::AlignCenter);
    m_pAlts = AdCtl<QPlainTextEdit>(kIdAlts, 120, 46, 148, 152);
    m_pAlts->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Built for the list's binding, but never shown.
    auto* slAll = AdChk(kIdSlAll, 8, 0, 0, QString(), 0);
    slAll->setEnabled(false);
    slAll->hide();
    AdLbl(0, QStringLiteral("Select All"), 20, 0, 40, 9)->hide();
    AdLbl(0, QStringLiteral("any of the following keywords similar to:"), 120, 28, 148, 9)->hide();

    BndLst(lst, false, add, rmv, slAll);
}

void CKeywordPageEx::IntPg()
{
    SlAllBx()->setChecked(true);
    m_pNm->StTxtClr(kNmClr);
    m_pNm->StTxt(QString::fromLatin1(kNoNm));
    m_Ents.LdKwdSts();
    FllRws(
        [this](int i) {
            QvKwdExRec r;
            m_Ents.GtKwdSt(i, &r);
            return r.Nm;
        },
        [](int) { return false; });
}

void CKeywordPageEx::AddRec()
{
    const QvKwdExRec r;
    m_Ents.AddKwdSt(&r);
}

void CKeywordPageEx::ShRec(int idx)
{
    ClrFlds();
    QvKwdExRec r;
    if (m_Ents.GtKwdSt(idx, &r) == 1) {
        // The count box shows the record's least count; ClrFlds has just set it to 1.
        m_pMinCnt->setValue(r.MinCnt);
        m_pAlts->setPlainText(CnvKwdTxt(r.Kwds, kToPg));
        m_pNm->StTxt(r.Nm.isEmpty() ? RwNm(idx) : r.Nm);
        StShwn(idx);
    }
    Lst()->SelItm(ShwnIdx());
}

void CKeywordPageEx::SvCurRec()
{
    const int idx = ShwnIdx();
    QvKwdExRec r;
    if (m_Ents.GtKwdSt(idx, &r) != 1) return;
    // The flag and the colour stay as read.
    r.Nm = RwNm(idx);
    r.Kwds = RecTxt(m_pAlts);
    const QString cnt = m_pMinCnt->cleanText().trimmed();
    // A blank field gives 1, "0" or "-3" gives 1, and "7" gives 7.
    r.MinCnt = cnt.isEmpty() ? 1 : std::max(1, cnt.toInt());
    m_Ents.StKwdSt(idx, &r);
}

void CKeywordPageEx::ClrFlds()
{
    m_pMinCnt->setValue(1);
    m_pAlts->clear();
}

void CKeywordPageEx::EnblCtrls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAlts, m_pMinCnt, RmvBtn()}) w->setEnabled(on);
}

void CKeywordPageEx::AftAdd(const QString& nme)
{
    m_pNm->StTxt(nme);
    // The new keyword is also put into the alternates box as its first entry.
    m_pAlts->setPlainText(nme);
    m_pAlts->setFocus();
}

void CKeywordPageEx::AftRmv() { m_pNm->StTxt(QString::fromLatin1(kNoNm)); }

void CKeywordPageEx::AftRnm(const QString& nme)
{
    m_pNm->StTxt(nme);
    m_pAlts->setFocus();
}

QWidget* CKeywordPageEx::KwdEdt() const { return m_pAlts; }

// Both the alternates box and the count box are included.
QList<QWidget*> CKeywordPageEx::ChrWdgts() const { return {m_pAlts, m_pMinCnt}; }
