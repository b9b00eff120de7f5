#pragma once
// The windows that the preparation of a run touches on the user-interface thread: the
// preview, the main window's grid, navigation and found-count pane, and the grid view.
class QString;

class CBusWnds {
public:
    virtual ~CBusWnds() = default;
    virtual bool HsPrvw() const = 0;
    virtual bool HsMnWnd() const = 0;
    virtual bool HsGrdVw() const = 0;
    // Preview: a fixed page of the kind with the text; the keyword box back to its start.
    virtual void ShEmptRes(int knd, const QString& txt) = 0;
    virtual void ClrKwdCmb(int flg) = 0;
    // Main window: grid and preview cleared for new results; the navigation gesture; the
    // found-count pane.
    virtual int PrpGrd4NwRsts(int frc) = 0;
    virtual void HndNvgBtn(int gstr) = 0;
    virtual void StFndCntTxt(const QString& txt, int flg) = 0;
    // Grid view: the three values of a new result set.
    virtual void StNwRsVals(int a, int b, int c) = 0;
};
