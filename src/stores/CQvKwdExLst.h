#pragma once
// The alternate-keyword sets of "QvKeywordEx.ctg".
#include "stores/CKwdStLst.h"

#include <QString>

// One alternate-keyword set. Text fields hold at most their buffer size - 1 characters.
struct QvKwdExRec {
    static constexpr int kNmSz = 1300;
    static constexpr int kKwdSz = 6500;

    int Flg = 1;               // kept as read
    int MinCnt = 1;            // how many alternates a resume must hold
    QString Nm;                // the keyword the alternates stand for
    QString Kwds;              // alternate keywords
    int HltClr = 0x0080FFFF;   // COLORREF
};

// Field-by-field copy with the length limits.
void CpyQvKwdRec(const QvKwdExRec& src, QvKwdExRec& dst);

class CQvKwdExLst : public CKwdStLst<QvKwdExRec> {
public:
    CQvKwdExLst();
};
