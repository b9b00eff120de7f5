#pragma once
// One result set: its row table, mail store and keyword data, with the grid state the
// program keeps for it while the user moves between result sets.
#include "CKwdDta.h"

#include <QMap>
#include <QString>

#include <memory>

class CGrdDbStr;
class CMlDbStr;

// Captions of the user columns (28 to 35) by column number.
using CUsrClmnMap = QMap<int, QString>;

class CGrdDb {
public:
    CGrdDb();
    // Frees the rows' data, then destroys the row table (deleting its row file), the mail
    // store and the keyword data.
    virtual ~CGrdDb();
    CGrdDb(const CGrdDb&) = delete;
    CGrdDb& operator=(const CGrdDb&) = delete;

    // Makes the set's keyword data; the number of keyword columns (0 when it fails).
    int GtKyCnt(const QString& kwdTxt, int orgn, const CKwdEnv& env = {});
    // Makes the row table on its row file and the mail store on its base name.
    void IntStrs(const QString& rwFlNme, int clCnt, const QString& mlBsNme);

    CGrdDbStr* GtGrdDbStr() const { return m_GrdDbStr.get(); }
    CMlDbStr* GtMlDbStr() const { return m_MlDbStr.get(); }
    CKwdDta* GtKwdDta() const { return m_KwdDta.get(); }
    // The mail store's base name (its files are this name plus an extension).
    const QString& GtMlBsNme() const { return m_MlBsNme; }

    // The saved result set this set was loaded from or saved as.
    const QString& GtFlNme() const { return m_FlNme; }
    void StFlNme(const QString& nme) { m_FlNme = nme; }

    // When the set has captions, the out map becomes a copy of them; else it stays as it is.
    void GtUsrClmnMap(CUsrClmnMap& mp) const;
    // A map with entries replaces the captions; an empty map changes nothing.
    void StUsrClmnMap(const CUsrClmnMap& mp);
    void ClrUsrClmnMap() { m_UsrClmnMap.clear(); }

    // 1: the grid must rebuild the captions of its user columns.
    int GtClrUsfldInfoFlg() const { return m_nClrUsfldInfoFlg; }
    void StClrUsfldInfoFlg(int val) { m_nClrUsfldInfoFlg = val; }
    // Record number (row column 0) of the grid's current row when the user left the set.
    int GtLstSelRec() const { return m_nLstSelRec; }
    void StLstSelRec(int rec) { m_nLstSelRec = rec; }
    // Selected entry of the preview header's keyword list.
    int GtKwdLstSel() const { return m_nKwdLstSel; }
    void StKwdLstSel(int sel) { m_nKwdLstSel = sel; }
    // The business logic's run state when the user left the set.
    int GtRunSt() const { return m_nRunSt; }
    void StRunSt(int st) { m_nRunSt = st; }
    // 1 when loading a saved result set into this set was aborted.
    int GtLdAbrtFlg() const { return m_nLdAbrtFlg; }
    void StLdAbrtFlg(int flg) { m_nLdAbrtFlg = flg; }

private:
    int m_nClrUsfldInfoFlg = 0;
    int m_nLstSelRec = 0;
    int m_nKwdLstSel = 0;
    int m_nRunSt = 0;
    int m_nLdAbrtFlg = 0;
    QString m_FlNme;
    CUsrClmnMap m_UsrClmnMap;
    QString m_MlBsNme;
    std::unique_ptr<CGrdDbStr> m_GrdDbStr;
    std::unique_ptr<CMlDbStr> m_MlDbStr;
    std::unique_ptr<CKwdDta> m_KwdDta;
};
