#pragma once
// The name-entry dialog (dialog 115) of the option pages: one name for a new entry of a list
// or for renaming one. It refuses an empty name, a name its list file cannot keep as typed,
// a name the list already holds (any case; the renamed row itself is skipped) and the
// reserved names (the fixed statuses and the grid drop lists' own entries).
#include "COptBx.h"
#include "OptRes.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class CEdtLstCtrl;
class QLineEdit;

class CNmDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { kIdEdt = 1595, kMxLen = 100 };

    explicit CNmDlg(QWidget* prnt = nullptr);
    ~CNmDlg() override;

    // The message boxes' caption, the window title, the kind of entry the messages name and
    // the row being renamed (-1 for a new entry).
    void StPrms(const QString& cptn, const QString& ttl, const QString& knd, int row);
    void StNme(const QString& nme) { m_sNme = nme; }
    // The list file the name goes to, for what it cannot keep; without it, what none can.
    void StFl(OptNmFl fl) { m_Fl = fl; }
    // 0 when no list is given, else 1.
    int StLst(CEdtLstCtrl* lst);
    // The trimmed name after OK.
    QString GtNme() const { return m_sNme; }
    // 1 when the name equals, ignoring case, the first-column text of another row of the list
    // or a reserved name; 0 otherwise and without a list.
    int IsDup(const QString& nme) const;
    void StBxFn(COptBxFn fn) { m_BxFn = std::move(fn); }

    QLineEdit* Edt() const { return m_pEdt; }

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_pEdt;
    QString m_sNme;
    QString m_sCptn;
    QString m_sTtl;
    int m_nRw = -1;
    QString m_sKnd;
    QPointer<CEdtLstCtrl> m_pLst;
    OptNmFl m_Fl = OptNmFl::Any;
    COptBxFn m_BxFn;
};
