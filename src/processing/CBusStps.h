#pragma once
// Steps of the business logic that the grab run calls and that come with the record
// processing, the source enumeration, the keyword searcher, the transfer and the result-set
// bookkeeping. Until an implementation is set, no source is read.
#include <QList>
#include <QStringList>

class CQueueRec;
class QImage;

class CBusStps {
public:
    virtual ~CBusStps() = default;
    // Source enumeration of the current grab source.
    virtual int BgEnuPrc() = 0;
    // 1 when a new grab may add to the current result set.
    virtual int CnAccmlteRslts() = 0;
    // Keeps the grid's last selected row in the current result set.
    virtual int SveLstSelRwInfInGrdStr() = 0;
    // Transfer status dialog with the destination's icon, for a direct transfer.
    virtual int ShTrnStsDlg(const QImage& icn, int rng) = 0;
    // Transfer of rows of the current result set.
    virtual int TrnRec(const QList<int>& rows, int usrCmd) = 0;
    // Ends the driver's transfer and closes the status dialog.
    virtual int InvEdTrnNClsStsDlg(int rslt) = 0;
    // Removes the row a directly transferred record added.
    virtual int DltRcdAdd4DrtTrans(int rw) = 0;
    // Drops the current result set when it stayed empty.
    virtual int DelCurEmptGrdDb(int flg) = 0;
};
