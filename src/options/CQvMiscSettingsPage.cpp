/*
 * Builds the Miscellaneous page, loads its values through the settings accessors and writes them
 * back on Apply. The file-kind boxes guard that at least one stays checked. The date filter has
 * four modes and a radio for each. SwMd keeps a single radio checked and enables only that mode's
 * inputs. VldtDtFltr checks the months, days and date range whenever the mode changes and before
 * the page is left. OnApply stores the switches and kinds first, then runs the same checks without
 * moving focus. Four hidden values are read in LdSttngs and written back unchanged.
 */
#include "CQvMiscSettingsPage.h"

#include "COptWnds.h"
#include "controls/CLblStatic.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"
#include "stores/CFtrMgr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {
// Label id -> the box or radio it acts on.
constexpr std::array<std::pair<int, int>, 11> kLblToBox{{
    {1025, CQvMiscSettingsPage::kIdNoSplsh},
    {1026, CQvMiscSettingsPage::kIdShwRjct},
    {1028, CQvMiscSettingsPage::kIdVldtn},
    {1035, CQvMiscSettingsPage::kIdAutoSrc},
    {1052, CQvMiscSettingsPage::kIdDntWrn},
    {1030, CQvMiscSettingsPage::kIdCpy},
    {1031, CQvMiscSettingsPage::kIdMv},
    {1037, CQvMiscSettingsPage::kIdDoc},
    {1038, CQvMiscSettingsPage::kIdRtf},
    {1039, CQvMiscSettingsPage::kIdTxt},
    {1041, CQvMiscSettingsPage::kIdHtm},
}};
// Label id -> date mode.
constexpr std::array<std::pair<int, int>, 7> kLblToMd{{{1044, 0}, {1045, 1}, {1046, 1}, {1047, 2}, {1048, 2}, {1049, 3}, {1050, 3}}};
// Kept in the order of kKnds, so box i stands for kind kKnds[i]: Doc 2, RTF 4, Text 16, HTML 32.
constexpr std::array<int, 4> kKndBoxes{CQvMiscSettingsPage::kIdDoc, CQvMiscSettingsPage::kIdRtf,
                                       CQvMiscSettingsPage::kIdTxt, CQvMiscSettingsPage::kIdHtm};

QString DtFmt() { return QString::fromLatin1(CFtrMgr::kFltrDtFmt); }

// A whole number from 1 to mx in a text that is not empty.
bool InRng(const QString& txt, int mx)
{
    // An empty or blank text fails before it is parsed; with mx 12, "0" and "13" both fail.
    if (txt.trimmed().isEmpty()) return false;
    const int v = CUtls::GtIntVal(txt);
    return v >= 1 && v <= mx;
}
}  // namespace

CQvMiscSettingsPage::CQvMiscSettingsPage(QWidget* prnt) : COptPg(DlgIds::IDD_MISC, QStringLiteral("Miscellaneous"), prnt) {}

CQvMiscSettingsPage::~CQvMiscSettingsPage() = default;

QCheckBox* CQvMiscSettingsPage::Box(int id) const { return qobject_cast<QCheckBox*>(Ctl(id)); }


void CQvMiscSettingsPage::OnInitDialog()
{
    const std::array<CSw, 5> sws{{
        {kIdNoSplsh, 1025, "Do not show splash screen at startup"},
        {kIdShwRjct, 1026, "Show \"Never Show\" status  resumes while shortlisting"},
        {kIdVldtn, 1028, "Turn On \"Resume Validator\""},
        {kIdAutoSrc, 1035, "Auto select \"Source Option\""},
        {kIdDntWrn, 1052, "Don't warn before \"Delete / Reject / Never Show\""},
    }};
    // Switch rows run 12 units apart from y 14: 14, 26, 38, 50, 62.
    int y = 14;
    for (const CSw& s : sws) {
        AdCtl<QCheckBox>(s.box, 8, y, 10, 10);
        AdLbl(s.lbl, QString::fromLatin1(s.txt), 20, y + 1, 250, 9, true);
        y += 12;
    }

    AdLbl(0, QStringLiteral("While transferring resumes to folders:"), 8, 76, 200, 9);
    auto* trn = new QButtonGroup(this);
    trn->addButton(AdCtl<QRadioButton>(kIdCpy, 12, 88, 10, 10));
    AdLbl(1030, QStringLiteral("Copy Resumes"), 24, 89, 60, 9, true);
    trn->addButton(AdCtl<QRadioButton>(kIdMv, 90, 88, 10, 10));
    AdLbl(1031, QStringLiteral("Move Resumes"), 102, 89, 60, 9, true);

    AdLbl(0, QStringLiteral("Select the file formats to search"), 8, 102, 200, 9);
    const std::array<std::pair<int, const char*>, 4> knds{
        {{1037, "Doc Files"}, {1038, "RTF Files"}, {1039, "Text Files"}, {1041, "HTML Files"}}};
    for (std::size_t i = 0; i < knds.size(); ++i) {
        // Boxes sit at x 12, 76, 140 and 204, each label 12 units to the right.
        const int x = 12 + static_cast<int>(i) * 64;
        auto* b = AdCtl<QCheckBox>(kKndBoxes[i], x, 114, 10, 10);
        AdLbl(knds[i].first, QString::fromLatin1(knds[i].second), x + 12, 115, 50, 9, true);
        // clicked, so ChkFlTyp runs on user clicks and not on the setChecked calls in LdSttngs.
        connect(b, &QCheckBox::clicked, this, [this] { ChkFlTyp(); });
    }

    AdLbl(0, QStringLiteral("Select the date range criteria"), 8, 130, 200, 9);
    auto* dts = new QButtonGroup(this);
    for (int md = 0; md < 4; ++md) {
        // Radio ids run from kIdAll to kIdAll + 3 (1107 to 1110), rows 14 units apart from y 142.
        m_Md[static_cast<std::size_t>(md)] = AdCtl<QRadioButton>(kIdAll + md, 12, 142 + md * 14, 10, 10);
        dts->addButton(m_Md[static_cast<std::size_t>(md)]);
        connect(m_Md[static_cast<std::size_t>(md)], &QRadioButton::clicked, this, [this, md] { OnDtMd(md); });
    }
    AdLbl(1044, QStringLiteral("All Files"), 24, 143, 60, 9, true);
    AdLbl(1045, QStringLiteral("During the Last"), 24, 157, 56, 9, true);
    m_pMnths = AdCtl<QLineEdit>(kIdMnthsEdt, 82, 155, 20, 12);
    AdLbl(1046, QStringLiteral("Month(s)"), 106, 157, 40, 9, true);
    AdLbl(1047, QStringLiteral("During the Last"), 24, 171, 56, 9, true);
    m_pDys = AdCtl<QLineEdit>(kIdDysEdt, 82, 169, 20, 12);
    AdLbl(1048, QStringLiteral("Day(s)"), 106, 171, 40, 9, true);
    AdLbl(1049, QStringLiteral("Between"), 24, 185, 40, 9, true);
    m_pFrm = AdCtl<QDateEdit>(kIdFrm, 66, 183, 70, 12);
    AdLbl(1050, QStringLiteral("and"), 140, 185, 16, 9, true);
    m_pTo = AdCtl<QDateEdit>(kIdTo, 158, 183, 70, 12);
    for (QDateEdit* d : {m_pFrm, m_pTo}) {
        // The stored texts keep one form whatever the locale; the picker shows that form.
        d->setDisplayFormat(DtFmt());
        d->setCalendarPopup(true);
    }
    // Only digits get in, and at most 2 for months and 3 for days; "0" or "99" can still be typed,
    // and ChkNmbr checks the range.
    auto* dgts = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_pMnths->setValidator(dgts);
    m_pDys->setValidator(dgts);
    m_pMnths->setMaxLength(2);
    m_pDys->setMaxLength(3);

    // Loading needs every control to exist, so it comes after the layout.
    LdSttngs();

    const bool auto1 = Wnds() && Wnds()->IsAutoSrcAvl();
    if (!auto1) {
        // Without X11 the window in front cannot be followed: the stored value stays as it is.
        for (const int id : {int(kIdAutoSrc), 1035}) {
            QWidget* w = Ctl(id);
            w->setEnabled(false);
            w->setToolTip(QString::fromLatin1(kNoAutoSrcTip));
        }
    }
}

void CQvMiscSettingsPage::LdSttngs()
{
    // Any non-zero stored value checks the box.
    Box(kIdNoSplsh)->setChecked(GtShwSplshScrn() != 0);
    Box(kIdShwRjct)->setChecked(GtShwRjctRprt() != 0);
    Box(kIdVldtn)->setChecked(GtDoVldtn() != 0);
    Box(kIdAutoSrc)->setChecked(GtAutoSrcSel() != 0);
    Box(kIdDntWrn)->setChecked(GtDntShwInFtr() != 0);
    // These four have no control; they are held only so OnApply can write them back.
    m_nShwErr = GtShwErrRprt();
    m_nSlyFrmt = GtShwSlyFrmt();
    m_nNtvFrmt = GtNtvFrmtOpt();
    m_nGrdBfr = GtShwGrdBfrTrnsfr(1);
    // Non-zero means move, so exactly one transfer radio ends up checked.
    const bool mv = GtTrnsfrFldrOpt() != 0;
    qobject_cast<QRadioButton*>(Ctl(kIdMv))->setChecked(mv);
    qobject_cast<QRadioButton*>(Ctl(kIdCpy))->setChecked(!mv);

    QList<int> knds;
    GtChkFlTypArr(knds);
    // A box is checked when its kind is listed; a stored {2, 8, 32} checks Doc and HTML.
    for (std::size_t i = 0; i < kKnds.size(); ++i) Box(kKndBoxes[i])->setChecked(knds.contains(kKnds[i]));

    QList<int> crtr;
    GtDtFltrCrtr(crtr);
    m_pMnths->setText(GtEdtPrvMnths());
    m_pDys->setText(GtEdtPrvDys());
    const QDate tdy = QDate::currentDate();
    // A stamp that is empty or does not parse in the fixed format shows today.
    const QDate frm = QDate::fromString(GtFrmDtStmp().trimmed(), DtFmt());
    const QDate to = QDate::fromString(GtToDtStmp().trimmed(), DtFmt());
    m_pFrm->setDate(frm.isValid() ? frm : tdy);
    m_pTo->setDate(to.isValid() ? to : tdy);
    // The first criterion is the mode; an empty list gives 0, All Files.
    SwMd(crtr.value(0, 0));
}

int CQvMiscSettingsPage::GtDtMd() const
{
    for (int md = 0; md < 4; ++md)
        if (m_Md[static_cast<std::size_t>(md)]->isChecked()) return md;
    // No radio checked counts as All Files.
    return 0;
}

void CQvMiscSettingsPage::SwMd(int md)
{
    // Any value outside 0 to 3 falls back to All Files.
    if (md < 0 || md > 3) md = 0;
    for (int i = 0; i < 4; ++i) m_Md[static_cast<std::size_t>(i)]->setChecked(i == md);
    m_pMnths->setEnabled(md == 1);
    m_pDys->setEnabled(md == 2);
    m_pFrm->setEnabled(md == 3);
    m_pTo->setEnabled(md == 3);
}

void CQvMiscSettingsPage::OnDtMd(int md)
{
    SwMd(md);
    // Each mode change is checked at once: choosing mode 1 with an empty months edit shows the
    // message and puts 12 in it.
    VldtDtFltr();
}

void CQvMiscSettingsPage::OnLblClk(int id)
{
    // Date labels act as their mode's radio; both "During the Last" and "Month(s)" of row 1 choose
    // mode 1.
    for (const auto& [lbl, md] : kLblToMd)
        if (lbl == id) return OnDtMd(md);
    for (const auto& [lbl, box] : kLblToBox) {
        if (lbl != id) continue;
        auto* b = qobject_cast<QAbstractButton*>(Ctl(box));
        // A greyed target, such as the auto-source box without X11, ignores its label.
        if (!b || !b->isEnabled()) return;
        // A radio's label only checks it, while a box's label flips it; toggle() does not emit
        // clicked, so the kind check is called by hand.
        if (qobject_cast<QRadioButton*>(b)) b->setChecked(true);
        else b->toggle();
        if (std::find(kKndBoxes.begin(), kKndBoxes.end(), box) != kKndBoxes.end()) ChkFlTyp();
        return;
    }
}

void CQvMiscSettingsPage::ChkFlTyp()
{
    // One checked kind is enough; otherwise the message shows and Doc is checked again.
    for (const int id : kKndBoxes)
        if (Chkd(id)) return;
    MsgBx(QMessageBox::Critical, QString::fromLatin1(kKndMsg));
    Box(kIdDoc)->setChecked(true);
}

bool CQvMiscSettingsPage::RngVld() const
{
    // Whole days: a range that ends today passes.
    const QDate tdy = QDate::currentDate();
    const QDate frm = m_pFrm->date();
    const QDate to = m_pTo->date();
    // With today as the end, a range from two days back passes; a start of tomorrow, or a start
    // after the end, fails.
    return frm <= tdy && to <= tdy && frm <= to;
}

bool CQvMiscSettingsPage::ChkNmbr(QLineEdit& e, int mx, int ownMd, const char* msg, void (*st)(QString), bool sw)
{
    // A valid text is stored even when its mode is not chosen.
    if (InRng(e.text(), mx)) {
        st(e.text());
        return true;
    }
    // Only the chosen mode's input is checked: the others are not in force, and a new user's
    // empty fields must not turn the filter to a mode nobody chose.
    if (GtDtMd() != ownMd) return true;
    MsgBx(QMessageBox::Critical, QString::fromLatin1(msg));
    if (sw) SwMd(ownMd);
    // The edit is reset to the maximum, for example "12" for months.
    e.setText(QString::number(mx));
    if (sw) e.setFocus();
    return false;
}

void CQvMiscSettingsPage::StDtStmps()
{
    StFrmDtStmp(m_pFrm->date().toString(DtFmt()));
    StToDtStmp(m_pTo->date().toString(DtFmt()));
}

// Months are checked first, then days; once both pass, the date stamps are stored even if the
// range then fails.
int CQvMiscSettingsPage::VldtDtFltr()
{
    if (!ChkNmbr(*m_pMnths, 12, 1, kMnthsMsg, &StEdtPrvMnths, true)) return 0;
    if (!ChkNmbr(*m_pDys, 31, 2, kDysMsg, &StEdtPrvDys, true)) return 0;
    StDtStmps();
    // Modes 0 to 2 pass without the range check.
    if (GtDtMd() != 3 || RngVld()) return 1;
    MsgBx(QMessageBox::Critical, QString::fromLatin1(kDtMsg));
    const QDate tdy = QDate::currentDate();
    // Both dates go to today, a range that passes.
    m_pFrm->setDate(tdy);
    m_pTo->setDate(tdy);
    SwMd(3);
    m_pFrm->setFocus();
    return 2;
}

// Leaving is refused for 0 and 2 alike.
bool CQvMiscSettingsPage::OnKillActive() { return VldtDtFltr() == 1; }

bool CQvMiscSettingsPage::OnApply()
{
    StShwSplshScrn(Chkd(kIdNoSplsh));
    StShwErrRprt(m_nShwErr);
    StShwRjctRprt(Chkd(kIdShwRjct));
    StDoVldtn(Chkd(kIdVldtn));
    StShwSlyFrmt(m_nSlyFrmt);
    StNtvFrmtOpt(m_nNtvFrmt);
    StAutoSrcSel(Chkd(kIdAutoSrc));
    StShwGrdBfrTrnsfr(m_nGrdBfr);
    StDntShwInFtr(Chkd(kIdDntWrn));
    // Copy is stored as 0 and move as 1, the reverse of the reading in LdSttngs.
    StTrnsfrFldrOpt(Chkd(kIdCpy) ? 0 : 1);

    // The four kinds of the page, and PDF and grabbed text as they were.
    QList<int> old;
    GtChkFlTypArr(old);
    QList<int> knds;
    // Codes keep this order; 8 and 128 come from the old list. With old {8, 128} and Doc and Text
    // checked, the new list is {2, 8, 16, 128}.
    for (const int k : {2, 4, 8, 16, 32, 128}) {
        const auto at = std::find(kKnds.begin(), kKnds.end(), k);
        const bool on = at != kKnds.end() ? Chkd(kKndBoxes[static_cast<std::size_t>(at - kKnds.begin())]) == 1
                                          : old.contains(k);
        if (on) knds.append(k);
    }
    StChkFlTypArr(knds);
    const int md = GtDtMd();
    // The mode is stored as a one-item criteria list, which LdSttngs reads back as its first item.
    StDtFltrCrtr({md});

    // The switches and filters above stay stored even when what follows refuses.
    if (!ChkNmbr(*m_pMnths, 12, 1, kMnthsMsg, &StEdtPrvMnths, false)) return false;
    if (!ChkNmbr(*m_pDys, 31, 2, kDysMsg, &StEdtPrvDys, false)) return false;
    StDtStmps();
    // When the range fails, its stamps have already been stored by StDtStmps.
    if (md == 3 && !RngVld()) {
        MsgBx(QMessageBox::Critical, QString::fromLatin1(kDtMsg));
        return false;
    }
    return true;
}
