#pragma once
// The floating tool window (dialog 102, class "TalentraToolDlgClass"): the program's visible
// face at start-up, without a system caption, painting its own caption strip, kept above
// other windows while TOOLBAR_ALWAYS_ON_FRONT says so. Closing it ends the program.
#include "core/CAboutDll.h"
#include "platform/WinMsg.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class CMainFrame;
class QLabel;
class QLineEdit;

class CTlDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFllW = 560;       // full layout (grab bar, keyword box)
    static constexpr int kFllH = 95;
    static constexpr int kCmpctDW = 175;    // the reduced layout is this much narrower
    static constexpr int kCmpctDH = 50;     // and lower
    static constexpr int kCptnH = 15;       // the strip that drags the window
    static constexpr const char* kPlcmntSctn = "TL_WINDOW_PLACEMENT";
    static constexpr const char* kPlcmntEntry = "ToolbarWindowPosition";

    explicit CTlDlg(QWidget* parent = nullptr);
    ~CTlDlg() override;

    // The dialog's initialisation: placement, running flag, layout, topmost.
    void Crt();
    // 1 while the full layout is shown (the value of TOOLBAR_IS_COMPACT).
    int GtLytFlg() const { return m_nLytFlg; }

    void StKwdTxt(const QString& text);
    QString GtKwdTxt() const;
    void StKwdFcs();
    // Topmost or not; position and size stay.
    void StTpMst(bool on);
    bool IsTpMst() const;

    // The main window, which the tool window reaches directly (set at start-up).
    void StMnFrm(CMainFrame* mn);

    // Shows a hidden main window (maximised when it had no saved placement) or hides it.
    void ShRHMnFrm();
    // The Grab gesture (Enter in the keyword box): the run goes to the main window. 1 handed
    // over, -1 refused.
    int OnGrb();
    // The About box of "about.dll".
    void ShAbtBx();
    // The close gesture (caption button, Alt+F4): stores the layout and the placement and
    // closes the main window, which ends the program.
    void OnTlCls();
    // WM_DESTROY: the running flag goes down.
    void OnDstry();

    void LdTlPlcmnt();
    void SvTlPlcmnt();

protected:
    bool event(QEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    LRESULT OnClsHdMsg(WPARAM wParam);

    CAboutDll m_abtDll;
    QPointer<CMainFrame> m_pMnFrm;
    int m_nLytFlg = 0;
    QLineEdit* m_pKwdEdt = nullptr;
    QLabel* m_pKwdLbl = nullptr;
    QPoint m_drgOff;
    bool m_bDrg = false;
    bool m_bPlnCls = false;
};
