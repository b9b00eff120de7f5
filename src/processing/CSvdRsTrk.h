#pragma once
// The change tracking of an open saved result set, as the result-set navigation and the
// user-field refresh use it. The store of saved result sets implements it.
#include <QString>

class CSvdRsTrk {
public:
    virtual ~CSvdRsTrk() = default;
    // Asks whether unsaved changes of the open saved set are to be saved and acts on it.
    virtual void ChkNSvSvdResChngs() = 0;
    // A row of the open saved set changed (rmvd 1: it leaves the grid).
    virtual void StMdfdRecInfo(int recNo, int rw, const QString& pth, int rmvd) = 0;
};
