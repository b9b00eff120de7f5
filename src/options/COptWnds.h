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
};
