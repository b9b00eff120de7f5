#pragma once
// The preview's header bar as the main window's Hide Grid / Show Grid reaches it: the command
// presses the bar's grid button, and the bar, which owns GrdHddnFlg, toggles it, writes
// GRID_HIDDEN and calls the main window's HdGrdPne or ShPne. Until the header bar exists this
// default presses nothing, so the command changes nothing.
class CPrvwHdrGrd {
public:
    virtual ~CPrvwHdrGrd() = default;
    virtual void PrsGrdBtn() {}
};
