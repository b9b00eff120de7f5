#pragma once
// The main window as the processing sees it: the opening and completion of a run, the
// progress text and the refresh of the grid with new rows. Called on the user-interface
// thread only; the worker reaches it through CMnThrdSnk.
#include <QString>

class CRunSink {
public:
    virtual ~CRunSink() = default;
    // Opens a run (grab-busy flag, run counters, status "Processing...").
    virtual void OnGrbStrt() = 0;
    // Completes a run (grab-busy flag off, found count, log line).
    virtual void OnGrbCmplt() = 0;
    // Progress pane text and one step of the progress bar.
    virtual void StPrgsFlTxt(const QString& txt) = 0;
    // Message 2705: the grid adds the rows of the current row table not shown yet.
    virtual void RfrshGrd(int cnt) = 0;
    // The found-count pane's text.
    virtual QString GtFndCntTxt() = 0;
    virtual void StFndCntTxt(const QString& txt, int flg) = 0;
    // A row was added to the current result set: the preview's Previous and Next pictures
    // follow the new row count.
    virtual void UpdPrvNxtBtns() = 0;
};
