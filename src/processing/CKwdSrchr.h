#pragma once
// The search terms of a run and the per-document keyword count: the resume parser tells
// whether a document of a page-parser run is a resume, then the keyword-search library counts
// each term's hits into one hit block per term, which the record keeps.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

class CQueueRec;
class CSearcherDll;

class CSrchTrm {
public:
    CSrchTrm() = default;
    virtual ~CSrchTrm() = default;

    QString m_LwrTrm;    // lower-cased term
    QString m_Trm;       // term as supplied
    int m_nHitCnt = 0;   // hits in the current document
    int m_nLen = 0;      // byte length of the lower-cased term
    QByteArray m_LwrBts; // the lower-cased term as the library takes it (Windows-1252)
};

class CKwdSrchr {
public:
    static constexpr int kPrsrKnd = 3;

    explicit CKwdSrchr(const CSearcherDll& dll) : m_Dll(dll) {}
    virtual ~CKwdSrchr() = default;
    CKwdSrchr(const CKwdSrchr&) = delete;
    CKwdSrchr& operator=(const CKwdSrchr&) = delete;

    // Replaces the terms by the first n keywords (fewer when the list is shorter).
    void BldTrms(const QStringList& kwds, int n);
    // 1; every term's hit count is 0.
    int RstHtCnts();
    // 1 searched; -5 not a resume; 0 the library refused the text; -1 no text path or no
    // parser store. The record receives the hit blocks. knd is not used.
    int VldNSrch(CQueueRec& rec, const QString& txtPth, int knd);

    int GtTrmCnt() const;
    // The terms as supplied, in term order.
    QStringList GtTrms() const;
    // 0 outside the terms.
    int GtHtCnt(int i) const;
    int GtPrsrKnd() const { return m_nPrsrKnd; }

private:
    // The resume validator setting or a page-parser run asks for the resume check (with the
    // validation not switched off).
    static int IsVldtnRun();

    const CSearcherDll& m_Dll;
    // Terms are built on the user-interface thread and searched on the worker.
    mutable std::mutex m_Mtx;
    std::vector<CSrchTrm> m_Trms;
    int m_nPrsrKnd = 0;
};
