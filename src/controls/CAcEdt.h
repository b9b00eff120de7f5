#pragma once
// Auto-complete for an edit box or the edit of a combo box: a history of what the user entered
// there, kept as registry strings "Item0", "Item1", ... under
// "HKEY_CURRENT_USER\SOFTWARE\Norvane\<product>\Common\<name>\", and a suggestion list under
// the box that shows every entry beginning with the typed text (compared without case).
#include <QBasicTimer>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CAcEdt;
class QLineEdit;
class QScrollBar;

// The suggestion list: a tool window of its own with a scroll bar and a size grip.
class CAcLstWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMxRows = 8;      // rows shown before the list scrolls
    static constexpr int kWtchMs = 200;    // how often the owner's window is checked
    static constexpr int kClkHdMs = 500;   // a taken entry stays visible this long

    CAcLstWnd();
    ~CAcLstWnd() override;

    void Init(CAcEdt* owner);
    // Rebuilds the match list from the entries after `start` and shows or hides the window:
    // -1 when hidden for want of text or owner, 1 otherwise.
    int FltrNShw(int start, const QString& text, bool keep);
    QString GtSelTxt() const;
    QString NvgtSel(int key);
    bool SlctItm(int row);
    // Index of the first full-list entry after `after` equal to the text; -1 when none.
    int FndNxt(int after, const QString& text) const;
    void HdLst();

    QStringList& FllLst() { return m_lstFll; }
    const QStringList& MtchLst() const { return m_lstMtch; }
    int SelRow() const { return m_nSel; }
    int TpRow() const { return m_nTp; }
    int RowHght() const { return m_nRowH; }
    int VsblRows() const;
    QScrollBar* ScrlBr() const { return m_pScrl; }
    QRect GrpRct() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    int RowAt(const QPoint& pt) const;
    void EnsrVsbl(int row);
    void UpdScrl();
    QWidget* OwnrFrm() const;

    CAcEdt* m_pOwnr = nullptr;
    QStringList m_lstFll;
    QStringList m_lstMtch;
    QScrollBar* m_pScrl = nullptr;
    QRect m_rcChsn;   // the size the user gave the list with its grip; empty until then
    QRect m_rcOwnrFrm;
    QBasicTimer m_tmrWtch;
    int m_nTp = 0;
    int m_nRowH = 16;
    int m_nSel = -1;
    bool m_bSzng = false;
    QPoint m_ptSzOrg;
    QSize m_szOrg;
};

class CAcEdt : public QObject {
    Q_OBJECT
public:
    static constexpr int kMxLen = 100;  // the box takes at most this many characters
    enum Knd { kKndNone = -1, kKndEdt = 1, kKndCmb = 2 };

    explicit CAcEdt(QObject* parent = nullptr);
    ~CAcEdt() override;

    // Binds to the box (a QLineEdit or an editable QComboBox); any other widget stays plain.
    void SbclsCtl(QWidget* box);
    // Binds the box to its history and loads at most `mxCnt` entries.
    void Init(const QString& name, const QString& prdct, int mxCnt);
    void StMode(int mode);
    void AdSrchStr(const QString& text, int save);
    // Remembers the box's text, hides the list and empties both lists.
    void CmtTxt();
    // True when the key was handled (the box does not see it).
    bool HndlKey(int key, bool tkSel);
    // What Enter does with the list closed in the main window's search box (104) or the tool
    // window's keyword box (1000): their owners hand it over.
    void StEntrActn(std::function<void()> fn) { m_fnEntr = std::move(fn); }
    // The suggestion list took an entry (its click).
    void OnAcSel();

    int Knd() const { return m_nKnd; }
    QWidget* Box() const { return m_pBox; }
    // Null once the edit is being destroyed.
    QLineEdit* Edt() const;
    CAcLstWnd* LstWnd() const { return m_pLst.get(); }
    QString RgKy() const { return m_sKy; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OnTxtChng();
    void RmmbrTxt();
    void NtfyPrnt(unsigned wParam);

    std::unique_ptr<CAcLstWnd> m_pLst;
    int m_nMxCnt = 0;
    bool m_bAttchd = false;
    QString m_sKy;
    int m_nMode = 1;
    bool m_bBsy = false;
    int m_nKnd = kKndNone;
    QPointer<QWidget> m_pBox;
    QPointer<QObject> m_pEdt;  // checked by type on each use: it may be half destroyed
    std::function<void()> m_fnEntr;
};
