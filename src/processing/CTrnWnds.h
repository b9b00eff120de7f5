#pragma once
// The windows and desktop services a transfer touches: the transfer status dialog, the main
// window's row marks and enabled state, the grid view, error boxes, the Add Links/Notes
// dialog and the file manager. A direct transfer calls them from the worker thread; the
// implementation the application wires in (CTrnWndsMn) carries every call to the main thread.
#include <QImage>
#include <QString>

class CTrnWnds {
public:
    // Owner of an error box.
    enum : int { kOwnrMnWnd = 0, kOwnrToolWnd = 1 };

    virtual ~CTrnWnds() = default;

    // Error box with the program's caption; returns when the user closed it.
    virtual void ErrBx(const QString& txt, int ownr) = 0;

    // ---- Transfer status dialog (the application's; calls do nothing when it is gone) -----
    virtual bool HsStsDlg() = 0;
    virtual bool IsStsDlgVsbl() = 0;
    virtual void RstPrgs() = 0;
    virtual void StDstIcn(const QImage& icn) = 0;
    virtual void StPrgsRng(int lo, int hi) = 0;
    virtual void StStsTxt(const QString& txt) = 0;
    virtual void StpPrgs() = 0;
    virtual void StPrgsPos(int pos) = 0;
    virtual void ShStsDlg(bool shw) = 0;
    virtual void FcsStsDlg() = 0;
    // Serves pending window events, so the dialog's Abort button works during a long transfer.
    virtual void PkPmpMsg() = 0;
    virtual void EnblMnWnd(bool enbl) = 0;

    // ---- Main window and grid view ----------------------------------------------------------
    // Marks the grid row as transferred.
    virtual void StRowTrnSts(int rw, const QString& txt1, const QString& txt2) = 0;
    // The grid view selects its current row again.
    virtual void SelCurRw() = 0;
    // Posts a private message to the grid view window.
    virtual void PstGrdVwMsg(int msg, int wPrm, int lPrm) = 0;

    // ---- Desktop ----------------------------------------------------------------------------
    // Opens the folder in the file manager (maximised when asked).
    virtual void OpnFldr(const QString& fldr, bool mxmzd) = 0;

    // ---- Add Links/Notes dialog ---------------------------------------------------------------
    // Shows the contact and the file to link, runs the dialog modally with the title; true on
    // OK, with the save-as name the user confirmed.
    virtual bool RunAdLnkNtsDlg(const QString& frst, const QString& lst, const QString& cmpny, const QString& svAs,
                                const QString& ext, const QString& ttl, QString& nwSvAs) = 0;
};
