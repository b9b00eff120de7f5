#pragma once
// The windows that the result-set navigation, the row services and the result-set
// bookkeeping of the business logic reach on the user-interface thread: the grid view and
// its grid control, the preview, the main window and the tool window. The windows implement
// it and the application object hands it over at start-up; a window that does not exist yet
// answers false to its Hs... call and is left alone.
#include "stores/CGrdDb.h"

#include <QString>

#include <cstdint>

class CBusVws {
public:
    virtual ~CBusVws() = default;

    virtual bool HsGrdVw() const = 0;
    virtual bool HsPrvw() const = 0;
    virtual bool HsMnWnd() const = 0;
    virtual bool HsTlDlg() const = 0;

    // ---- Grid view ------------------------------------------------------------------------
    // Row count of the grid (when above 0) and a redraw.
    virtual void StGrdRwCnt(int cnt) = 0;
    // Focuses the grid and selects the whole current row.
    virtual void SelCurRw() = 0;
    virtual int GtCurGrdRw() const = 0;
    // Record number (row column 0) of the current row, 0 when there is none.
    virtual int GtCurRecNo() const = 0;
    // The headings of the user columns 28 to 35.
    virtual void GtUsrClmnHdngs(CUsrClmnMap& mp) const = 0;
    // Headings of the user columns from the map; an empty map resets them.
    virtual void StUsrClmnHdngs(const CUsrClmnMap& mp) = 0;
    // Headings of the user columns from the business logic's field map.
    virtual void LdUsrClmnHdngs() = 0;
    // The user-column data again, the focus and a redraw.
    virtual void RldGrdDbUsrFlds(int flg) = 0;
    // The "(%d Selected)" status text again.
    virtual void UpdSelSts() = 0;

    // ---- Grid control ---------------------------------------------------------------------
    // Selects and shows the row of the record number and tells the preview its row.
    virtual void SelLstSelRec(int recNo) = 0;
    // Index of the first row holding the record number, 0 when none does.
    virtual int FndRwOfRecNo(int recNo) const = 0;
    // Record number of the row (-1: the current row) and its file path when pth is given;
    // -1 without rows.
    virtual int GtCurRcGrdDbRowNo(QString* pth, int rw) const = 0;

    // ---- Preview --------------------------------------------------------------------------
    // Shows grid row rw in the view mode.
    virtual void ShCurrRes(int rw, int vwMd, int flg) = 0;
    // The current selection of the header bar's keyword list (-1 for none); false when the
    // preview has no header bar.
    virtual bool GtKwdLstSel(int& sel) const = 0;

    // ---- Main window ----------------------------------------------------------------------
    // The search box of the main window.
    virtual void StSrchKwdTxt(const QString& txt) = 0;
    // "Talentra Pro v5.0 - [name]", or the plain title for an empty name.
    virtual void StMnFrmTtl(const QString& nme) = 0;
    // The status texts back to their start, with the found count shown.
    virtual void RstStsTxts(const QString& a, const QString& b) = 0;
    // The destination lists and menus again.
    virtual void RldDstItmMnNTb() = 0;
    // Brings the main window to the foreground.
    virtual void ActvtMnWnd() = 0;
    // Runs a popup menu modally at x, y for the owner; the chosen item id, 0 for none.
    virtual int TrckPpMnu(std::uintptr_t mnu, void* ownr, int x, int y) = 0;

    // ---- Tool window ----------------------------------------------------------------------
    virtual void StKwdTxt(const QString& txt) = 0;
    virtual QString GtKwdTxt() const = 0;
};
