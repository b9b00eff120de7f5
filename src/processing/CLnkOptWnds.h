#pragma once
// The windows the destination's transfer options need: the destination-folder dialog (a
// dialog of the options layer) and the main window that parents a driver's own setup when the
// caller names no window. The options layer implements it; the application object hands it
// over at start-up (CBusLgc::StLnkOptWnds).
class CBusLgc;
class QWidget;

class CLnkOptWnds {
public:
    virtual ~CLnkOptWnds() = default;
    // The main window; null when there is none.
    virtual QWidget* GtMnWnd() const = 0;
    // Runs the destination-folder dialog modally, owned by the tool window: 1 when it closed
    // with Save, 0 when it was cancelled.
    virtual int RunDstFldrDlg(CBusLgc& bus) = 0;
};
