#pragma once
// The preview's header bar as the main window's Hide Grid / Show Grid reaches it: the command
// presses the bar's grid button, and the bar, which owns GrdHddnFlg, toggles it, writes
// GRID_HIDDEN and calls the main window's HdGrdPne or ShPne. The default presses it on the
// preview view it was handed; tests hand in their own.
class CTLPreviewView;

class CPrvwHdrGrd {
public:
    virtual ~CPrvwHdrGrd() = default;
    void StVw(CTLPreviewView* vw) { m_pVw = vw; }
    virtual void PrsGrdBtn();

private:
    CTLPreviewView* m_pVw = nullptr;
};
