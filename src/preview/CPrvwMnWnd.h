#pragma once
// What the preview's bars need of the main window, which lives in a layer above: the grid pane
// hidden and shown again, a command's picture in the command bars changed, and the destination
// chosen in its Transfer To box. The main window
// hands itself in with the preview view.
class CPrvwMnWnd {
public:
    virtual ~CPrvwMnWnd() = default;
    virtual void HdGrdPne() = 0;
    virtual void ShPne() = 0;
    // The command's icon becomes the picture of that resource number.
    virtual void StCmdIcn(int cmd, int icnRes) = 0;
    // The destination option of the Transfer To box's selection.
    virtual int GtDstIdx() = 0;
};
