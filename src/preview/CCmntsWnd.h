#pragma once
// The comments window (dialog 125): a small resizable tool window of the main window in which
// the recruiter writes comments on the candidate the preview shows. The preview makes it once,
// hidden, fills it for every row it shows and saves it back when the row changes or the window
// closes. It keeps itself inside the main window and remembers its place in the framework
// profile (COMMENTS_WINDOW_PLACEMENT, CommentsWindowPosition).
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class CKbdEdt;
class CTLPreviewView;
class QPlainTextEdit;
class QSizeGrip;

class CCmntsWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSctn = "COMMENTS_WINDOW_PLACEMENT";
    static constexpr const char* kEntry = "CommentsWindowPosition";
    static constexpr const char* kCptn = "Add/Edit Comments - ";
    // The template's size in dialog units.
    static constexpr int kDlgW = 147;
    static constexpr int kDlgH = 82;
    // The default place keeps this far in from the page's right edge.
    static constexpr int kDfltGp = 20;
    // How often the mouse is asked whether the drag is over, and the pause after it.
    static constexpr int kPllMs = 100;
    static constexpr int kHdnWtMs = 50;

    explicit CCmntsWnd(CTLPreviewView& vw);
    ~CCmntsWnd() override;

    // Caption "Add/Edit Comments - " + candidate; the edit's text.
    void StCptnNTxt(const QString& cand, const QString& txt);
    QString GtTxt() const;
    QPlainTextEdit* GtEdt() const { return m_pEdt; }
    // The page window, whose right side is the default place.
    void StPgWnd(QWidget* pg) { m_pPg = pg; }
    // Shows the window: where it was restored or last put, else at the default place.
    void ShwCmntsWnd();
    int IsPlcmntRstrd() const { return m_bRstrd ? 1 : 0; }
    // Writes the current placement to the profile.
    void SvPlcmnt();
    // The window's end with its view: the placement is kept when the window was ever shown.
    void OnDstry();
    // True while a shift back inside the main window waits for the mouse.
    bool IsKpInsdPndng() const { return m_bKpInsd; }

    // ---- The record the text belongs to ------------------------------------------------------
    // The text now in the window is the record's (the record number of its row, in the row
    // store it came from); nothing is pending for it.
    void StRec(int rec, const void* str);
    int GtRec() const { return m_nRec; }
    const void* GtRecStr() const { return m_pRecStr; }
    // True when the window holds a record whose text was changed since it was filled or saved.
    bool IsChngd() const;
    // The text as it is now is the record's saved text.
    void MrkSvd();
    void DrpRec();

    // ---- Rules -------------------------------------------------------------------------------
    // The default place: the page's top and bottom, the right edge kDfltGp pixels left of the
    // page's, the width kept.
    static QRect DfltRct(const QRect& pg, int w);
    // Where a window must move to lie inside the main window: shifted right when it sticks out
    // on the left, down at the top, left on the right, up at the bottom, its size kept.
    static QPoint KpInsd(const QRect& wnd, const QRect& mn);

protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void moveEvent(QMoveEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void RstrPlcmnt();
    void DfltPlcmnt();
    void FtEdt();
    // After a move or size change: a window sticking out of the main window goes back in once
    // the mouse button is up.
    void ChkKpInsd();
    void OnPll();
    void Shft();
    QRect MnRct() const;

    CTLPreviewView& m_vw;
    QPlainTextEdit* m_pEdt = nullptr;
    CKbdEdt* m_pKbd = nullptr;
    QSizeGrip* m_pGrp = nullptr;
    QPointer<QWidget> m_pPg;
    QTimer m_PllTmr;
    bool m_bRstrd = false;
    bool m_bPlcng = false;
    bool m_bKpInsd = false;
    bool m_bShwn = false;
    int m_nRec = -1;
    const void* m_pRecStr = nullptr;
    QString m_FllTxt;
};
