#pragma once
// The file manager's selection: which windows are file-manager windows, and the selected
// files copied out of one through the clipboard.
#include "platform/Desktop.h"

#include <QStringList>

// 0 no file-manager window; 7 one whose first selected item is a folder; 1 any other.
int ChkExplrWnd(Desktop& dsk, WndId w);
// 7 when the file manager reports a folder as its first selected item, else -1.
int ISfLDeXISTS(Desktop& dsk, WndId w);
// Makes the file manager of the capture-source window copy its selection. 1 done, -2 no
// file-manager window, -3 the clipboard cannot be emptied.
int CpyExplrSel(Desktop& dsk);
// The full paths of the selected files and folders; the result of CpyExplrSel.
int GtExplrSelFls(Desktop& dsk, QStringList& fls);
