#pragma once
// The grab bar at the top of the tool window: the source box ("From:"), an arrow, the
// destination box ("To:"), the Grab button and a small logo. The boxes' menus choose the grab
// source and the destination; the bar turns each choice into the process-wide state and
// refuses destination changes while a run or a transfer is busy.
#include "CGrbBox.h"
#include "platform/WinMsg.h"
#include "processing/CDstLstBldr.h"
#include "processing/CSrcEnu.h"

#include <QPixmap>
#include <QPointer>
#include <QToolBar>

class CBusLgc;
class CDriver;
class CDrvLst;
class CEpnMnuMp;
class CArrwStc;
class CBmpStc;
class QToolButton;

// What the bar needs of the drivers, the business logic and the main window.
class CGrbBrHst {
public:
    virtual ~CGrbBrHst() = default;
    virtual CDrvLst* GtCapSrcLst() = 0;
    virtual CDrvLst* GtDstLst() = 0;
    virtual CDstOpts* GtDstOpts() = 0;
    virtual CEpnMnuMp* GtEpnMnuMp() = 0;
    // Selects destination n in the main window's destination combo.
    virtual void SlDstCmbItm(int n) = 0;
};

// The running program's drivers and business logic; the combo through the given window.
class CAppGrbBrHst : public CGrbBrHst {
public:
    void StMnFrm(QObject* mnFrm) { m_pMnFrm = mnFrm; }
    void StBusLgc(CBusLgc* bus) { m_pBus = bus; }
    CDrvLst* GtCapSrcLst() override;
    CDrvLst* GtDstLst() override;
    CDstOpts* GtDstOpts() override;
    CEpnMnuMp* GtEpnMnuMp() override;
    void SlDstCmbItm(int n) override;

private:
    QPointer<QObject> m_pMnFrm;
    CBusLgc* m_pBus = nullptr;
};

class CLocastraBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kBarId = 0xE800;
    static constexpr int kSrcBxId = 15000;
    static constexpr int kDstBxId = 15100;
    static constexpr int kArrwId = 15300;
    static constexpr int kGrbId = 32771;
    static constexpr int kLogoId = 133;
    static constexpr int kBxW = 250;       // an expanded box
    static constexpr int kBxCllpsW = 75;   // a collapsed box: caption and image only
    static constexpr int kBxH = 30;
    static constexpr int kArrwW = 28;
    static constexpr int kArrwH = 20;
    static constexpr int kLogoW = 16;
    static constexpr int kLogoH = 20;
    static constexpr int kGrbW = 57;       // the Grab button (a 49 x 23 image)
    static constexpr int kRdcdW = kLogoW + kBxW + kArrwW + kBxCllpsW + kGrbW;
    static constexpr int kFllW = kRdcdW + kBxW - kBxCllpsW;

    // Source ids.
    static constexpr int kSelTxt = CSrcEnu::kSelTxt;
    static constexpr int kSelAll = CSrcEnu::kSelAll;
    static constexpr int kSelFl = CSrcEnu::kSelFls;
    static constexpr int kSelFldr = CSrcEnu::kSelFldrs;
    static constexpr int kPpdFrst = CSrcEnu::kPpdFrst;
    static constexpr int kPpdLst = CSrcEnu::kPpdLst;
    static constexpr int kEpnLst = CSrcEnu::kEpnLst;
    static constexpr int kDstFrst = 15700;
    static constexpr int kDstLst = 15799;
    static constexpr const char* kLogoTp = "Norvane data capture productivity tools!";
    static constexpr const char* kHmPg = "https://www.norvane.com/";

    CLocastraBar(CGrbBrHst& hst, QWidget* parent);
    ~CLocastraBar() override;

    // Builds the boxes, the arrow, the Grab button and the logo, and the two menus.
    void CrtGrbBrCtrls();
    void BldSrcMnu();
    void RldDstLst();
    // Shows destination n; the destination it settled on (an action the listed driver offers,
    // a folder, 20 for the grid), -1 when nothing changed.
    int SlDst(int n);
    int GtSrcId() const { return m_nSrcId; }
    int GtDstIdx() const { return m_nDstIdx; }
    void StFllLyt(int on) { m_nFllLyt = on ? 1 : 0; }
    int GtFllLyt() const { return m_nFllLyt; }
    // After the tool window's compact toggle.
    void RlytGrbBr();
    void LytSrcExpnd();
    void LytDstExpnd();

    // The command override: true when the bar handled the command.
    bool OnCmd(int id);

    CGrbBox* SrcBx() const { return m_pSrcBx; }
    CGrbBox* DstBx() const { return m_pDstBx; }
    QToolButton* GrbBtn() const { return m_pGrbBtn; }
    CBmpStc* Logo() const { return m_pLogo; }
    // The tip text shown for a point of the bar ("" over nothing).
    QString TpTxtAt(const QPoint& pt) const;

    // The stand-in image of a resource id.
    static QPixmap RsImg(int id);

signals:
    // The Grab button was pressed (command 32771 for the tool window).
    void GrbClckd();

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void StSrc(int id, const QString& txt, const QPixmap& img);
    void ShDst(const QString& txt, const QPixmap& img);
    QPixmap DrvImg(const CDriver* drv) const;
    QString PpdTxt(const CDriver* drv) const;
    void OnMsMv(const QPoint& barPt);
    void OnLBtnDn(const QPoint& barPt, const QPoint& glbl);
    void Rfs();

    CGrbBrHst& m_hst;
    int m_nFllLyt = 0;
    CGrbBox* m_pSrcBx = nullptr;
    CGrbBox* m_pDstBx = nullptr;
    CArrwStc* m_pArrw = nullptr;
    QToolButton* m_pGrbBtn = nullptr;
    CBmpStc* m_pLogo = nullptr;
    int m_nSrcId = kSelTxt;
    int m_nDstIdx = 0;
    QPixmap m_dstDrvImg;
    QString m_sTpShwn;
};
