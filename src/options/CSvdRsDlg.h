#pragma once
// What the three saved-results dialogs (Save, Open, maintenance) share: their look (the
// command bars' light-to-dark gradient behind transparent labels) and, for Open and
// maintenance, the list of the sets kept in the store.
#include "controls/CDlgUnts.h"

#include <QDialog>

class CHScrlLstCtrl;
class CLblStatic;
class CTlStrAcc;
class QPushButton;

class CSvdRsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCptn = "Talentra Pro v5.0";

protected:
    // The wait cursor for as long as a handler runs.
    class CWtCrsr {
    public:
        CWtCrsr();
        ~CWtCrsr();
        CWtCrsr(const CWtCrsr&) = delete;
        CWtCrsr& operator=(const CWtCrsr&) = delete;
    };

    // A dialog of the template's size (dialog units) over the owner.
    CSvdRsDlg(QWidget* owner, int cx, int cy);

    // A button of the template (50 x 14 units) carrying its control id.
    QPushButton* AdBtn(int id, const QString& txt, int x, int y);
    // A transparent label of the template.
    CLblStatic* AdLbl(int id, const QString& txt, int x, int y, int cx, int cy);
    // The modal message box of these dialogs, captioned kCptn.
    void MsgBx(int icn, const QString& txt);

    void paintEvent(QPaintEvent* e) override;

    const CDlgUnts m_du;
};

// The Open and maintenance dialogs: an instruction label over the list of stored sets and
// two buttons, the first of which acts on the list.
class CSvdRsLstDlg : public CSvdRsDlg {
    Q_OBJECT
public:
    enum : int { kIdLbl = 1039, kIdLst = 1043 };
    enum : int { kClNo = 0, kClNme = 1, kClDsc = 2, kClDt = 3 };

    CHScrlLstCtrl* GtLst() const { return m_pLst; }
    QPushButton* GtOkBtn() const { return m_pOk; }
    CLblStatic* GtLbl() const { return m_pLbl; }

protected:
    struct CTmpl {
        int cx, cy;               // the dialog
        QString lbl;              // the instruction
        int lstY, lstCx, lstCy;   // the list, at x 6
        QString ok, cncl;         // the buttons' texts
        int okX, cnclX, btnY;
        bool mlt;                 // several rows may be selected
    };
    CSvdRsLstDlg(CTlStrAcc& st, QWidget* owner, const CTmpl& t);

    // Columns and the rows of TBL_MAP_NAME_STORE, numbered "1.", "2.", ...; the first button
    // is enabled only with rows. False, with an empty list and the button left alone, when
    // the store could not be opened.
    bool FllLst();
    // The template's widths (pixels) are the columns' least: each widens to show its texts whole
    // (the template was laid out for a smaller font than the desktop's), the description only
    // into the room the others leave in the list; a description it cuts shows whole in its tip.
    void FtClmns(const int (&wdths)[4]);

    CTlStrAcc& m_St;
    CLblStatic* m_pLbl = nullptr;
    CHScrlLstCtrl* m_pLst = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCncl = nullptr;
};
