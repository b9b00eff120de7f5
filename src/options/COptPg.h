#pragma once
// The base of every page of the options sheet. A page is made (OnInitDialog) the first time
// the sheet shows it; the sheet asks the shown page whether it may be left (OnKillActive),
// applies the made pages in order on OK (OnApply: false refuses and keeps the sheet open on
// that page) and tells the made pages of a Cancel. Pages that were never shown write nothing.
// Every page paints the sheet's frame and lays its controls out in dialog-template units.
#include "COrvuPropertySheet.h"
#include "OptRes.h"
#include "controls/CDlgUnts.h"
#include "platform/WinMsg.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

class CBusLgc;
class CEdtLstCtrl;
class CLblStatic;
class COptWnds;

class COptPg : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kBxCptn = "Talentra Pro v5.0";
    // The size of a page in template units.
    static constexpr int kPgW = 280;
    static constexpr int kPgH = 215;

    // dlgId and ttl: the page's dialog template and its caption (the sheet's title shows it).
    COptPg(int dlgId, const QString& ttl, QWidget* prnt = nullptr);
    ~COptPg() override;

    int GtDlgId() const { return m_nDlgId; }
    const QString& GtTtl() const { return m_sTtl; }
    bool IsMd() const { return m_bMd; }
    // Runs OnInitDialog once.
    void Mk();

    virtual void OnSetActive() {}
    // False keeps the page shown.
    virtual bool OnKillActive() { return true; }
    // False refuses the OK; the page has told the user why.
    virtual bool OnApply() { return true; }
    virtual void OnCancel() {}

    void StSht(COrvuPropertySheet* sht) { m_pSht = sht; }
    COrvuPropertySheet* Sht() const { return m_pSht; }
    bool IsMdfd() const { return m_bMdfd; }
    void StMdfd(bool on = true) { m_bMdfd = on; }

    // The page's control of an id (a direct child carrying it); null when there is none.
    QWidget* Ctl(int id) const;
    // 1 when the control of the id is a checked button.
    int Chkd(int id) const;

    // What the sheet hands its pages (null outside a sheet).
    CBusLgc* Bus() const;
    COptWnds* Wnds() const;

    // ---- Helpers of the pages' lists (one column, check boxes) ------------------------------
    // Appends a row; its index.
    static int AdChkRw(CEdtLstCtrl& lst, const QString& txt, bool chkd);
    static bool IsChkd(const CEdtLstCtrl& lst, int row);
    static void StAllChkd(CEdtLstCtrl& lst, bool on);
    // True also for an empty list.
    static bool AllChkd(const CEdtLstCtrl& lst);
    // The selected rows, ascending.
    static QList<int> SelRws(const CEdtLstCtrl& lst);
    // Deletes the rows, the last first.
    static void DelRws(CEdtLstCtrl& lst, const QList<int>& rws);

protected:
    virtual void OnInitDialog() = 0;
    // A clickable label (its control id) was clicked.
    virtual void OnLblClk(int /*id*/) {}
    // The list of the control id ended an edit (0x464) or moved its selection by key (0x467).
    virtual void OnLstNtfy(unsigned /*msg*/, int /*id*/) {}
    // A menu command (WM_COMMAND) sent to the page.
    virtual void OnCmd(int /*id*/) {}

    // The sheet's message box, caption "Talentra Pro v5.0".
    int MsgBx(QMessageBox::Icon icn, const QString& txt, QMessageBox::StandardButtons btns = QMessageBox::Ok);
    // The name-entry dialog for a new row (row -1) or a renamed one of lst, whose names the list
    // file fl keeps; true and the name after OK. cptn: its message boxes' caption, the sheet's
    // when empty.
    bool RunNmDlg(const QString& ttl, const QString& knd, OptNmFl fl, CEdtLstCtrl& lst, QString& nme, int row = -1,
                  const QString& cptn = {});

    // Children placed at their template rectangles, carrying their control ids.
    template <class W>
    W* AdCtl(int id, int x, int y, int w, int h)
    {
        auto* c = new W(this);
        Plc(*c, id, x, y, w, h);
        return c;
    }
    // A transparent label; clk: a click reports to OnLblClk.
    CLblStatic* AdLbl(int id, const QString& txt, int x, int y, int w, int h, bool clk = false);
    // A report list with one column as wide as the list, check boxes, full-row selection and
    // no right-click menu, reporting with its own id.
    CEdtLstCtrl* AdLst(int id, const QString& clmn, int x, int y, int w, int h, bool multi);
    void Plc(QWidget& c, int id, int x, int y, int w, int h);
    const CDlgUnts& Du() const { return m_Du; }

    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    int m_nDlgId;
    QString m_sTtl;
    CDlgUnts m_Du;
    QPointer<COrvuPropertySheet> m_pSht;
    bool m_bMd = false;
    bool m_bMdfd = false;
};
