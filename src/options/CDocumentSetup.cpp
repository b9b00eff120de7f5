/*
 * Builds the document setup page and keeps it in step with the option accessors. LdSttngs reads
 * every stored option into the controls; EnblGrps turns control groups on and off from the save
 * mode, the Generate box and the chosen location; UpdExmpl shows a sample file name built from
 * prefix, format and suffix. Labels beside the boxes and radios act on them through OnLblClk.
 * OnApply checks the four free texts with ChkTxts and only then writes everything with SvSttngs,
 * while browsed folders and the chosen format are stored as soon as they are picked.
 */
#include "CDocumentSetup.h"

#include "CFlNmFmtCmbBx.h"
#include "OptRes.h"
#include "controls/CLblStatic.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/SttngsAcc.h"
#include "res/DlgIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Clickable label -> the box or radio it acts on.
constexpr std::array<std::pair<int, int>, 6> kLblToCtl{{
    {1052, CDocumentSetup::kIdPstNts},
    {1055, CDocumentSetup::kIdSvLnk},
    {1056, CDocumentSetup::kIdLnkExst},
    {1057, CDocumentSetup::kIdNoLnk},
    {1058, CDocumentSetup::kIdRtf},
    {1059, CDocumentSetup::kIdGnrt},
}};

// One attachment location: the ids of its radio, name box, read-only path box and browse button.
struct CLctn {
    int rdo, nme, pth, brws;
    const char* dflt;  // the folder shown while none is stored
};
constexpr std::array<CLctn, 2> kLctns{{
    {CDocumentSetup::kIdLctn1, CDocumentSetup::kIdLctn1Nme, CDocumentSetup::kIdLctn1Pth, CDocumentSetup::kIdLctn1Brws, "SavedResume1"},
    {CDocumentSetup::kIdLctn2, CDocumentSetup::kIdLctn2Nme, CDocumentSetup::kIdLctn2Pth, CDocumentSetup::kIdLctn2Brws, "SavedResume2"},
}};
}  // namespace

CDocumentSetup::CDocumentSetup(QWidget* prnt) : COptPg(DlgIds::IDD_DOCSTP, QStringLiteral("Document Setup"), prnt) {}

CDocumentSetup::~CDocumentSetup() = default;

QString CDocumentSetup::ExmplTxt() const { return m_pExmpl ? m_pExmpl->text() : QString(); }

void CDocumentSetup::OnInitDialog()
{
    AdCtl<QCheckBox>(kIdPstNts, 8, 12, 10, 10);
    AdLbl(1052, QStringLiteral("Paste Resume into Notes"), 20, 13, 200, 9, true);

    AdLbl(1053, QStringLiteral("Resume Saving Options"), 8, 28, 200, 9)->StFntBld(true);
    // The three save radios share one exclusive group, and each click goes to OnRdo.
    auto* sv = new QButtonGroup(this);
    const std::array<std::tuple<int, int, const char*>, 3> rdos{{{kIdSvLnk, 1055, "Save resume and link"},
                                                                  {kIdLnkExst, 1056, "Link to existing resume"},
                                                                  {kIdNoLnk, 1057, "Don't link Resume"}}};
    int y = 40;
    for (const auto& [id, lbl, txt] : rdos) {
        auto* r = AdCtl<QRadioButton>(id, 12, y, 10, 10);
        sv->addButton(r);
        connect(r, &QRadioButton::clicked, this, [this, id = id] { OnRdo(id); });
        AdLbl(lbl, QString::fromLatin1(txt), 24, y + 1, 200, 9, true);
        y += 12;
    }

    AdLbl(1054, QStringLiteral("Save resume"), 8, 78, 200, 9)->StFntBld(true);
    AdCtl<QCheckBox>(kIdRtf, 12, 90, 10, 10);
    AdLbl(1058, QStringLiteral("Convert all resumes into word documents ( RTF )"), 24, 91, 240, 9, true);
    // Generate is the only box here whose click re-runs EnblGrps, because the name fields follow
    // it.
    connect(AdCtl<QCheckBox>(kIdGnrt, 12, 102, 10, 10), &QCheckBox::clicked, this, [this] {
        StMdfd();
        EnblGrps();
    });
    AdLbl(1059, QStringLiteral("Generate new filename as shown below and save"), 24, 103, 240, 9, true);
    auto* prfx = AdCtl<QLineEdit>(kIdPrfx, 24, 116, 44, 12);
    m_pFrmt = AdCtl<CFlNmFmtCmbBx>(kIdFrmt, 72, 115, 140, 14);
    auto* sfx = AdCtl<QLineEdit>(kIdSfx, 216, 116, 44, 12);
    AdLbl(1060, QStringLiteral("Example :"), 24, 133, 40, 9);
    m_pExmpl = AdLbl(kIdExmpl, QString(), 66, 133, 200, 9);
    m_pExmpl->StTxtClr(kExmplClr);

    AdLbl(1062, QStringLiteral("Specify attachment location"), 8, 149, 200, 9)->StFntBld(true);
    auto* lc = new QButtonGroup(this);
    y = 162;
    for (std::size_t i = 0; i < kLctns.size(); ++i) {
        const CLctn& l = kLctns[i];
        auto* r = AdCtl<QRadioButton>(l.rdo, 12, y + 1, 10, 10);
        lc->addButton(r);
        connect(r, &QRadioButton::clicked, this, [this, id = l.rdo] { OnRdo(id); });
        AdCtl<QLineEdit>(l.nme, 24, y, 60, 12);
        AdCtl<QLineEdit>(l.pth, 88, y, 156, 12)->setReadOnly(true);
        auto* b = AdCtl<QPushButton>(l.brws, 248, y, 16, 12);
        b->setText(QStringLiteral("..."));
        b->setAutoDefault(false);
        // Browse buttons pass 1 or 2; OnBrws maps that back into kLctns.
        connect(b, &QPushButton::clicked, this, [this, n = int(i) + 1] { OnBrws(n); });
        y += 16;
    }

    prfx->setMaxLength(kMxAfx);
    sfx->setMaxLength(kMxAfx);
    // Settings are loaded before the format and text signals are connected, so filling the fields
    // does not mark the page modified.
    LdSttngs();
    connect(m_pFrmt, &QComboBox::currentIndexChanged, this, [this] {
        StMdfd();
        UpdExmpl();
    });
    for (QLineEdit* e : {prfx, sfx})
        connect(e, &QLineEdit::textChanged, this, [this] {
            StMdfd();
            UpdExmpl();
        });
}

void CDocumentSetup::LdSttngs()
{
    const auto chk = [this](int id, bool on) {
        if (auto* b = qobject_cast<QAbstractButton*>(Ctl(id))) b->setChecked(on);
    };
    const auto txt = [this](int id, const QString& t) {
        if (auto* e = qobject_cast<QLineEdit*>(Ctl(id))) e->setText(t);
    };
    chk(kIdPstNts, GtOptPstRsmToNts() == 1);
    const int sv = GtOptSvRsm();
    // Stored save mode 0 checks Save and link, 1 Link to existing, any other value Don't link.
    chk(sv == 0 ? kIdSvLnk : sv == 1 ? kIdLnkExst : kIdNoLnk, true);
    chk(kIdRtf, GtOptCnvrtToRtf() == 1);
    chk(kIdGnrt, GtOptGnrtNwFlNme() == 1);
    txt(kIdPrfx, GtOptPrfx());
    txt(kIdSfx, GtOptSfx());
    {
        // The format box is refilled with its signals blocked, so selecting the stored format
        // marks nothing.
        const QSignalBlocker blk(m_pFrmt);
        m_pFrmt->clear();
        m_pFrmt->AdFrmts();
        m_pFrmt->SlByDta(GtOptFrmtFlNme());
    }
    // Location 1 is chosen only for a stored 1; any other value chooses location 2.
    chk(GtOptSelLctn() == 1 ? kIdLctn1 : kIdLctn2, true);
    txt(kIdLctn1Nme, GtOptLctn1Nme());
    txt(kIdLctn2Nme, GtOptLctn2Nme());
    const std::array<QString, 2> pths{GtOptLctn1Pth().trimmed(), GtOptLctn2Pth().trimmed()};
    for (std::size_t i = 0; i < kLctns.size(); ++i)
        txt(kLctns[i].pth, pths[i].isEmpty() ? GtUtls()->GtWrkDir() + QString::fromLatin1(kLctns[i].dflt) : pths[i]);
    EnblGrps();
    UpdExmpl();
}

void CDocumentSetup::Enbl(std::span<const int> ids, bool on)
{
    for (const int id : ids)
        if (QWidget* w = Ctl(id)) w->setEnabled(on);
}

void CDocumentSetup::EnblGrps()
{
    // In any save mode but Save and link, group 0 is disabled and the Generate and location groups
    // are left as they were.
    if (!Chkd(kIdSvLnk)) {
        Enbl(kGrp0, false);
        return;
    }
    Enbl(kGrp0, true);
    // Inside group 0, group 1 follows the Generate box, and of the two location groups only the
    // one whose radio is chosen is enabled.
    Enbl(kGrp1, Chkd(kIdGnrt));
    Enbl(kGrpLctn1, Chkd(kIdLctn1));
    Enbl(kGrpLctn2, !Chkd(kIdLctn1));
}

void CDocumentSetup::OnRdo(int)
{
    StMdfd();
    EnblGrps();
}

void CDocumentSetup::UpdExmpl()
{
    if (!m_pFrmt || m_pFrmt->currentIndex() < 0) return;
    const int frmt = m_pFrmt->GtSelDta();
    QString ex;
    // The chosen format is applied to a fixed sample name, and the format is stored in the
    // settings at once, ahead of Apply.
    CFlNmFmtCmbBx::GtExmpl(frmt, QString::fromLatin1(kExmplFl), ex);
    StOptFrmtFlNme(frmt);
    const auto* prfx = qobject_cast<QLineEdit*>(Ctl(kIdPrfx));
    const auto* sfx = qobject_cast<QLineEdit*>(Ctl(kIdSfx));
    // The parts are joined with single spaces, so an empty prefix still leaves a leading space.
    m_pExmpl->setText(QStringLiteral("%1 %2 %3").arg(prfx ? prfx->text() : QString(), ex, sfx ? sfx->text() : QString()));
}

void CDocumentSetup::OnLblClk(int id)
{
    for (const auto& [lbl, ctl] : kLblToCtl) {
        if (lbl != id) continue;
        auto* b = qobject_cast<QAbstractButton*>(Ctl(ctl));
        if (!b) return;
        if (qobject_cast<QRadioButton*>(b)) {
            // A radio's label checks it and takes the same path as a click; a label never unchecks
            // a radio.
            b->setChecked(true);
            OnRdo(ctl);
        } else if (ctl == kIdPstNts) {
            // Paste into Notes toggles in any save mode.
            b->toggle();
            StMdfd();
        } else if (Chkd(kIdSvLnk)) {
            // The conversion and name boxes answer only while resumes are saved and linked.
            b->toggle();
            StMdfd();
            // Only Generate changes which fields are enabled.
            if (ctl == kIdGnrt) EnblGrps();
        }
        return;
    }
}

void CDocumentSetup::OnBrws(int lctn)
{
    // Only 1 and 2 are locations; any other value is ignored.
    if (lctn < 1 || lctn > int(kLctns.size())) return;
    const CLctn& l = kLctns[std::size_t(lctn - 1)];
    // The dialog starts from the stored path, not the shown text, which may be the working-folder
    // default.
    const QString old = lctn == 1 ? GtOptLctn1Pth() : GtOptLctn2Pth();
    QString pth;
    QString rslt = old;
    if (ShOptBrws(m_BrwsFn, this, QString::fromLatin1(kBrwsTtl), old, pth) == 1) {
        pth = pth.trimmed();
        if (!pth.isEmpty()) rslt = pth;
    }
    // Marked modified even when the dialog is cancelled or returns the same folder.
    StMdfd();
    if (rslt.isEmpty() || rslt == old) return;
    // A folder the settings cannot hold is refused with a warning, and neither the box nor the
    // setting changes.
    if (const QString why = OptFldrRfsl(rslt); !why.isEmpty()) {
        MsgBx(QMessageBox::Warning, why);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(Ctl(l.pth))) e->setText(rslt);
    // The new path is stored at once, ahead of Apply.
    if (lctn == 1)
        StOptLctn1Pth(rslt);
    else
        StOptLctn2Pth(rslt);
}

void CDocumentSetup::SvSttngs()
{
    const auto txt = [this](int id) {
        const auto* e = qobject_cast<const QLineEdit*>(Ctl(id));
        return e ? e->text() : QString();
    };
    StOptPstRsmToNts(Chkd(kIdPstNts));
    // Save mode is written as 0, 1 or 2, the values LdSttngs reads back.
    StOptSvRsm(Chkd(kIdSvLnk) ? 0 : Chkd(kIdLnkExst) ? 1 : 2);
    StOptCnvrtToRtf(Chkd(kIdRtf));
    StOptGnrtNwFlNme(Chkd(kIdGnrt));
    StOptPrfx(txt(kIdPrfx));
    StOptFrmtFlNme(m_pFrmt->GtSelDta());
    StOptSfx(txt(kIdSfx));
    StOptSelLctn(Chkd(kIdLctn1) ? 1 : 0);
    StOptLctn1Nme(txt(kIdLctn1Nme));
    StOptLctn2Nme(txt(kIdLctn2Nme));
    // A browsed folder was checked when it was chosen; the working folder shown while none is
    // stored may hold what the settings cannot, and then the stored (empty) path stays.
    if (const QString p = txt(kIdLctn1Pth); OptFldrRfsl(p).isEmpty()) StOptLctn1Pth(p);
    if (const QString p = txt(kIdLctn2Pth); OptFldrRfsl(p).isEmpty()) StOptLctn2Pth(p);
}

bool CDocumentSetup::ChkTxts()
{
    const std::array<std::pair<int, const char*>, 4> txts{
        {{kIdPrfx, "Prefix"}, {kIdSfx, "Suffix"}, {kIdLctn1Nme, "Location 1 name"}, {kIdLctn2Nme, "Location 2 name"}}};
    // Checked in this order; the first refused text gets a warning and the focus, and the rest are
    // not checked.
    for (const auto& [id, what] : txts) {
        auto* e = qobject_cast<QLineEdit*>(Ctl(id));
        if (!e) continue;
        if (const QString why = OptSttngRfsl(QString::fromLatin1(what), e->text()); !why.isEmpty()) {
            MsgBx(QMessageBox::Warning, why);
            e->setFocus();
            return false;
        }
    }
    return true;
}

bool CDocumentSetup::OnApply()
{
    // Nothing is written unless all four texts pass.
    if (!ChkTxts()) return false;
    SvSttngs();
    return true;
}
