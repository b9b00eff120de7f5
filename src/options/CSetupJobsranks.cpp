/*
 * Builds the Setup Status / Job Categories page: two checkable lists, for recruitment statuses
 * above and job categories 100 units below, each with Add and Remove. A global choice can hide
 * either half; when the status half is hidden, the job controls take the status controls' places.
 * The lists are filled from CFtrMgr, and Remove asks CBusLgc whether a name is in use. OnApply
 * rebuilds both stores from the rows and saves them, reloading them if a save fails.
 */
#include "CSetupJobsranks.h"

#include "controls/CEdtLstCtrl.h"
#include "controls/CLblStatic.h"
#include "core/ExcGrd.h"
#include "core/GlblSt.h"
#include "OptRes.h"
#include "processing/CBusLgc.h"
#include "res/DlgIds.h"
#include "stores/CFtrMgr.h"
#include "stores/StrObjs.h"

#include <QFrame>
#include <QPushButton>

namespace {
// The frame lines of the two groups: id and template rectangle (status half; the job half
// lies kHlfDy lower).
struct CLn {
    int id;
    // The rectangle in template units.
    int x, y, w, h;
};
// Each job control lies 100 units below its status twin.
constexpr int kHlfDy = 100;
// The status half's frame lines; entry i pairs with kJbLns[i].
constexpr std::array<CLn, 5> kStsLns{{
    {1119, 6, 18, 4, 1},
    {1120, 6, 111, 267, 1},
    {1121, 272, 19, 1, 92},
    {1122, 6, 19, 1, 92},
    {1123, 112, 18, 160, 1},
}};
// Job line ids by the same index: 1118 with 1119, 1116 with 1120, and so on.
constexpr std::array<int, 5> kJbLns{1118, 1116, 1117, 1114, 1115};

// The names and flags of a list's rows; a name that occurs twice keeps its first place and
// the flag of its last row.
void RwsToLst(const CEdtLstCtrl& lst, QStringList& nms, QMap<QString, int>& flgs)
{
    // Rows A (checked), B, A (unchecked) give names [A, B] and flags A 0, B 0.
    for (int i = 0; i < lst.topLevelItemCount(); ++i) {
        const QString nme = lst.CllTxt(i, 0);
        if (!flgs.contains(nme)) nms.append(nme);
        flgs.insert(nme, COptPg::IsChkd(lst, i) ? 1 : 0);
    }
}
}  // namespace

// Each job control paired with the status control at the same place in the other half; the line
// pairs agree with kStsLns and kJbLns.
const std::array<std::pair<int, int>, 10> CSetupJobsranks::kJbToSts{{
    {kIdJbLbl, kIdStsLbl},
    {kIdJbTxt, kIdStsTxt},
    {kIdJbAdd, kIdStsAdd},
    {kIdJbRmv, kIdStsRmv},
    {kIdJbLst, kIdStsLst},
    {1114, 1122},
    {1115, 1123},
    {1116, 1120},
    {1117, 1121},
    {1118, 1119},
}};

CSetupJobsranks::CSetupJobsranks(QWidget* prnt)
    : COptPg(DlgIds::IDD_JBRNKS, QStringLiteral("Setup Status / Job Categories"), prnt)
{
}

CSetupJobsranks::~CSetupJobsranks() = default;


void CSetupJobsranks::OnInitDialog()
{
    for (std::size_t i = 0; i < kStsLns.size(); ++i) {
        const CLn& l = kStsLns[i];
        // Each line is made twice: once for status, and once for jobs shifted kHlfDy down.
        for (const auto& [id, dy] : {std::pair{l.id, 0}, std::pair{kJbLns[i], kHlfDy}}) {
            auto* f = AdCtl<QFrame>(id, l.x, l.y + dy, l.w, l.h);
            // A height of 1 gives a horizontal line; any other gives a vertical one.
            f->setFrameShape(l.h == 1 ? QFrame::HLine : QFrame::VLine);
            f->setFrameShadow(QFrame::Sunken);
        }
    }
    AdLbl(kIdStsLbl, QStringLiteral("Recruitment Status"), 12, 14, 96, 9)->StFntBld(true);
    AdLbl(kIdStsTxt, QStringLiteral("Add a recruitment status to categorize resumes"), 12, 26, 200, 9);
    m_pSts = AdLst(kIdStsLst, QStringLiteral("Recruitment status"), 12, 38, 196, 68, true);
    auto* b = AdCtl<QPushButton>(kIdStsAdd, 214, 38, 54, 14);
    b->setText(QStringLiteral("Add"));
    connect(b, &QPushButton::clicked, this, [this] { OnAdSts(); });
    b = AdCtl<QPushButton>(kIdStsRmv, 214, 56, 54, 14);
    b->setText(QStringLiteral("Remove"));
    connect(b, &QPushButton::clicked, this, [this] { OnRmvSts(); });

    AdLbl(kIdJbLbl, QStringLiteral("Job Categories"), 12, 14 + kHlfDy, 96, 9)->StFntBld(true);
    AdLbl(kIdJbTxt, QStringLiteral("Add job categories that you are recruiting for"), 12, 26 + kHlfDy, 200, 9);
    m_pJb = AdLst(kIdJbLst, QStringLiteral("Job categories"), 12, 38 + kHlfDy, 196, 68, true);
    b = AdCtl<QPushButton>(kIdJbAdd, 214, 38 + kHlfDy, 54, 14);
    b->setText(QStringLiteral("Add"));
    connect(b, &QPushButton::clicked, this, [this] { OnAdJb(); });
    b = AdCtl<QPushButton>(kIdJbRmv, 214, 56 + kHlfDy, 54, 14);
    b->setText(QStringLiteral("Remove"));
    connect(b, &QPushButton::clicked, this, [this] { OnRmvJb(); });

    // Runs after every control exists, since hiding and moving find them through Ctl.
    ShCntsBsdOnSel();
    LdLsts();
    // 2 updates both Remove buttons.
    UpdRmvBtns(2);
}

void CSetupJobsranks::ShCntsBsdOnSel()
{
    RunGrdVoid("ShCntsBsdOnSel", [&] {
        // 0 shows only statuses; 1 shows only jobs, moved up; any other value shows both.
        switch (GlblSt::OptShwChc.load()) {
        case 0: HdJbCatCtrl(); break;
        case 1: HdRecrStCtrl(); break;
        default: break;
        }
    });
}

void CSetupJobsranks::HdJbCatCtrl()
{
    RunGrdVoid("HdJbCatCtrl", [&] {
        for (const auto& [jb, sts] : kJbToSts)
            if (QWidget* w = Ctl(jb)) w->hide();
    });
}

void CSetupJobsranks::HdRecrStCtrl()
{
    RunGrdVoid("HdRecrStCtrl", [&] {
        for (const auto& [jb, sts] : kJbToSts)
            if (QWidget* w = Ctl(sts)) w->hide();
        // The job controls take the hidden status controls' rectangles, so the job block fills the
        // top half.
        MvJbCatBlk();
    });
}

void CSetupJobsranks::MvJbCatBlk()
{
    RunGrdVoid("MvJbCatBlk", [&] {
        for (const auto& [jb, sts] : kJbToSts) {
            QWidget* j = Ctl(jb);
            const QWidget* s = Ctl(sts);
            // A hidden widget keeps its geometry, so the status rectangles can still be copied.
            if (j && s) j->setGeometry(s->geometry());
        }
    });
}

void CSetupJobsranks::LdLsts()
{
    CFtrMgr* ftr = GtFtrMgrPtr();
    ftr->LdRcrtSts();
    ftr->LdJbCtgs();
    const auto fll = [](CEdtLstCtrl& lst, const QStringList& nms, const QMap<QString, int>& flgs) {
        // Filling with signals held back keeps row adds from raising itemChanged.
        const QSignalBlocker blk(&lst);
        for (const QString& nme : nms) {
            // A name with no flag, or blank once trimmed, is skipped; the row holds the trimmed
            // name and is checked only for flag 1.
            if (!flgs.contains(nme)) continue;
            const QString t = nme.trimmed();
            if (!t.isEmpty()) AdChkRw(lst, t, flgs.value(nme) == 1);
        }
    };
    fll(*m_pSts, ftr->GtRcrtStsNms(), ftr->GtRcrtStsMp());
    fll(*m_pJb, ftr->GtJbCtgNms(), ftr->GtJbCtgMp());
}

void CSetupJobsranks::OnSetActive() { UpdRmvBtns(2); }

void CSetupJobsranks::UpdRmvBtns(int which)
{
    // which: 0 status only, 1 job only, 2 both; Remove is enabled only while its list has rows.
    if (which != 1)
        if (QWidget* b = Ctl(kIdStsRmv)) b->setEnabled(m_pSts->topLevelItemCount() > 0);
    if (which != 0)
        if (QWidget* b = Ctl(kIdJbRmv)) b->setEnabled(m_pJb->topLevelItemCount() > 0);
}

void CSetupJobsranks::OnAdSts() { OnAd(false); }
void CSetupJobsranks::OnAdJb() { OnAd(true); }
void CSetupJobsranks::OnRmvSts() { OnRmv(false); }
void CSetupJobsranks::OnRmvJb() { OnRmv(true); }

void CSetupJobsranks::OnAd(bool jb)
{
    CEdtLstCtrl& lst = jb ? *m_pJb : *m_pSts;
    QString nme;
    // When the dialog returns false nothing is added; a new name comes in checked.
    if (!RunNmDlg(jb ? QStringLiteral("Enter a job category") : QStringLiteral("Enter Recruitment Status"),
                  jb ? QStringLiteral("Jobs category") : QStringLiteral("Recruitment Status"), OptNmFl::NmFlg, lst, nme))
        return;
    AdChkRw(lst, nme, true);
    UpdRmvBtns(jb ? 1 : 0);
}

void CSetupJobsranks::OnRmv(bool jb)
{
    CEdtLstCtrl& lst = jb ? *m_pJb : *m_pSts;
    const QList<int> rws = SelRws(lst);
    // Every selected name is checked before any goes, so a refusal removes nothing.
    const CBusLgc* bus = Bus();
    for (const int rw : rws) {
        const QString nme = lst.CllTxt(rw, 0);
        // With no bus every name counts as unused; a non-zero answer stops at the first name in
        // use.
        const int usd = bus ? (jb ? bus->IsJbCtgUsd(nme) : bus->IsRcrtStsUsd(nme)) : 0;
        if (usd == 0) continue;
        MsgBx(QMessageBox::Warning,
              (jb ? QStringLiteral("Job Category \"%1\" is already assigned to few resume(s), please change the status of "
                                   "those resume(s) and try again.")
                  : QStringLiteral("Recruitment status \"%1\" is already assigned to few resume(s), please change the "
                                   "status of those resume(s) and try again."))
                  .arg(nme));
        return;
    }
    // Reached only when no selected name is in use.
    DelRws(lst, rws);
    UpdRmvBtns(jb ? 1 : 0);
    lst.setFocus();
}

bool CSetupJobsranks::OnApply()
{
    CFtrMgr* ftr = GtFtrMgrPtr();
    QStringList jbs;
    QStringList sts;
    QMap<QString, int> jbFlgs;
    QMap<QString, int> stsFlgs;
    RwsToLst(*m_pJb, jbs, jbFlgs);
    RwsToLst(*m_pSts, sts, stsFlgs);
    // Both stores are emptied, then refilled in row order with the flags RwsToLst gathered.
    ftr->RstJbCtgs();
    ftr->RstRcrtSts();
    for (const QString& n : jbs) ftr->AdJbCtg(n, jbFlgs.value(n));
    for (const QString& n : sts) ftr->AdRcrtSts(n, stsFlgs.value(n));
    // Both saves run even when the first fails, since each result is taken before the test; 1
    // means success.
    const bool jbOk = ftr->SvJbCtgs() == 1;
    const bool stsOk = ftr->SvRcrtSts() == 1;
    if (!jbOk || !stsOk) {
        // The lists in memory go back to what the files hold.
        ftr->LdJbCtgs();
        ftr->LdRcrtSts();
        // The job file is named whenever its save failed, even when both failed; otherwise the
        // status file is named.
        MsgBx(QMessageBox::Critical, OptSvFldMsg(QString::fromLatin1(!jbOk ? "myjobs.ctg" : "myranks.ctg")));
        return false;
    }
    // The maps are cleared only after both saves succeed.
    ftr->ClrJbCtgMp();
    ftr->ClrRcrtStsMp();
    return true;
}
