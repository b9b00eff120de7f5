#pragma once
// "Talentra Transfer": the small modeless window that follows a transfer to a destination
// during a run: the program's icon, a progress bar, the destination's icon, a status line,
// "Always on top" and Abort. The application object makes it hidden at start-up and deletes
// it at shut-down; the business logic shows, updates and hides it through the transfer's
// window interface. It shows only while a run is open, has no close button and ignores Esc:
// Abort is the one way to stop a transfer from it.
#include <QDialog>
#include <QImage>
#include <QPointer>

class CBusLgc;
class CLblStatic;
class CQueueMgr;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class CTrnStsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTtl = "Talentra Transfer";
    // Controls of the dialog template.
    enum : int {
        kIdAbrt = 1,
        kIdCncl = 2,
        kIdPrgIcn = 1082,
        kIdDstIcn = 1083,
        kIdPrgs = 1084,
        kIdSts = 1085,
        kIdTpLbl = 1086,
        kIdTpChk = 1087,
    };
    static constexpr int kAbrtIcn = 290;

    explicit CTrnStsDlg(QWidget* owner = nullptr);
    ~CTrnStsDlg() override;

    // What Abort stops besides the transfer; either may be null.
    void StQueMgr(CQueueMgr* mgr) { m_pQueMgr = mgr; }
    void StBusLgc(CBusLgc* bus) { m_pBus = bus; }

    void StStsTxt(const QString& txt);
    void StPrgsRng(int lo, int hi);
    void StpPrgs();
    void StPrgsPos(int pos);
    void StDstIcn(const QImage& icn);
    void RstPrgs();
    // "Always on top" from the setting onto the box and the window.
    void LdTpSt();
    // The box's state onto the window and into the setting.
    void AplyTpSt();
    void OnAbrt();

    QString GtStsTxt() const;
    int GtPrgsPos() const;
    QCheckBox* GtTpChk() const { return m_pTpChk; }
    CLblStatic* GtTpLbl() const { return m_pTpLbl; }
    QPushButton* GtAbrtBtn() const { return m_pAbrtBtn; }
    bool IsTpMst() const;

    // Shown only while a run is open; outside one it stays hidden.
    void setVisible(bool visible) override;

public slots:
    // Esc and a close from the window manager change nothing.
    void reject() override {}

protected:
    bool event(QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    void ApplyTp(bool on);

    // Members in the template's order of use.
    QCheckBox* m_pTpChk = nullptr;
    CLblStatic* m_pTpLbl = nullptr;
    QPushButton* m_pAbrtBtn = nullptr;
    CLblStatic* m_pStsLbl = nullptr;
    QLabel* m_pPrgIcn = nullptr;
    QLabel* m_pDstIcn = nullptr;
    QProgressBar* m_pPrgs = nullptr;
    CQueueMgr* m_pQueMgr = nullptr;
    CBusLgc* m_pBus = nullptr;
};

// Serves the window events waiting now, so Abort and the other commands work inside a long
// transfer loop; then the window, when given, takes the keyboard focus. Re-entry is intended.
void PkPmpMsg(QWidget* w);
