#pragma once
// The result-set factory: every result set made since start-up in creation order, which one
// is current, the file names of new sets in the "TLDatabase" folder of the working folder,
// and the deletion of result-set files. Used on the user-interface thread; sets are made and
// dropped only while no run adds rows.
#include "CGrdDb.h"

#include <QString>

#include <memory>
#include <vector>

class CGrddbFctry {
public:
    static constexpr int kFxdClCnt = 68;
    static constexpr int kLdAbrtCd = 8;  // out code of GtStrIdxByFlNme for an aborted load

    CGrddbFctry() = default;
    // Destroys every set (DelAllGrdStr).
    virtual ~CGrddbFctry();
    CGrddbFctry(const CGrddbFctry&) = delete;
    CGrddbFctry& operator=(const CGrddbFctry&) = delete;

    // The keyword-search library, hot words and owner window that new sets' keyword data use;
    // without a hot-word source they take the enabled hot words of the category object.
    void StKwdEnv(CKwdEnv env) { m_KwdEnv = std::move(env); }

    // Makes a result set with keyword data of the text (orgn 1: made by a search within the
    // current results), a row table of 68 + keyword-count columns and a mail store, appends
    // it and makes it current. Null on failure.
    CGrdDb* CrtGrdDB(const QString& kwdTxt, int orgn);

    // Null when the current index is outside the list.
    CGrdDb* GtCurGrdDb() const;
    int GtCurIdx() const { return m_nCurIdx; }
    void StCurIdx(int idx) { m_nCurIdx = idx; }
    int GtGrdDbCnt() const { return int(m_GrdDbs.size()); }
    // Number of the last file names handed out.
    int GtFlCntr() const { return m_nFlCntr; }
    // The set at index, else null with the log line " -- GtGrdDbPtr -- Invalid Index -- ".
    CGrdDb* GtGrdDbPtr(int idx) const;
    // The same without the log line.
    CGrdDb* GtGrdDbAt(int idx) const;
    // A counted reference to the set at index (null outside the list): a run holds its target
    // set this way, so dropping the set from the list never pulls it from under the worker.
    std::shared_ptr<CGrdDb> GtGrdDbRef(int idx) const;

    // Drops one set and deletes its row file and mail-store files. The current index stays:
    // the callers set it.
    void DelGrdDbTmpFls(int idx);
    // Destroys every set and resets the factory (counter 0, no current set, empty list).
    void DelAllGrdStr();
    // Deletes every file whose name begins with "Tl" in the "TLDatabase" folder.
    void DelAllTmpFls();

    // Index of the first set whose name equals nme ignoring case, else -1. With chkFlg 1,
    // cd becomes 8 when that set's loading was aborted.
    int GtStrIdxByFlNme(const QString& nme, int& cd, int chkFlg) const;
    // The name of the set at index; "" outside the list.
    QString GtFlNmeByIdx(int idx) const;

    // Marks every set's user-column captions for rebuilding and empties them. Always 1.
    int StClrUsfldInfoFlgInAll();
    // The flag of the current set; reading gives 0 when there is none.
    void StClrUsfldInfoFlg(int val);
    int CnVClrUsfldInfoFlg() const;

    // The "TLDatabase" folder of the working folder.
    static QString GtTmpDir();

private:
    // Creates the folder when missing, counts up and names the files of the next set.
    int GtNFleNme(QString& rwFlNme, QString& mlBsNme);

    int m_nFlCntr = 0;
    int m_nCurIdx = -1;
    std::vector<std::shared_ptr<CGrdDb>> m_GrdDbs;
    CKwdEnv m_KwdEnv;
};
