#pragma once
// The operations the keyword-set lists ("KeywordEx.ctg", "QvKeywordEx.ctg") share; each
// list only names its record type and file format.
#include "stores/CExRecLst.h"

template <class Rec>
class CKwdStLst {
public:
    explicit CKwdStLst(const CExFmt<Rec>& fmt) : m_Lst(fmt) { IntKwdStLst(); }
    CKwdStLst(const CKwdStLst&) = delete;
    CKwdStLst& operator=(const CKwdStLst&) = delete;

    void IntKwdStLst() { m_Lst.DelAll(); }
    // Frees every record and empties the list.
    void Dstry() { m_Lst.DelAll(); }

    // 1, or -1 for a null record.
    int AddKwdSt(const Rec* rec) { return m_Lst.Add(rec); }
    // 1, or -1 for a bad index or a null record.
    int StKwdSt(int idx, const Rec* rec) { return m_Lst.St(idx, rec); }
    int GtKwdSt(int idx, Rec* out) const { return m_Lst.Gt(idx, out); }
    int DelKwdSt(int idx) { return m_Lst.Del(idx); }
    int IsVldKwdStIdx(int idx) const { return m_Lst.IsVld(idx); }
    // The number of records that were freed.
    int DelAllKwdSts() { return m_Lst.DelAll(); }
    int GtKwdStCnt() const { return m_Lst.Cnt(); }

    // Appends the file's records; 1, or -1 when the path is empty or the file cannot be opened.
    int LdKwdSts() { return m_Lst.Ld(); }
    // 1, or -1 when the path is empty or the file cannot be written (the old file is kept).
    int SvKwdSts() const { return m_Lst.Sv(); }

    QString GtFlDir() const { return m_Lst.GtFlDir(); }
    int GtFlPth(QString& path) const { return m_Lst.GtFlPth(path); }
    // Appends the records of a file's text.
    void PrsKwdSts(QStringView txt) { m_Lst.PrsAll(txt); }
    int PrsKwdStRec(QStringView txt, Rec& rec) const { return m_Lst.PrsRec(txt, rec); }
    // The file's text of every record.
    int BldKwdStsTxt(QString& txt) const
    {
        txt = m_Lst.BldTxt();
        return 1;
    }
    QString FrmtKwdStRec(const Rec& rec) const { return m_Lst.FrmtRec(rec); }

protected:
    // Not deleted through this type: the lists have no virtual operations.
    ~CKwdStLst() = default;

private:
    CExRecLst<Rec> m_Lst;
};
