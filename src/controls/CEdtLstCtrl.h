#pragma once
// The report list of the option pages whose cells the user edits in place: a click on an empty
// cell opens a one-line editor over it; the text is written back when the editor is left, and
// the owning dialog hears 0x464 (an edit was written back) or 0x467 (the selection moved by
// keyboard), wParam the notify id. Also: selection helpers, the check-box zone, an
// "&Add"/"&Remove" popup, automatic column widths and a sort by any column.
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

class CEdtLstCtrl;

class CLstCellEdt : public QLineEdit {
    Q_OBJECT
public:
    CLstCellEdt(CEdtLstCtrl* lst, int row, int col, const QString& text);
    ~CLstCellEdt() override;

    int Row() const { return m_nRow; }
    int Col() const { return m_nCol; }
    // Writes a non-empty text back (once) and closes the editor; an empty text closes it
    // without writing. False when the editor had already ended.
    bool CmmtEdt();
    // Closes without writing back.
    void Cncl();
    // The list is going: the editor ends without a word to it.
    void Dtch();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Grw();
    void MvTo(int row, int col);
    void Cls();

    QPointer<CEdtLstCtrl> m_pLst;
    int m_nRow;
    int m_nCol;
    QString m_sInit;
    bool m_bEnded = false;
};

class CEdtLstCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kMxTxt = 1299;   // cell texts keep at most this many characters
    static constexpr int kChkBxW = 20;    // width of the check-box zone

    explicit CEdtLstCtrl(QWidget* parent = nullptr);
    ~CEdtLstCtrl() override;

    // Set by the owning dialog.
    int m_nNtfyId = 0;
    int m_nLstKnd = 0;     // 1 or 2: popup ids and column sizing; 0 none
    int m_nPpFlg = 0;      // not 0: the right-click popup
    int m_nChkOffFlg = 0;  // not 0: editors start past the check box

    int GtSelItm() const;
    int SelItm(int idx);
    int IsVldItm(int idx) const;
    int IsCrsrOnChkBx() const;
    int GtChkAftClk(int row) const;
    CLstCellEdt* EdtCll(int row, int col);
    // Row under the point (viewport coordinates) or -1; the column in `col`.
    int HtTstCll(const QPoint& pt, int& col) const;
    int GtClmnCnt() const { return columnCount(); }
    virtual void SrtItms(int col, bool asc, int type);
    virtual void RsrtItms();
    virtual int CmprItms(const QString& a, const QString& b, int op) const;
    void SwpItms(int a, int b);

    bool IsEdtng() const { return m_pEdt != nullptr; }
    CLstCellEdt* CurEdt() const { return m_pEdt; }
    QString CllTxt(int row, int col) const;

    // From the editor.
    void WrtBck(int row, int col, const QString& text);
    void OnEdtDn();
    void OnEdtEnd(CLstCellEdt* e);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void QckSrt(int first, int last);
    int PrttnItms(int first, int last);
    void ShPpMnu(const QPoint& glbl);

    int m_nSrtCol = -1;
    bool m_bSrtAsc = true;
    int m_nSrtTyp = 2;
    CLstCellEdt* m_pEdt = nullptr;
};

// A plain report list that repaints itself whole on every horizontal scroll.
class CHScrlLstCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CHScrlLstCtrl(QWidget* parent = nullptr);
};
