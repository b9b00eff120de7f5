#pragma once
// The main window: created hidden at start-up with its placement restored from the profile,
// its client area split into the grid view (upper pane) and the preview (lower pane). Its
// close button only hides it; the message WM_CLOSE from the tool window ends the program.
#include <QMainWindow>
#include <QPointer>

class QSplitter;
class CTLGridView;
class CTLPreviewView;
class CTlDlg;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinW = 650;
    static constexpr int kMinH = 450;
    static constexpr int kSplshWtMs = 2000;
    static constexpr const char* kPlcmntSctn = "TL_MAINFRAME_WINDOW_PLACEMENT";
    static constexpr const char* kPlcmntEntry = "MainFrameWindowPosition";

    CMainFrame();
    ~CMainFrame() override;

    // The window's creation; false when it failed (the program then ends).
    bool Crt();
    void RstrMnFrmPlcmnt();
    // "Talentra Pro v5.0", or "Talentra Pro v5.0 - [name]"; 1.
    int StMnFrmTtl(const QString& name);
    // WM_CLOSE: refused while a run is open, otherwise the window goes and the loop ends.
    void OnClose();
    // WM_DESTROY: the placement and the flags of a closing window (once).
    void OnDstry();

    // The tool window, which the main window reaches directly (set at start-up).
    void StTlDlg(CTlDlg* tl);

    QSplitter* GtSpltr() const { return m_pSpltr; }
    CTLGridView* GtGrdVw() const { return m_pGrdVw; }
    CTLPreviewView* GtPrvwVw() const { return m_pPrvwVw; }

protected:
    bool event(QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    bool OnCrtClnt();
    void SvMnFrmPlcmnt();

    int m_nFrstPnHght = 0;
    int m_nFrstPnWdth = 0;
    int m_nLftGrdCol = 0;
    QSplitter* m_pSpltr = nullptr;
    CTLGridView* m_pGrdVw = nullptr;
    CTLPreviewView* m_pPrvwVw = nullptr;
    QPointer<CTlDlg> m_pTlDlg;
    bool m_bDstryd = false;
};
