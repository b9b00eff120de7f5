#pragma once
// The Destination Setup page (dialog 180, page 4 of the options sheet): the current
// destination (a destination product driver or "System Folders") and what each of the
// destination's own user fields receives on a transfer: one of five grid columns, or a default
// text. The mappings live in the destination's map file, kept by the business logic; the page
// loads them, refuses a grid column chosen twice and saves them. "Transfer Options..." opens
// the destination's own setup.
#include "COptPg.h"
#include "processing/CBusLgc.h"

#include <QTimer>

#include <array>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CDestinationSetup : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdTrnOpts = 1072,
        kIdLblDst = 1073,
        kIdPlcHldr = 1074,
        kIdLblDef = 1110,
        kIdRpt = 1111,
        kIdCmb = 10233,
        kIdTmr = 10244,
    };
    static constexpr int kItmBs = CDstLstBldr::kNoAct;
    static constexpr int kFldrIcn = 165;
    static constexpr int kTmrMs = 100;
    static constexpr int kClmnW = 200;
    static constexpr const char* kNtMpd = CBusLgc::kNtMpd;
    static constexpr const char* kDupMsg =
        "More than once the same fields are selected.  Please re-select each and every field only once.";
    // What a field can receive, in the order the editor offers them: text and mapping code
    // (the grid column it is filled from; 0 not mapped).
    struct CChc {
        const char* txt;
        int cd;
    };
    static constexpr std::array<CChc, 6> kChcs{{
        {CBusLgc::kNtMpd, 0},
        {"Recruitment Status", 9},
        {"Job Category", 20},
        {"Experience ( In Yrs )", 17},
        {"Resume Age", 18},
        {"Keywords", 21},
    }};
    // A default text is stored with this code.
    static constexpr int kDefTxtCd = -1;

    explicit CDestinationSetup(QWidget* prnt = nullptr);
    ~CDestinationSetup() override;

    void OnSetActive() override;
    bool OnApply() override;
    void OnCancel() override;

    void FllDstCmb();
    void LdDstFlds();
    void LdDstFldsCtrl();
    // 1 saved, -1 refused (a grid column chosen twice, a default text the map cannot keep),
    // 0 nothing done.
    int ChkFldDup();
    void OnRptItmClk();
    void OnDstAppSelChng();
    void OnTrnsfrOpts();

    // The choice of a text (exact), -1 for a default text.
    static int ChcOf(const QString& txt);

    QComboBox* Cmb() const { return m_pCmb; }
    QTreeWidget* Rpt() const { return m_pRpt; }
    QPushButton* TrnBtn() const { return m_pTrnBtn; }
    const QTimer& Tmr() const { return m_Tmr; }

protected:
    void OnInitDialog() override;

private:
    void DltAllRwsFrmGrd();
    void OnTmr();
    // The destination driver list; null when there is none.
    static const CDrvLst* DstLst();

    int m_nCurPrd = 0;
    int m_nChgd = 0;
    CDstFldMap m_Flds;
    QPushButton* m_pTrnBtn = nullptr;
    QTreeWidget* m_pRpt = nullptr;
    QComboBox* m_pCmb = nullptr;
    int m_nCurPrd2 = 0;
    // The destination option at opening: a product switch resets it, Cancel takes it back.
    int m_nCurDst = 0;
    QTimer m_Tmr;
};
