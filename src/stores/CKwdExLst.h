#pragma once
// The keyword sets of "KeywordEx.ctg".
#include "stores/CKwdStLst.h"

#include <QString>

// One keyword set. Text fields hold at most their buffer size - 1 characters.
struct KwdExRec {
    static constexpr int kNmSz = 1300;
    static constexpr int kKwdSz = 6500;

    int Tckd = 0;              // ticked in the page's list
    QString Nm;                // set title
    QString Kwds;              // keyword text
    int HltClr = 0x0080FFFF;   // COLORREF of the set's keywords
    int Hlt = 0;               // the set's keywords are highlighted
};

// Field-by-field copy with the length limits.
void CpyKwdRec(const KwdExRec& src, KwdExRec& dst);

class CKwdExLst : public CKwdStLst<KwdExRec> {
public:
    CKwdExLst();
};
