#pragma once
// What the option pages need of the windows above them (the main window, the tool window and
// the grid view, which this layer cannot reach). The composition root implements it and hands
// it to the sheet runner.
class COptWnds {
public:
    virtual ~COptWnds() = default;
    // Whether the grab source can follow the window in front (an X11 session is needed).
    virtual bool IsAutoSrcAvl() const = 0;
    // The destination lists of the main window and the grab bar again, the current
    // destination option selected.
    virtual void RldDstItmMnNTb() = 0;
    // The grid's user-column headings back to their defaults.
    virtual void RstUsrHdngs() = 0;
    virtual bool HsTlDlg() const = 0;
    virtual bool HsMnWnd() const = 0;
    // The grab bar's destination list again, and destination option n selected on it.
    virtual void RldGrbDstLst() = 0;
    virtual void StGrbDst(int n) = 0;
    // The main window's destination combo again, and destination option n selected there.
    virtual void RldDstCmb() = 0;
    virtual void SlDstCmbItm(int n) = 0;
};
