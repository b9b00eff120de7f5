#pragma once
// The job categories of "CategoryEx.ctg" with their must-have and nice-to-have keywords.
#include "stores/CExRecLst.h"

#include <QString>

// One job category. Text fields hold at most their buffer size - 1 characters.
struct CtgExRec {
    static constexpr int kNmSz = 1300;
    static constexpr int kKwdSz = 6500;

    QString Nm;                 // job category title
    int Tckd = 1;               // ticked in the page's list
    int HltClr = 0x00FFFF00;    // COLORREF of the category's keywords
    QString MstKwds;            // must-have keywords
    int MinCnt = 0;             // the page's search-for-at-least number
    QString NcKwds;             // nice-to-have keywords
    int Hlt = 0;                // keywords highlighted; the page writes the same into every record
};

// Field-by-field copy with the length limits.
void CpyCtgRec(const CtgExRec& src, CtgExRec& dst);

class CCtgExLst {
public:
    CCtgExLst();
    virtual ~CCtgExLst();
    CCtgExLst(const CCtgExLst&) = delete;
    CCtgExLst& operator=(const CCtgExLst&) = delete;

    // 1, or -1 for a null record.
    int AddCtg(const CtgExRec* rec);
    // 1, or -1 for a bad index or a null record.
    int StCtg(int idx, const CtgExRec* rec);
    int GtCtg(int idx, CtgExRec* out) const;
    int IsVldIdx(int idx) const;
    int DelCtg(int idx);
    // The number of records that were freed.
    int DelAllCtgs();
    int GtCtgCnt() const;

    // Appends the file's records; 1, or -1 when the path is empty or the file cannot be opened.
    int LdCtgs();
    // 1, or -1 when the path is empty or the file cannot be written (the old file is kept).
    int SvCtgs();

    QString GtFlDir() const;
    int GtFlPth(QString& path) const;
    int PrsCtgRec(QStringView txt, CtgExRec& rec) const;
    QString FrmtCtgRec(const CtgExRec& rec) const;

private:
    CExRecLst<CtgExRec> m_Lst;
};
